#pragma once

// A full-screen X window that repaints its whole area at a fixed rate from its own thread, showing a
// desktop-like picture (panels, gradients, lines of small glyphs) shifted by a few pixels each time.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>
#include <thread>

namespace tavro::bench {

class RepaintingWindow {
public:
    RepaintingWindow(const QByteArray& display, QSize size);
    ~RepaintingWindow();

    // Repaints `fps` times a second until `stop`.
    void start(int fps);
    void stop();
    bool ok() const { return m_ok; }

    // Repaints done since `start`.
    int repaints() const { return m_repaints; }

    // The picture of repaint number `n`, as the screen shows it (32-bit BGRX).
    QImage frame(int n) const;

private:
    static QPoint offsetOf(int n);
    void run(int fps);

    QByteArray m_display;
    QSize m_size;
    QImage m_source; // larger than the screen by the largest offset
    bool m_ok = false;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_repaints{0};
    std::thread m_thread;
};

} // namespace tavro::bench
