#pragma once

#include "services/address_check.h"
#include "ui/ui_hooks.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavro {

// The "Add by address" dialog: the typed text is parsed, then checked through the hooks (a probe and the
// host's greeting); the device's name and system show before it is added ("Add {name}"), or the exact
// failure text. Typing again after a check starts over; a check still running when the text changes or the
// dialog closes is forgotten when it ends. Main thread only.
class AddAddressModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the home view-model")
    Q_PROPERTY(Stage stage READ stage NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString foundName READ foundName NOTIFY changed)
    Q_PROPERTY(QString foundDetail READ foundDetail NOTIFY changed)
    Q_PROPERTY(QString foundOsIcon READ foundOsIcon NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
public:
    enum class Stage {
        Editing,  // nothing checked yet for this text
        Checking, // the check runs
        Found,    // a device answered: it can be added
        Failed,   // `message` says why not
    };
    Q_ENUM(Stage)

    explicit AddAddressModel(UiHooks hooks, QObject* parent = nullptr);

    Stage stage() const { return m_stage; }
    // While checking: "Checking {address}…"; after a failure: its text; otherwise empty.
    QString message() const { return m_message; }
    QString foundName() const;
    // "{system} · {address}" of the device found.
    QString foundDetail() const;
    QString foundOsIcon() const;
    // The dialog's main button: "Add {name}" once found, else "Check".
    QString actionText() const;

    // Enter or the main button: checks `text`, or adds the device found when it was checked already.
    Q_INVOKABLE void submit(const QString& text);
    Q_INVOKABLE void check(const QString& text);
    // Remembers the device found; `added` follows. Nothing when none was found.
    Q_INVOKABLE void confirm();
    // The text changed: back to editing.
    Q_INVOKABLE void edited();
    // The dialog closed: everything is forgotten.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();
    void added(const QString& name);

private:
    void set(Stage stage, const QString& message);

    UiHooks m_hooks;
    Stage m_stage = Stage::Editing;
    QString m_message;
    QString m_checkedText;
    std::optional<CheckedDevice> m_found;
    // Bumped by every new check and reset: an answer for an older one is dropped.
    quint64 m_generation = 0;
};

} // namespace tavro
