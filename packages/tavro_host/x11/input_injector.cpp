/*
 * Input calls pack their arguments into closures and post them to one input thread, which turns
 * them into XTest requests on a connection that it alone uses once construction is over. After
 * each closure the pending X events are drained, so a changed keyboard mapping or monitor layout
 * is taken in before the next one runs. Held modifiers link the key, text and reset paths: key
 * records them, typeText lifts and restores them, reset releases and forgets them. The output size
 * is also read by other threads, so it has a copy of its own behind a mutex.
 */
#include "x11/input_injector.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cmath>

// X headers last: their macros break Qt headers included after them.
#include "api/key_names.h"
#include "x11/primary_output.h"
#include "x11/x_keyboard.h"
#include "x11/x_outputs.h"

#include <X11/extensions/XTest.h>

namespace tavro {

namespace {
bool hasXTest(Display* display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}
} // namespace

// The extension is queried through the parameter before the connection is moved out of it. This
// relies on m_available being declared before m_connection, since members are initialised in
// declaration order.
InputInjector::InputInjector(std::unique_ptr<XConnection> connection)
    : ThreadedInputSink(maxTextUnits, maxQueuedTextUnits), m_available(hasXTest(connection->display())),
      m_connection(std::move(connection))
{
    Display* display = m_connection->display();
    // Watching starts before the first look at the outputs, so a change between the two still
    // arrives as an event.
    m_randrEventBase = PrimaryOutput::watch(display);
    m_output = XOutputs::resolve(display, {}).rect;
    m_outputSize = m_output.size();
    m_keyboard = std::make_unique<XKeyboard>(*m_connection);

    startThread(QStringLiteral("tavro-input"));
    post([this] {
        // A socket notifier has to be created on the thread whose event loop serves it, hence in
        // posted work and not in the constructor body.
        m_notifier =
            new QSocketNotifier(ConnectionNumber(m_connection->display()), QSocketNotifier::Read, context());
        QObject::connect(m_notifier, &QSocketNotifier::activated, context(), [this] { readEvents(); });
        readEvents();
    });
}

InputInjector::~InputInjector()
{
    // Work already posted is done first; the X side is taken down on the thread that used it.
    finish([this] {
        // The order matters: the notifier watches the connection's socket and the keyboard holds a
        // reference to the connection, so both go before it.
        delete m_notifier;
        m_keyboard.reset();
        m_connection.reset();
    });
}

QString InputInjector::unavailableReason() const
{
    return m_available ? QString() : QStringLiteral("The X display has no XTest extension");
}

QSize InputInjector::outputSize() const
{
    std::lock_guard lock(m_sizeMutex);
    return m_outputSize;
}

void InputInjector::pointer(const QString& kind, qint64 button, double x, double y, QRect area)
{
    if (!m_available)
        return;
    // X counts the buttons left 1, middle 2, right 3, so the viewer's 1 (right) becomes 3 and its
    // 2 (middle) stays 2.
    const unsigned xButton = button == 1 ? 3 : button == 2 ? 2 : 1;
    const bool down = kind == QLatin1String("down");
    const bool up = kind == QLatin1String("up");
    post([this, xButton, down, up, x, y, area] {
        // The move comes first, so that a press or release lands at the position it was sent with.
        moveTo(x, y, area);
        if (down || up)
            XTestFakeButtonEvent(m_connection->display(), xButton, down, CurrentTime);
        XFlush(m_connection->display());
    });
}

void InputInjector::scroll(double x, double y, double dx, double dy, QRect area)
{
    if (!m_available)
        return;
    post([this, x, y, dx, dy, area] {
        moveTo(x, y, area);
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastScroll > scrollCarry)
            m_scrollX = m_scrollY = 0;
        m_lastScroll = now;
        // Wheel clicks are button presses in X: 4 and 5 scroll up and down, 6 and 7 left and
        // right.
        wheel(m_scrollY, dy, 5, 4);
        wheel(m_scrollX, dx, 7, 6);
        XFlush(m_connection->display());
    });
}

void InputInjector::key(const QString& name, bool down)
{
    if (!m_available)
        return;
    post([this, name, down] {
        const KeySym keysym = KeyNames::keysym(name);
        if (keysym == NoSymbol)
            return;
        // This happens before the keycode lookup, so the set is kept up to date even when the
        // keysym has no keycode at the moment.
        trackModifier(m_heldModifiers, keysym, down);
        if (const KeyCode code = m_keyboard->keycodeFor(keysym)) {
            XTestFakeKeyEvent(m_connection->display(), code, down, CurrentTime);
            XFlush(m_connection->display());
        }
    });
}

void InputInjector::reset()
{
    if (!m_available)
        return;
    // Called at once on the caller's thread: inside the posted work it would run only after the
    // very text it is meant to stop.
    dropWaitingText();
    post([this] {
        // A text stopped early presses the modifiers again as it ends. This work is queued behind
        // it, so the release here is the last word, and the set is cleared only after it was used.
        setModifiersDown(false);
        m_heldModifiers.clear();
        m_scrollX = m_scrollY = 0;
        XFlush(m_connection->display());
    });
}

