#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

namespace tavro {

// One running copy per settings store. Two copies would fight over the session port and the store, and the
// second could never show the first one's hidden window; so the first claims a local socket named after its
// store, in this user's private runtime folder, and a later start hands over to it instead of running beside
// it. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What the running copy is: the program with its window, or the headless `host` command.
    enum class Role { Window, Host };
    // What a later start asks of the running copy.
    enum class Request { Show, Probe };

    explicit SingleInstance(const QString& settingsPath, QObject* parent = nullptr);

    // Asks the copy already running for this store, if any, and returns what it is. Bounded: a copy that does
    // not answer within a second counts as gone.
    std::optional<Role> askRunning(Request request) const;
    // Becomes the running copy for this store (a socket left by a copy that crashed is replaced). False when
    // the socket cannot be made.
    bool claim(Role role);

    QString socketPath() const { return m_path; }

Q_SIGNALS:
    // A later start of the program asked for the window.
    void showRequested();

private:
    void onConnection();

    QString m_path;
    Role m_role = Role::Window;
    QLocalServer m_server;
};

} // namespace tavro
