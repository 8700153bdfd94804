#pragma once

// A test X client: one window on its own connection that paints solid colours and records the pointer and
// key events it receives, looking keys up as any Xlib client does when it reads them.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

typedef struct _XDisplay Display;

namespace tavro::test {

class TestWindow {
public:
    enum class Kind { Press, Release, Motion, KeyDown, KeyUp };
    // Bits of `Event::state`, as X defines them.
    static constexpr unsigned shiftMask = 1u << 0;
    static constexpr unsigned controlMask = 1u << 2;
    static constexpr unsigned button1Mask = 1u << 8;
    static constexpr unsigned button2Mask = 1u << 9;
    static constexpr unsigned button3Mask = 1u << 10;

    struct Event {
        Kind kind = Kind::Motion; // Press and Release are pointer buttons; KeyDown and KeyUp keys
        unsigned detail = 0;      // the button, or the keycode
        QPoint at;                // root coordinates
        unsigned state = 0;       // modifiers and buttons held before the event
        unsigned long keysym =
            0; // keys only: the keysym the client's keyboard map gave when it read the event
    };

    // A window of `rect` (root coordinates) in colour 0xRRGGBB, mapped, raised and focused when this returns.
    TestWindow(const QByteArray& display, QRect rect, unsigned long rgb);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    bool ok() const { return m_display != nullptr; }

    // Paints `rect` (window coordinates) in 0xRRGGBB and waits until the server has done it.
    void fill(QRect rect, unsigned long rgb);
    void moveTo(QPoint topLeft);
    void raise();
    // Moves the pointer to root coordinates `at`, as a user would.
    void warpPointer(QPoint at);
    QPoint pointer() const;

    // Every event received so far, in order.
    const std::vector<Event>& events();
    std::vector<Event> eventsOf(Kind kind);
    void clearEvents();
    // The characters that the key presses received so far type (Return is a line break).
    QString typedText();

private:
    Display* m_display = nullptr;
    unsigned long m_window = 0;
    void* m_gc = nullptr;
    std::vector<Event> m_events;
};

} // namespace tavro::test
