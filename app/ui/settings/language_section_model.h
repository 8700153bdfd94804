#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavro {

class AppSettings;

// The "Language" section: "System default" first, then English and each shipped language by its own name.
// The choice is stored at once and shown after a restart (the translators are installed before the first
// window). Lives on the main thread as long as the views that use it.
class LanguageSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(QStringList names READ names CONSTANT)
    Q_PROPERTY(int index READ index NOTIFY changed)
    // "Applies after a restart" while the stored choice differs from the one this run started with.
    Q_PROPERTY(QString note READ note NOTIFY changed)
public:
    // `startedWith` is the stored choice when the program started (empty: the system's).
    LanguageSectionModel(AppSettings& settings, QString startedWith, QObject* parent = nullptr);

    // The codes in the order of `names`; the first is empty (the system's language).
    static QStringList codes();
    QStringList names() const;
    int index() const;
    QString note() const;

    // Stores the language at `index` of `names`; nothing for an index out of range.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void changed();

private:
    AppSettings& m_settings;
    QString m_startedWith;
};

} // namespace tavro
