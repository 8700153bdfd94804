#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tavro {

class AppSettings;

// The one-time setup page's finish action. The page's sections have their own models (DeviceSectionModel,
// PermissionsModel). Main thread only.
class SetupViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // True from "Finish setup" until hosting has been applied.
    Q_PROPERTY(bool finishing READ finishing NOTIFY finishingChanged)
public:
    SetupViewModel(AppSettings& settings, std::function<QCoro::Task<>()> applyHostSettings,
                   QObject* parent = nullptr);

    bool finishing() const { return m_finishing; }

    // Stores that setup is done, then applies the hosting switch; emits `finished` afterwards. The frame
    // follows the stored setting and shows the shell. A second call while one runs does nothing.
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void finishingChanged();
    void finished();

private:
    void done();

    AppSettings& m_settings;
    std::function<QCoro::Task<>()> m_applyHostSettings;
    bool m_finishing = false;
};

} // namespace tavro