void InputInjector::post(std::function<void()> work)
{
    ThreadedInputSink::post([this, work = std::move(work)] {
        work();
        // Round trips may have read events that the socket notifier will never report.
        if (m_connection)
            readEvents();
    });
}

void InputInjector::readEvents()
{
    Display* display = m_connection->display();
    // Several output events in one batch lead to a single lookup after the loop.
    bool outputChanged = false;
    while (!m_connection->broken() && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MappingNotify)
            m_keyboard->mappingChanged(event.xmapping);
        else if (PrimaryOutput::changedBy(event, m_randrEventBase))
            outputChanged = true;
    }
    // A broken connection stays ready to be read for ever; its display has gone, and the input with it.
    if (m_connection->broken() && m_notifier)
        m_notifier->setEnabled(false);
    if (outputChanged) {
        m_output = XOutputs::resolve(display, {}).rect;
        // The lock is taken after the lookup, so outputSize never waits for the X server. m_output
        // itself needs none, being used on this thread only.
        std::lock_guard lock(m_sizeMutex);
        m_outputSize = m_output.size();
    }
}

void InputInjector::moveTo(double x, double y, QRect area)
{
    Display* display = m_connection->display();
    // The rectangle's origin turns a position within the area into one on the root window: on a
    // monitor that starts at x = 1920, 1920 is added.
    const QRect r = area.isEmpty() ? m_output : area;
    XTestFakeMotionEvent(display, DefaultScreen(display), r.x() + pixelAt(x, r.width()),
                         r.y() + pixelAt(y, r.height()), CurrentTime);
}

// Does not depend on XTest, so `done` is also called where input is unavailable.
void InputInjector::listOutputs(QObject* receiver, std::function<void(QList<XOutput>)> done)
{
    // `receiver` owns this injector, whose destructor waits for this work: it is still there.
    post([this, receiver, done = std::move(done)] {
        QList<XOutput> outputs = XOutputs::list(m_connection->display());
        QMetaObject::invokeMethod(
            receiver, [done, outputs = std::move(outputs)] { done(outputs); }, Qt::QueuedConnection);
    });
}

void InputInjector::focusedWindow(QObject* receiver, std::function<void(std::optional<FocusedWindow>)> done)
{
    post([this, receiver, done = std::move(done)] {
        std::optional<FocusedWindow> focused = FocusedWindow::of(m_connection->display());
        QMetaObject::invokeMethod(
            receiver, [done, focused = std::move(focused)] { done(focused); }, Qt::QueuedConnection);
    });
}

void InputInjector::wheel(double& remainder, double pixels, unsigned towardsPositive,
                          unsigned towardsNegative)
{
    // For example, two scrolls of 30 pixels: the first leaves 30 and no click, the second makes
    // 60, which is one click with 10 carried over. Truncation towards zero treats both directions
    // alike: -120 gives two clicks the other way and leaves -20. With the clamp, one call makes at
    // most 100 clicks.
    remainder += std::clamp(pixels, -maxScrollPixels, maxScrollPixels);
    const int clicks = int(std::trunc(remainder / pixelsPerWheelClick));
    remainder -= clicks * pixelsPerWheelClick;
    const unsigned button = clicks > 0 ? towardsPositive : towardsNegative;
    for (int i = 0; i < std::abs(clicks); ++i) {
        XTestFakeButtonEvent(m_connection->display(), button, True, CurrentTime);
        XTestFakeButtonEvent(m_connection->display(), button, False, CurrentTime);
    }
}

// Leaves m_heldModifiers as it is, so that typeText can lift and restore the same set. Keycodes
// are looked up anew each time, as the mapping may have changed since the press.
void InputInjector::setModifiersDown(bool down)
{
    for (const KeySym keysym : m_heldModifiers) {
        if (const KeyCode code = m_keyboard->keycodeFor(keysym))
            XTestFakeKeyEvent(m_connection->display(), code, down, CurrentTime);
    }
}

void InputInjector::typeText(const QString& text, quint64 generation)
{
    if (!stillWanted(generation))
        return;
    Display* display = m_connection->display();
    // With Ctrl still down, a typed "a" would reach the application as a shortcut.
    setModifiersDown(false);
    // The generation is checked again before each piece; leaving the loop early still passes
    // through the restoring of the modifiers below.
    for (qsizetype at = 0; at < text.size() && stillWanted(generation);) {
        const qsizetype units = pieceAt(text, at, textPieceUnits);
        for (const uint codePoint : QStringView(text).mid(at, units).toUcs4()) {
            // A character without a keycode is skipped and the rest of the text goes on.
            if (const KeyCode code = m_keyboard->keycodeFor(KeyNames::forCodePoint(codePoint))) {
                XTestFakeKeyEvent(display, code, True, CurrentTime);
                XTestFakeKeyEvent(display, code, False, CurrentTime);
            }
        }
        XFlush(display);
        at += units;
    }
    setModifiersDown(true);
    XFlush(display);
}

} // namespace tavro
