/*
 * Paints a generated picture into an X window at a fixed rate, shifting it by an offset computed
 * from the repaint number alone, so that frame can rebuild what any repaint showed. start launches
 * run on a thread with its own X connection; run uploads the picture once, then copies, marks,
 * syncs and reports in a loop until stop clears m_running and joins. readMarker is the inverse of
 * the block pattern that run draws.
 */
#include "repainting_window.h"

#include <QPainter>
#include <QRandomGenerator>
#include <chrono>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavro::bench {

namespace {
// Offsets stay in 0..63, so a source 64 pixels larger each way always covers the shifted window.
constexpr int maxOffset = 64;

QImage desktopLikePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 70, 120));
    sky.setColorAt(1, QColor(200, 120, 60));
    p.fillRect(image.rect(), sky);
    // The fixed seed keeps the random sequence the same from run to run.
    QRandomGenerator random(7);
    for (int panel = 0; panel < 9; ++panel) {
        // The bounds must be positive, so size, which includes maxOffset, has to exceed 600 by
        // 400. Panels may reach past the edge, where the painter clips them.
        const QRect r(random.bounded(size.width() - 600), random.bounded(size.height() - 400),
                      400 + random.bounded(500), 250 + random.bounded(400));
        p.fillRect(r, QColor(245, 245, 245));
        p.fillRect(r.x(), r.y(), r.width(), 28, QColor::fromHsv(random.bounded(360), 120, 200));
        // Lines of small dark glyphs, as text looks to an encoder.
        for (int y = r.y() + 40; y < r.bottom() - 14; y += 18) {
            // The inner loop moves x by 7 per glyph; the extra 7 after it makes the gap between
            // words.
            for (int x = r.x() + 10; x < r.right() - 10;) {
                const int word = 3 + random.bounded(9);
                for (int c = 0; c < word && x < r.right() - 10; ++c, x += 7)
                    p.fillRect(x, y + random.bounded(3), 5, 8 + random.bounded(4), QColor(30, 30, 30));
                x += 7;
            }
        }
    }
    return image;
}
} // namespace

RepaintingWindow::RepaintingWindow(const QByteArray& display, QSize size)
    : m_display(display), m_size(size), m_source(desktopLikePicture(size + QSize(maxOffset, maxOffset)))
{
    // This connection only tests whether the display can be reached; run opens another that its
    // thread alone uses.
    Display* d = XOpenDisplay(display.constData());
    m_ok = d != nullptr;
    if (d)
        XCloseDisplay(d);
}

RepaintingWindow::~RepaintingWindow()
{
    stop();
}

void RepaintingWindow::start(int fps, bool marked, Painted painted)
{
    // Assigning to a thread that is still joinable would end the program, and the old loop could
    // still add to m_repaints after the reset.
    stop();
    // Set before the thread exists, or its loop could read false and end at once.
    m_running = true;
    m_repaints = 0;
    m_thread = std::thread([this, fps, marked, painted = std::move(painted)] { run(fps, marked, painted); });
}

void RepaintingWindow::stop()
{
    // The loop looks at the flag once per repaint, so the join can wait for a repaint and its
    // sleep. The painted callback must not call this, as the thread would join itself.
    m_running = false;
    if (m_thread.joinable())
        m_thread.join();
}

QPoint RepaintingWindow::offsetOf(int n)
{
    // x moves every repaint and y every second one: n = 130 gives (2, 1). The pair repeats after
    // 128 repaints.
    return {n % maxOffset, (n / 2) % maxOffset};
}

QImage RepaintingWindow::frame(int n) const
{
    return m_source.copy(QRect(offsetOf(n), m_size));
}

