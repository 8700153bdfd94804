#include "ui/setup/setup_view_model.h"

#include "core/app_settings.h"

namespace tavro {

SetupViewModel::SetupViewModel(AppSettings& settings, std::function<QCoro::Task<>()> applyHostSettings,
                               QObject* parent)
    : QObject(parent), m_settings(settings), m_applyHostSettings(std::move(applyHostSettings))
{
}

void SetupViewModel::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    Q_EMIT finishingChanged();
    // A store that cannot be written keeps the page up; hosting is applied all the same, as the user asked
    // for it to run.
    m_settings.setSetupDone();
    if (!m_applyHostSettings) {
        done();
        return;
    }
    QCoro::connect(m_applyHostSettings(), this, [this] { done(); });
}

void SetupViewModel::done()
{
    m_finishing = false;
    Q_EMIT finishingChanged();
    Q_EMIT finished();
}

} // namespace tavro
