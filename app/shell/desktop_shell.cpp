/*
 * Decides what happens to the main window and the process when the user closes, reopens or quits.
 * init() puts an event filter on the window; a close event is refused there and handed to
 * onWindowClose(), which hides the window, quits or asks first. A null m_tray stands for a desktop
 * without a tray, and m_hiddenWithoutTray carries such a hide over to show(). Quitting goes
 * through quit(), which stops the server before it ends the process.
 */
#include "shell/desktop_shell.h"

#include "core/app_settings.h"
#include "core/log_categories.h"
#include "host/host_server.h"
#include "services/app_services.h"
#include "ui/shared/theme_colors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPushButton>
#include <QWindow>
#include <utility>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DesktopShell)
};
} // namespace

namespace {

// HexArgb puts alpha first, the order Qt style sheets read in an eight-digit colour: 0xff102030
// becomes "#ff102030".
QString css(QRgb rgba)
{
    return QColor::fromRgba(rgba).name(QColor::HexArgb);
}

// The question is a widget box in a program drawn by QML: it takes the views' dark theme, not the system's.
void styleInTheme(QMessageBox& box)
{
    using namespace ThemeColors;
    QPalette p = box.palette();
    p.setColor(QPalette::Window, QColor::fromRgba(surface));
    p.setColor(QPalette::WindowText, QColor::fromRgba(text));
    p.setColor(QPalette::Base, QColor::fromRgba(raisedSurface));
    p.setColor(QPalette::Text, QColor::fromRgba(text));
    p.setColor(QPalette::Button, QColor::fromRgba(raisedSurface));
    p.setColor(QPalette::ButtonText, QColor::fromRgba(text));
    p.setColor(QPalette::Highlight, QColor::fromRgba(primary));
    p.setColor(QPalette::HighlightedText, QColor::fromRgba(onPrimary));
    box.setPalette(p);
    // arg() with seven strings fills the markers by number in one pass, so %2 serves labels and
    // buttons alike, and the colours must stay in marker order.
    box.setStyleSheet(
        QStringLiteral("QMessageBox { background: %1; }"
                       "QLabel { color: %2; }"
                       "QPushButton { background: %3; color: %2; border: 1px solid %4; border-radius: 18px;"
                       " padding: 8px 18px; min-width: 72px; }"
                       "QPushButton:hover { background: %5; }"
                       "QPushButton:default { background: %6; color: %7; border: none; }")
            .arg(css(surface), css(text), css(raisedSurface), css(outline), css(background), css(primary),
                 css(onPrimary)));
}

} // namespace

DesktopShell::DesktopShell(AppServices& services, QWindow* window, QObject* parent)
    : QObject(parent), m_services(services), m_window(window),
      m_exit([](int code) { QCoreApplication::exit(code); })
{
}

DesktopShell::~DesktopShell()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void DesktopShell::init()
{
    if (m_window)
        m_window->installEventFilter(this);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QIcon icon(trayIconPath);
        icon.setIsMask(true); // drawn in one colour, for the panel to tint
        m_tray = std::make_unique<QSystemTrayIcon>(icon);
        m_tray->setToolTip(QStringLiteral("KELVANE TAVRO"));
    }
    // Comes after the tray is made, since buildMenu attaches the menu only to an existing m_tray,
    // and before the icon is shown, so it appears with its menu in place.
    buildMenu();
    if (m_tray)
        m_tray->show();
    // Started at sign-in with the window hidden: the same as hidden by a close.
    m_hiddenWithoutTray = !m_tray && m_window && !m_window->isVisible();
    qCInfo(Log::shell, m_tray ? "system tray: icon shown; closing the window keeps the program there"
                              : "system tray: none; a hidden window comes back when the program is started "
                                "again");
    connect(&m_services.server(), &HostServer::changed, this, &DesktopShell::buildMenu);
}

QString DesktopShell::statusText(const HostServer& server)
{
    // The first match wins: with a camera session and a controller at once the text names only the
    // camera viewer, and "ready" is left for a server that listens with neither.
    if (server.cameraSession())
        return Text::tr("Camera shared with %1").arg(server.cameraViewerName());
    if (server.controller())
        return Text::tr("Controlled by %1").arg(server.controllerName());
    if (server.listening())
        return Text::tr("Hosting · ready");
    return Text::tr("Hosting off");
}

void DesktopShell::buildMenu()
{
    // The whole menu is replaced, so the last notification's state wins.
    auto menu = std::make_unique<QMenu>();
    QAction* status = menu->addAction(QStringLiteral("KELVANE TAVRO · ") + statusText(m_services.server()));
    status->setEnabled(false);
    menu->addSeparator();
    connect(menu->addAction(Text::tr("Open KELVANE TAVRO")), &QAction::triggered, this, &DesktopShell::show);
    const QString hostingLabel =
        m_services.server().listening() ? Text::tr("Stop hosting") : Text::tr("Start hosting");
    connect(menu->addAction(hostingLabel), &QAction::triggered, this, [this] { toggleHosting(); });
    menu->addSeparator();
    connect(menu->addAction(Text::tr("Quit")), &QAction::triggered, this, [this] { quit(); });
    if (m_tray)
        m_tray->setContextMenu(menu.get());
    // The tray icon does not own its menu, so m_menu does. This assignment deletes the previous
    // menu, after the tray has been pointed at the new one.
    m_menu = std::move(menu);
}

