#pragma once

// Input on a wlroots-based Wayland desktop (sway and its kin), whose portal offers no remote desktop: the
// program becomes a Wayland client of the compositor and drives a virtual pointer
// (zwlr_virtual_pointer_manager_v1) and a virtual keyboard (zwp_virtual_keyboard_manager_v1) of its seat.
//
// The pointer moves in absolute positions on the whole desktop, buttons are Linux button codes and
// scrolling is smooth (pixels, as from a touchpad). Keys and text go by keycode through a `VirtualKeymap`:
// keysyms off its US layout are typed on spare keycodes, the map sent again before the key that needs it.
// Text is typed in pieces of `textPieceUnits`, each waiting for the compositor to take the one before and
// for `textPiecePause`, with the held modifiers lifted meanwhile; at most `maxQueuedTextUnits` units wait at
// once, more are dropped. `reset` drops the text still waiting, stops the text being typed after its current
// piece, and lifts every key and button still held.
//
// Input is available only while the screen is shared (for the backend: while the portal's screen cast is
// open, see `following`): the user's consent to share the screen is the only consent such a desktop asks
// for, so the pointer and keyboard follow it (granted with it, gone when it is refused or ends), and only
// where the compositor offers both protocols; `unavailableReason` says which one is missing. Positions are
// fractions of the whole desktop: on a desktop of several monitors they do not yet follow the shared one.
//
// Threads: every call is made on the main thread (as `PortalSession`'s are) and returns at once. The Wayland
// connection is made by the constructor, then used only on this object's own thread, where the requests
// are made in call order.

#include "api/threaded_input_sink.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>

struct wl_display;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
class QSocketNotifier;

namespace tavro {

class PortalSession;
class VirtualKeymap;

class WlrVirtualInput : public ThreadedInputSink {
public:
    // Units of one text beyond this are not typed.
    static constexpr qsizetype maxTextUnits = 16384;
    // Units per piece of typed text.
    static constexpr qsizetype textPieceUnits = 16;
    // The least time between two pieces: at most 1600 characters a second, which a busy application keeps up
    // with (the longest text takes some 20 s).
    static constexpr std::chrono::milliseconds textPiecePause{10};
    // Units of text waiting or being typed at once; more are dropped. One longest text fits.
    static constexpr qsizetype maxQueuedTextUnits = maxTextUnits;
    // Scroll amounts beyond this are cut to it.
    static constexpr double maxScrollPixels = 5000;

    // What input goes by: whether the user shares the screen now, the shared stream's size, and why the
    // screen is not shared (empty: not asked yet).
    struct Screen {
        bool shared = false;
        QSize size;
        QString refusal;
    };
    // Called on the main thread whenever input needs to know.
    using ScreenState = std::function<Screen()>;

    // Connects to the compositor at `displayName` (a socket name or full path; $WAYLAND_DISPLAY when
    // empty); input follows `screen`.
    WlrVirtualInput(ScreenState screen, const QByteArray& displayName);
    // Input that follows the screen cast of `session`, which must outlive it.
    static std::unique_ptr<WlrVirtualInput> following(PortalSession& session, const QByteArray& displayName);
    ~WlrVirtualInput() override;

    bool available() const override;
    QString unavailableReason() const override;
    // The captured stream's size.
    QSize outputSize() const override;

    void pointer(const QString& kind, qint64 button, double x, double y, QRect area = {}) override;
    void scroll(double x, double y, double dx, double dy, QRect area = {}) override;
    void key(const QString& name, bool down) override;
    void reset() override;

private:
    void connectTo(const QByteArray& displayName);
    // On the input thread:
    void typeText(const QString& text, quint64 generation) override;
    void readEvents();
    // Sends what is buffered, waiting while the compositor's socket is full; false once the connection is
    // gone.
    bool flush();
    void moveTo(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    void sendKey(uint32_t keysym, bool down);
    void sendKeymap();
    void setModifiersDown(bool down);
    static uint32_t now();

    const ScreenState m_screen;
    QString m_failure; // why the devices could not be made; empty when they were

    // Made by the constructor, then used only on the input thread:
    wl_display* m_display = nullptr;
    wl_seat* m_seat = nullptr;
    zwlr_virtual_pointer_manager_v1* m_pointerManager = nullptr;
    zwp_virtual_keyboard_manager_v1* m_keyboardManager = nullptr;
    zwlr_virtual_pointer_v1* m_pointer = nullptr;
    zwp_virtual_keyboard_v1* m_keyboard = nullptr;
    std::unique_ptr<VirtualKeymap> m_keymap;
    QSocketNotifier* m_notifier = nullptr;
    std::set<uint32_t> m_heldKeys;      // evdev keycodes, modifiers among them
    std::set<uint32_t> m_heldModifiers; // keysyms
    std::set<uint32_t> m_heldButtons;   // Linux button codes

    // Set on the input thread when the compositor went away, read on the main thread.
    std::atomic<bool> m_lost = false;
};

} // namespace tavro
