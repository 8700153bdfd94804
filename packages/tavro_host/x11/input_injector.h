#pragma once

// Turns the viewer's pointer, scroll, key and text commands into X input events through XTest, on the
// primary output, as if they came from a local mouse and keyboard.
//
// Positions are fractions (0..1) of an area of the screen: the one a call names (the output the viewer
// sees), else the primary output. Buttons 0, 1 and 2 are the left, right and middle
// buttons (any other number is the left one); a held button makes later moves drags, as on any X pointer.
// Scroll amounts are pixels (positive: towards the end of the content, or to the right), turned into wheel
// clicks with the remainder carried to the next scroll so that slow scrolling still scrolls. Key names are
// those of `KeyNames`; the modifiers pressed through them stay held for later pointer and key events until
// released. Text is typed as Unicode characters, in pieces of at most 16 UTF-16 units that keep surrogate
// pairs whole, with the held modifiers lifted while it is typed.
//
// Text waits its turn on the injector's thread, and typing takes time (a character may need a keyboard
// remapping round trip), so at most `maxQueuedTextUnits` units wait or are being typed at once: text beyond
// that is dropped, not queued. `reset` drops what is waiting to be typed and stops the text being typed after
// its current piece, then lifts the held modifiers: the controlling viewer left, and what it typed must not
// go on typing for the next one.
//
// Threads: every call is made on one thread (the main thread) and returns at once; the events are made, in
// call order, on the injector's own thread and its own X connection. `outputSize` may be called anywhere.

#include "api/output_choice.h"
#include "api/threaded_input_sink.h"
#include "x11/x_connection.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

class QSocketNotifier;

namespace tavro {

class XKeyboard;

class InputInjector : public ThreadedInputSink {
public:
    // Pixels of scrolling that make one wheel click: about what X clients scroll for one click.
    static constexpr double pixelsPerWheelClick = 50;
    // Scroll amounts beyond this are cut to it: the callers' range, and a bound on the clicks of one call.
    static constexpr double maxScrollPixels = 5000;
    // A scroll remainder older than this is dropped rather than added to an unrelated later scroll.
    static constexpr std::chrono::milliseconds scrollCarry{1000};
    // Units of one text beyond this are not typed: a longer paste would keep the injector typing for
    // minutes and hold back every pointer event behind it.
    static constexpr qsizetype maxTextUnits = 16384;
    // Units per piece of typed text.
    static constexpr qsizetype textPieceUnits = 16;
    // Units of text waiting or being typed at once; more are dropped. One longest text fits.
    static constexpr qsizetype maxQueuedTextUnits = maxTextUnits;

    // Takes the connection over; the calling thread must not use it any more.
    explicit InputInjector(std::unique_ptr<XConnection> connection);
    ~InputInjector() override;

    // Whether the display takes XTest events; without them every call does nothing.
    bool available() const override { return m_available; }
    QString unavailableReason() const override;
    // The primary output's size in pixels, kept current as outputs change.
    QSize outputSize() const override;

    // `kind` "down" presses and "up" releases `button` at (x, y) of `area` (empty: the primary output);
    // anything else moves there.
    void pointer(const QString& kind, qint64 button, double x, double y, QRect area = {}) override;
    void scroll(double x, double y, double dx, double dy, QRect area = {}) override;
    void key(const QString& name, bool down) override;
    void reset() override;
    // Calls `done` on `receiver`'s (the main) thread with the screen's monitors (`XOutputs::list`), read on
    // the injector's thread: the main thread never waits for the X server. `receiver` must outlive the
    // injector.
    void listOutputs(QObject* receiver, std::function<void(QList<XOutput>)> done) override;
    // The same for the focused window's class (`FocusedWindow::of`), after the input posted before it.
    void focusedWindow(QObject* receiver, std::function<void(std::optional<FocusedWindow>)> done) override;

private:
    // On the injector's thread:
    void post(std::function<void()> work) override;
    void typeText(const QString& text, quint64 generation) override;
    void readEvents();
    void moveTo(double x, double y, QRect area);
    void wheel(double& remainder, double pixels, unsigned towardsPositive, unsigned towardsNegative);
    void setModifiersDown(bool down);

    const bool m_available;

    // Used only on the injector's thread:
    std::unique_ptr<XConnection> m_connection;
    std::unique_ptr<XKeyboard> m_keyboard;
    QSocketNotifier* m_notifier = nullptr;
    int m_randrEventBase = -1;
    QRect m_output;
    std::set<unsigned long> m_heldModifiers; // keysyms
    double m_scrollX = 0, m_scrollY = 0;     // carried remainders, pixels
    std::chrono::steady_clock::time_point m_lastScroll{};

    mutable std::mutex m_sizeMutex; // guards m_outputSize
    QSize m_outputSize;
};

} // namespace tavro
