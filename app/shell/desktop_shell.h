#pragma once

#include <QCoroTask>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QWindow;

namespace tavro {

class AppServices;
class HostServer;

// Ties the program to the desktop: the tray icon with its status menu, and the main window's close button.
// While hosting is on, closing the window only hides it; otherwise it quits. Without a system tray (a bare X
// server) nothing would lead back to a hidden window but starting the program again, so the first close while
// hosting asks whether to keep hosting in the background, says so, and remembers the answer (Settings
// changes it). When the window comes back after hiding so, the shell says so, for the views to offer "Quit".
// Main thread only.
class DesktopShell : public QObject {
    Q_OBJECT
public:
    static inline const QString trayIconPath = QStringLiteral(":/tray/tray_icon_template.png");

    // `services` and `window` must outlive the shell. `exit` ends the process (QCoreApplication::exit by
    // default; tests record it).
    DesktopShell(AppServices& services, QWindow* window, QObject* parent = nullptr);
    ~DesktopShell() override;

    void setExit(std::function<void(int)> exit) { m_exit = std::move(exit); }

    // Intercepts the window's close, shows the tray icon when the desktop has a tray, builds the menu and
    // rebuilds it on every host-server change.
    void init();

    // "KELVANE TAVRO · {status}" and the rest of the menu, as built last ("-" for a separator).
    QStringList menuTexts() const;
    static QString statusText(const HostServer& server);
    QMenu* menu() const { return m_menu.get(); }

    // Shows, raises and activates the window; emits returnedFromBackground when it was hidden while hosting
    // on a desktop without a tray.
    void show();
    void onWindowClose();
    QCoro::Task<> toggleHosting();
    QCoro::Task<> quit();
    // The question asked on close without a tray, while it is open.
    QMessageBox* closeQuestion() const { return m_closeQuestion; }

Q_SIGNALS:
    // The window is back after hosting went on with it hidden and no tray to quit from.
    void returnedFromBackground();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void askOnClose();
    void hideWhileHosting();

    AppServices& m_services;
    QPointer<QWindow> m_window;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::function<void(int)> m_exit;
    bool m_allowClose = false;
    // Hidden while hosting with no tray: the window's return is reported.
    bool m_hiddenWithoutTray = false;
    QPointer<QMessageBox> m_closeQuestion;
};

} // namespace tavro
