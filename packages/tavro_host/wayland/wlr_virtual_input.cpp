#include "wayland/wlr_virtual_input.h"

#include "api/key_names.h"
#include "wayland/portal_session.h"
#include "wayland/virtual_keymap.h"

#include <QSocketNotifier>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <virtual-keyboard-unstable-v1-client.h>
#include <wayland-client.h>
#include <wlr-virtual-pointer-unstable-v1-client.h>
#include <xkbcommon/xkbcommon.h>

namespace tavro {

namespace {
// How long one write, or one round trip, may wait for a compositor that does not answer before the
// connection counts as gone: a hung compositor must not hang the host with it.
constexpr int flushTimeoutMs = 5000;

void syncDone(void* data, wl_callback* callback, uint32_t)
{
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener syncListener{syncDone};

// Waits until the compositor has taken every request sent so far, at most `flushTimeoutMs`; false when it
// did not answer in time or the connection broke.
bool roundTrip(wl_display* display)
{
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &syncListener, &done);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(flushTimeoutMs);
    while (!done) {
        if (wl_display_dispatch_pending(display) < 0) {
            wl_callback_destroy(callback);
            return false;
        }
        if (done)
            break;
        if (wl_display_prepare_read(display) != 0)
            continue;
        const int left = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        wl_display_flush(display);
        pollfd in{wl_display_get_fd(display), POLLIN, 0};
        if (left <= 0 || poll(&in, 1, left) <= 0) {
            wl_display_cancel_read(display);
            // A late answer must find no listener: `done` is gone with this call. Events for a destroyed
            // proxy are dropped.
            wl_callback_destroy(callback);
            return false;
        }
        if (wl_display_read_events(display) < 0) {
            wl_callback_destroy(callback);
            return false;
        }
    }
    return true;
}

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointer = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboard = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/)
{
    auto& g = *static_cast<Globals*>(data);
    if (!g.seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        g.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!g.pointer && std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g.pointer = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (!g.keyboard && std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        g.keyboard = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void globalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{global, globalRemoved};
} // namespace

std::unique_ptr<WlrVirtualInput> WlrVirtualInput::following(PortalSession& session,
                                                            const QByteArray& displayName)
{
    return std::make_unique<WlrVirtualInput>(
        [&session] {
            return Screen{session.isOpen(), session.isOpen() ? session.grant().size : QSize(),
                          session.lastFailure()};
        },
        displayName);
}

WlrVirtualInput::WlrVirtualInput(ScreenState screen, const QByteArray& displayName)
    : ThreadedInputSink(maxTextUnits, maxQueuedTextUnits), m_screen(std::move(screen))
{
    connectTo(displayName);
    startThread(QStringLiteral("tavro-wl-input"));
    // A connection without devices is not read: after a protocol error its events can never be dispatched.
    if (!m_display || !m_failure.isEmpty())
        return;
    post([this] {
        m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, context());
        QObject::connect(m_notifier, &QSocketNotifier::activated, context(), [this] { readEvents(); });
    });
}

void WlrVirtualInput::connectTo(const QByteArray& displayName)
{
    m_display = wl_display_connect(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!m_display) {
        m_failure = QStringLiteral("This desktop's portal offers no remote input, and its compositor cannot "
                                   "be reached as a Wayland client");
        return;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    const bool answered = roundTrip(m_display);
    // What was bound stays; later globals (outputs coming and going) are of no interest, and `globals` ends
    // here.
    wl_registry_destroy(registry);
    m_seat = globals.seat;
    m_pointerManager = globals.pointer;
    m_keyboardManager = globals.keyboard;
    m_keymap = VirtualKeymap::create();
    QStringList missing;
    if (!m_pointerManager)
        missing.append(QStringLiteral("virtual pointers (zwlr_virtual_pointer_manager_v1)"));
    if (!m_keyboardManager)
        missing.append(QStringLiteral("virtual keyboards (zwp_virtual_keyboard_manager_v1)"));
    if (!m_seat)
        missing.append(QStringLiteral("a seat (wl_seat)"));
    if (!missing.isEmpty()) {
        m_failure = QStringLiteral("This desktop's portal offers no remote input (no RemoteDesktop portal), "
                                   "and its compositor offers no %1")
                        .arg(missing.join(QLatin1String(" and no ")));
        return;
    }
    if (!m_keymap) {
        m_failure = QStringLiteral("No keyboard layout could be made for remote input (xkb data missing)");
        return;
    }
    m_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(m_pointerManager, m_seat);
    m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_keyboardManager, m_seat);
    sendKeymap();
    // A compositor that refuses the devices ends the connection with an error here.
    if (!answered || !roundTrip(m_display))
        m_failure = QStringLiteral("The compositor did not take the virtual pointer and keyboard (error %1)")
                        .arg(wl_display_get_error(m_display));
}

WlrVirtualInput::~WlrVirtualInput()
{
    // Work already posted is done first, but text still waiting is not typed and the text being typed stops
    // after its piece; the connection is taken down on the thread that used it.
    dropWaitingText();
    finish([this] {
        if (m_display) {
            delete m_notifier;
            m_notifier = nullptr;
            if (!m_lost) {
                for (const uint32_t code : m_heldKeys)
                    zwp_virtual_keyboard_v1_key(m_keyboard, now(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
                for (const uint32_t button : m_heldButtons)
                    zwlr_virtual_pointer_v1_button(m_pointer, now(), button,
                                                   WL_POINTER_BUTTON_STATE_RELEASED);
            }
            if (m_keyboard)
                zwp_virtual_keyboard_v1_destroy(m_keyboard);
            if (m_pointer)
                zwlr_virtual_pointer_v1_destroy(m_pointer);
            if (m_keyboardManager)
                zwp_virtual_keyboard_manager_v1_destroy(m_keyboardManager);
            if (m_pointerManager)
                zwlr_virtual_pointer_manager_v1_destroy(m_pointerManager);
            if (m_seat)
                wl_seat_destroy(m_seat);
            flush();
            wl_display_disconnect(m_display);
            m_display = nullptr;
        }
    });
}

bool WlrVirtualInput::available() const
{
    return m_failure.isEmpty() && !m_lost && m_screen().shared;
}

QString WlrVirtualInput::unavailableReason() const
{
    if (available())
        return {};
    if (!m_failure.isEmpty())
        return m_failure;
    if (m_lost)
        return QStringLiteral("The connection to the compositor for remote input was lost");
    // The screen sharing dialog is the only consent this desktop asks for: input goes with it.
    if (const QString refusal = m_screen().refusal; !refusal.isEmpty())
        return QStringLiteral("Remote input comes with screen sharing: %1").arg(refusal);
    return QStringLiteral("Screen sharing has not been allowed yet");
}

QSize WlrVirtualInput::outputSize() const
{
    const Screen screen = m_screen();
    return screen.shared ? screen.size : QSize();
}

void WlrVirtualInput::pointer(const QString& kind, qint64 button, double x, double y,
                              QRect /*area: the stream is one picture*/)
{
    const QSize size = outputSize();
    // Without the stream's size a position has no pixel: it would land in the corner.
    if (!available() || size.isEmpty())
        return;
    const uint32_t px = uint32_t(pixelAt(x, size.width())), py = uint32_t(pixelAt(y, size.height()));
    const uint32_t code = button == 1 ? BTN_RIGHT : button == 2 ? BTN_MIDDLE : BTN_LEFT;
    const bool down = kind == QLatin1String("down"), up = kind == QLatin1String("up");
    post([this, px, py, size, code, down, up] {
        moveTo(px, py, uint32_t(size.width()), uint32_t(size.height()));
        if (down || up) {
            zwlr_virtual_pointer_v1_button(m_pointer, now(), code,
                                           down ? WL_POINTER_BUTTON_STATE_PRESSED
                                                : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(m_pointer);
            if (down)
                m_heldButtons.insert(code);
            else
                m_heldButtons.erase(code);
        }
        flush();
    });
}

void WlrVirtualInput::scroll(double x, double y, double dx, double dy, QRect /*area*/)
{
    const QSize size = outputSize();
    // Without the stream's size a position has no pixel: it would land in the corner.
    if (!available() || size.isEmpty())
        return;
    const uint32_t px = uint32_t(pixelAt(x, size.width())), py = uint32_t(pixelAt(y, size.height()));
    const double sx = std::clamp(dx, -maxScrollPixels, maxScrollPixels);
    const double sy = std::clamp(dy, -maxScrollPixels, maxScrollPixels);
    post([this, px, py, size, sx, sy] {
        moveTo(px, py, uint32_t(size.width()), uint32_t(size.height()));
        // Pixels, as a touchpad scrolls: a wheel would be counted in clicks.
        zwlr_virtual_pointer_v1_axis_source(m_pointer, WL_POINTER_AXIS_SOURCE_FINGER);
        if (sy != 0)
            zwlr_virtual_pointer_v1_axis(m_pointer, now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                         wl_fixed_from_double(sy));
        if (sx != 0)
            zwlr_virtual_pointer_v1_axis(m_pointer, now(), WL_POINTER_AXIS_HORIZONTAL_SCROLL,
                                         wl_fixed_from_double(sx));
        zwlr_virtual_pointer_v1_frame(m_pointer);
        flush();
    });
}

void WlrVirtualInput::key(const QString& name, bool down)
{
    if (!available())
        return;
    const uint32_t keysym = uint32_t(KeyNames::keysym(name));
    if (keysym == 0)
        return;
    post([this, keysym, down] {
        trackModifier(m_heldModifiers, keysym, down);
        sendKey(keysym, down);
        flush();
    });
}

void WlrVirtualInput::reset()
{
    if (!m_failure.isEmpty())
        return;
    dropWaitingText();
    post([this] {
        for (const uint32_t code : m_heldKeys) {
            zwp_virtual_keyboard_v1_key(m_keyboard, now(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
            if (const std::optional<VirtualKeymap::Modifiers> mods = m_keymap->keyChanged(code, false))
                zwp_virtual_keyboard_v1_modifiers(m_keyboard, mods->depressed, mods->latched, mods->locked,
                                                  mods->group);
        }
        m_heldKeys.clear();
        m_heldModifiers.clear();
        for (const uint32_t button : m_heldButtons)
            zwlr_virtual_pointer_v1_button(m_pointer, now(), button, WL_POINTER_BUTTON_STATE_RELEASED);
        if (!m_heldButtons.empty())
            zwlr_virtual_pointer_v1_frame(m_pointer);
        m_heldButtons.clear();
        flush();
    });
}

void WlrVirtualInput::readEvents()
{
    // Round trips may have read what woke the notifier: reading must not wait for more. A connection with an
    // error dispatches nothing, so preparing to read would fail for ever.
    bool ok = !m_lost;
    while (ok && wl_display_prepare_read(m_display) != 0)
        ok = wl_display_dispatch_pending(m_display) >= 0;
    if (ok)
        ok = wl_display_read_events(m_display) >= 0 && wl_display_dispatch_pending(m_display) >= 0;
    if (!ok) {
        // Typing may have found the connection gone first; a broken one stays ready to be read for ever.
        m_lost = true;
        m_notifier->setEnabled(false);
    }
}

bool WlrVirtualInput::flush()
{
    if (m_lost)
        return false;
    while (wl_display_flush(m_display) < 0) {
        if (errno != EAGAIN) {
            m_lost = true;
            return false;
        }
        pollfd out{wl_display_get_fd(m_display), POLLOUT, 0};
        if (poll(&out, 1, flushTimeoutMs) <= 0) {
            m_lost = true;
            return false;
        }
    }
    return true;
}

void WlrVirtualInput::moveTo(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    zwlr_virtual_pointer_v1_motion_absolute(m_pointer, now(), x, y, std::max(width, 1u),
                                            std::max(height, 1u));
    zwlr_virtual_pointer_v1_frame(m_pointer);
}

void WlrVirtualInput::sendKey(uint32_t keysym, bool down)
{
    const std::optional<uint32_t> code = m_keymap->keycodeFor(keysym);
    if (!code)
        return;
    // A key that is not down has nothing to let go.
    if (!down && !m_heldKeys.count(*code))
        return;
    if (m_keymap->changed())
        sendKeymap();
    zwp_virtual_keyboard_v1_key(m_keyboard, now(), *code,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (const std::optional<VirtualKeymap::Modifiers> mods = m_keymap->keyChanged(*code, down))
        zwp_virtual_keyboard_v1_modifiers(m_keyboard, mods->depressed, mods->latched, mods->locked,
                                          mods->group);
    if (down)
        m_heldKeys.insert(*code);
    else
        m_heldKeys.erase(*code);
}

void WlrVirtualInput::sendKeymap()
{
    const QByteArray text = m_keymap->text();
    if (text.isEmpty())
        return;
    const int fd = memfd_create("tavro-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return;
    if (write(fd, text.constData(), size_t(text.size())) == text.size())
        zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       uint32_t(text.size()));
    // The request took a copy of the descriptor.
    close(fd);
}

void WlrVirtualInput::setModifiersDown(bool down)
{
    for (const uint32_t keysym : m_heldModifiers)
        sendKey(keysym, down);
}

void WlrVirtualInput::typeText(const QString& text, quint64 generation)
{
    if (!stillWanted(generation) || m_lost)
        return;
    // Held modifiers would turn typed characters into shortcuts.
    setModifiersDown(false);
    for (qsizetype at = 0; at < text.size() && stillWanted(generation) && !m_lost;) {
        const qsizetype units = pieceAt(text, at, textPieceUnits);
        std::vector<uint32_t> keysyms;
        for (const uint codePoint : QStringView(text).mid(at, units).toUcs4()) {
            if (const uint32_t keysym = uint32_t(KeyNames::forCodePoint(codePoint)))
                keysyms.push_back(keysym);
        }
        m_keymap->prepare(keysyms);
        for (const uint32_t keysym : keysyms) {
            sendKey(keysym, true);
            sendKey(keysym, false);
        }
        // The compositor takes each piece before the next comes, and the pieces come no faster than
        // `textPiecePause`: wlroots ends a client that cannot take its events as fast as they come, so a long
        // text must not flood the application it is typed into.
        if (!flush() || !roundTrip(m_display))
            m_lost = true;
        at += units;
        if (at < text.size())
            std::this_thread::sleep_for(textPiecePause);
    }
    setModifiersDown(true);
    flush();
}

uint32_t WlrVirtualInput::now()
{
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

} // namespace tavro