QStringList DesktopShell::menuTexts() const
{
    QStringList texts;
    if (!m_menu)
        return texts;
    for (const QAction* a : m_menu->actions())
        texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

void DesktopShell::show()
{
    if (!m_window)
        return;
    qCDebug(Log::shell, "window shown");
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
    // exchange clears the mark before hostEnabled() is looked at, so one hide is reported at most
    // once, and a return with hosting off uses the mark up without a signal.
    if (std::exchange(m_hiddenWithoutTray, false) && m_services.settings().hostEnabled())
        Q_EMIT returnedFromBackground();
}

void DesktopShell::hideWhileHosting()
{
    m_hiddenWithoutTray = !m_tray;
    if (m_window)
        m_window->hide();
}

void DesktopShell::onWindowClose()
{
    if (!m_services.settings().hostEnabled()) {
        qCInfo(Log::shell, "window closed while not hosting: the program ends");
        quit();
        return;
    }
    // With a tray the stored answer is not read: even a stored false gives true here, and the
    // window hides. Without one, an empty optional means there is no answer yet, which the next
    // test catches.
    const std::optional<bool> keepHosting = m_tray ? true : m_services.settings().closeKeepsHosting();
    if (!keepHosting) {
        askOnClose();
        return;
    }
    if (!*keepHosting) {
        qCInfo(Log::shell, "window closed: the program ends, as chosen before");
        quit();
        return;
    }
    qCInfo(Log::shell, "window closed: the program goes on hosting in the background");
    hideWhileHosting();
}

void DesktopShell::askOnClose()
{
    // The box is opened without blocking, so another close can come while it is still up; that
    // brings the same box forward instead of making a second.
    if (m_closeQuestion) {
        m_closeQuestion->raise();
        m_closeQuestion->activateWindow();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("KELVANE TAVRO"),
                                Text::tr("Keep hosting with the window closed?"), QMessageBox::NoButton);
    box->setInformativeText(
        Text::tr("Your other devices can still reach this computer while the window is closed. This "
                 "desktop has no tray icon: to open the window again, start KELVANE TAVRO again. Settings "
                 "changes this answer; Ctrl+Q always quits."));
    styleInTheme(*box);
    QPushButton* keep = box->addButton(Text::tr("Keep hosting"), QMessageBox::AcceptRole);
    QPushButton* leave = box->addButton(Text::tr("Quit"), QMessageBox::DestructiveRole);
    box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(keep);
    // Closing deletes the box, which has no parent to do so. m_closeQuestion is a QPointer and
    // turns null with it, so a later close can ask again.
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [this, keep, leave](QAbstractButton* clicked) {
        qCInfo(Log::shell, "asked on closing the window: %s",
               clicked == keep    ? "keep hosting"
               : clicked == leave ? "quit"
                                  : "cancelled");
        // Cancel matches neither button: nothing is stored and the window stays as it is.
        if (clicked == keep) {
            m_services.settings().setCloseKeepsHosting(true);
            hideWhileHosting();
        } else if (clicked == leave) {
            m_services.settings().setCloseKeepsHosting(false);
            quit();
        }
    });
    m_closeQuestion = box;
    box->open();
}

QCoro::Task<> DesktopShell::toggleHosting()
{
    // Uses the same test as the menu's label, the server's real state rather than the stored
    // setting.
    const bool on = !m_services.server().listening();
    qCInfo(Log::shell, "hosting switched %s from the tray", on ? "on" : "off");
    if (!m_services.settings().setHostEnabled(on))
        co_return;
    co_await m_services.applyHostSettings();
}

QCoro::Task<> DesktopShell::quit()
{
    // The shell can be destroyed while stop() is awaited; the QPointer then reads null and the
    // rest, which uses members, is skipped.
    QPointer<DesktopShell> self(this);
    qCInfo(Log::shell, "quitting");
    co_await m_services.server().stop();
    if (!self)
        co_return;
    // Set only once the server has stopped, so a close that arrives before is still intercepted.
    m_allowClose = true;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->destroy();
    }
    if (m_tray)
        m_tray->hide();
    m_exit(0);
}

bool DesktopShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close && !m_allowClose) {
        // An event left accepted would let Qt close the window, and returning true keeps the
        // window's own handler from seeing it. onWindowClose decides what happens instead.
        event->ignore();
        onWindowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tavro
