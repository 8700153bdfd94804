#include "core/log_categories.h"

namespace tavro::Log {

Q_LOGGING_CATEGORY(core, "tavro.core", QtInfoMsg)
Q_LOGGING_CATEGORY(host, "tavro.host", QtInfoMsg)
Q_LOGGING_CATEGORY(viewer, "tavro.viewer", QtInfoMsg)
Q_LOGGING_CATEGORY(discovery, "tavro.discovery", QtInfoMsg)
Q_LOGGING_CATEGORY(transfer, "tavro.transfer", QtInfoMsg)
Q_LOGGING_CATEGORY(services, "tavro.services", QtInfoMsg)
Q_LOGGING_CATEGORY(cli, "tavro.cli", QtInfoMsg)
Q_LOGGING_CATEGORY(ui, "tavro.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(shell, "tavro.shell", QtInfoMsg)

void enableVerbose()
{
    QLoggingCategory::setFilterRules(QStringLiteral("tavro.*.debug=true"));
}

void useCategoryPattern()
{
    // The terminal and the journal (a user unit's standard error) add no category of their own.
    if (qEnvironmentVariableIsEmpty("QT_MESSAGE_PATTERN"))
        qSetMessagePattern(QStringLiteral("%{if-category}%{category}: %{endif}%{message}"));
}

} // namespace tavro::Log
