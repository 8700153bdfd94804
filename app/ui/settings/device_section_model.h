#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tavro {

class AppSettings;

// The "This device" section: the display-name field starts from the stored name and is saved when the user
// submits it or leaves it. Lives on the main thread as long as the views that use it.
class DeviceSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The stored display name; the field copies it once when it is created.
    Q_PROPERTY(QString storedName READ storedName NOTIFY storedNameChanged)
public:
    DeviceSectionModel(AppSettings& settings, std::function<void()> syncAdvertising,
                       QObject* parent = nullptr);

    QString storedName() const;

    // Saves the field's text: nothing happens when the text without surrounding blanks equals the stored
    // name; otherwise the name is stored (trimmed, "My device" when nothing is left) and the advertisement is
    // re-published. Returns whether a new name was stored.
    Q_INVOKABLE bool save(const QString& fieldText);

Q_SIGNALS:
    void storedNameChanged();

private:
    AppSettings& m_settings;
    std::function<void()> m_syncAdvertising;
    QString m_lastName;
};

} // namespace tavro