std::optional<int> RepaintingWindow::readMarker(const QImage& picture, QSize screen)
{
    if (picture.isNull() || screen.isEmpty())
        return std::nullopt;
    const double sx = double(picture.width()) / screen.width();
    const double sy = double(picture.height()) / screen.height();
    auto bit = [&](int block) -> std::optional<bool> {
        // Sampling the block's centre avoids edges blurred by scaling. With the picture at half
        // the screen's size, block 1 is read at x = (48 + 24) * 0.5 = 36.
        const QPoint centre(int((block * markerBlock + markerBlock / 2) * sx), int(markerBlock / 2 * sy));
        if (!picture.rect().contains(centre))
            return std::nullopt;
        const int grey = qGray(picture.pixel(centre));
        if (grey < 64)
            return false;
        // Greys from 64 to 192 count as unreadable rather than being rounded to a bit.
        if (grey > 192)
            return true;
        return std::nullopt;
    };
    int value = 0;
    for (int i = 0; i < markerBits; ++i) {
        const auto b = bit(i);
        const auto inverse = bit(markerBits + i);
        // A plain area reads the same in both halves and is rejected here, so it can't pass for a
        // number.
        if (!b || !inverse || *b == *inverse)
            return std::nullopt;
        value |= int(*b) << i;
    }
    return value;
}

void RepaintingWindow::run(int fps, bool marked, const Painted& painted)
{
    Display* d = XOpenDisplay(m_display.constData());
    if (!d)
        return;
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    const Window window =
        XCreateSimpleWindow(d, root, 0, 0, unsigned(m_size.width()), unsigned(m_size.height()), 0, 0, 0);
    XSetWindowAttributes attributes{};
    // Set before mapping, so that a window manager neither moves nor decorates the window.
    attributes.override_redirect = True;
    XChangeWindowAttributes(d, window, CWOverrideRedirect, &attributes);
    XMapRaised(d, window);
    GC gc = XCreateGC(d, window, 0, nullptr);

    // The whole picture goes to the server once; each repaint is a server-side copy of the whole window.
    const Pixmap pixmap = XCreatePixmap(d, window, unsigned(m_source.width()), unsigned(m_source.height()),
                                        unsigned(DefaultDepth(d, screen)));
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), unsigned(DefaultDepth(d, screen)), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<uchar*>(m_source.constBits())),
                                 unsigned(m_source.width()), unsigned(m_source.height()), 32,
                                 int(m_source.bytesPerLine()));
    XPutImage(d, pixmap, gc, image, 0, 0, 0, 0, unsigned(m_source.width()), unsigned(m_source.height()));
    // XDestroyImage would otherwise free this memory too.
    image->data = nullptr; // the pixels belong to the QImage
    XDestroyImage(image);
    XSync(d, False);
    GC black = XCreateGC(d, window, 0, nullptr);
    XSetForeground(d, black, BlackPixel(d, screen));
    GC white = XCreateGC(d, window, 0, nullptr);
    XSetForeground(d, white, WhitePixel(d, screen));

    const auto interval = std::chrono::nanoseconds(1000000000 / fps);
    auto next = std::chrono::steady_clock::now();
    for (int n = 0; m_running; ++n) {
        const QPoint o = offsetOf(n);
        XCopyArea(d, pixmap, window, gc, o.x(), o.y(), unsigned(m_size.width()), unsigned(m_size.height()), 0,
                  0);
        if (marked) {
            const int value = n % (1 << markerBits);
            for (int i = 0; i < 2 * markerBits; ++i) {
                // Lowest bit first, as readMarker expects. Value 5 paints blocks 0 and 2 white in
                // the first half, then 13 and 15 to 23 in the second. All 24 blocks take 1152
                // pixels of width.
                const bool one = i < markerBits ? (value >> i) & 1 : !((value >> (i - markerBits)) & 1);
                XFillRectangle(d, window, one ? white : black, i * markerBlock, 0, markerBlock, markerBlock);
            }
        }
        // Waits until the server has handled the drawing; without it the time passed to painted
        // would only mark when requests were queued.
        XSync(d, False);
        if (painted)
            painted(n, std::chrono::steady_clock::now());
        ++m_repaints;
        // Counting from the previous deadline instead of the current time keeps delays from adding
        // up; after a late repaint the loop skips sleeping until it has caught up.
        next += interval;
        std::this_thread::sleep_until(next);
    }
    XFreePixmap(d, pixmap);
    XFreeGC(d, white);
    XFreeGC(d, black);
    XFreeGC(d, gc);
    XDestroyWindow(d, window);
    XCloseDisplay(d);
}

} // namespace tavro::bench
