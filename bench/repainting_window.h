#pragma once

// A full-screen X window that repaints its whole area at a fixed rate from its own thread, showing a
// desktop-like picture (panels, gradients, lines of small glyphs) shifted by a few pixels each time.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace tavro::bench {

class RepaintingWindow {
public:
    RepaintingWindow(const QByteArray& display, QSize size);
    ~RepaintingWindow();

    // Called on the painting thread after repaint `n` has reached the screen (the server processed it).
    using Painted = std::function<void(int n, std::chrono::steady_clock::time_point at)>;

    // Repaints `fps` times a second until `stop`. With `marked`, each repaint also shows its number as a
    // frame-counter pattern along the top edge (see readMarker), and `painted` hears of each.
    void start(int fps, bool marked = false, Painted painted = {});
    void stop();
    bool ok() const { return m_ok; }

    // Repaints done since `start`.
    int repaints() const { return m_repaints; }

    // The picture of repaint number `n`, as the screen shows it (32-bit BGRX), without the marker.
    QImage frame(int n) const;

    // The marker: markerBits blocks of markerBlock pixels (screen size), black for 0 and white for 1, first
    // the repaint number modulo 2^markerBits, then its complement so that a reader can tell a torn or
    // unreadable pattern.
    static constexpr int markerBits = 12;
    static constexpr int markerBlock = 48;
    // The repaint number modulo 2^markerBits that `picture` shows, scaled from a screen of `screen`; none
    // when the pattern does not read consistently.
    static std::optional<int> readMarker(const QImage& picture, QSize screen);

private:
    static QPoint offsetOf(int n);
    void run(int fps, bool marked, const Painted& painted);

    QByteArray m_display;
    QSize m_size;
    QImage m_source; // larger than the screen by the largest offset
    bool m_ok = false;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_repaints{0};
    std::thread m_thread;
};

} // namespace tavro::bench
