/*
 * Produces a series of desktop pictures in which a terminal window gains one line per call. Each
 * call adds a random line to m_lines, drops the oldest when the rows are full and redraws the
 * window on a fresh copy of the desktop, so m_desktop itself stays unpainted.
 */
#include "terminal_work.h"

#include <QPainter>

namespace tavro::bench {

namespace {
constexpr int titleHeight = 24;
constexpr int lineHeight = 18;
constexpr int cellWidth = 8;
constexpr int margin = 6;
const QColor text(200, 210, 200);
} // namespace

TerminalWork::TerminalWork(QImage desktop, QRect window) : m_desktop(std::move(desktop)), m_window(window) {}

QImage TerminalWork::next()
{
    const int columns = (m_window.width() - 2 * margin) / cellWidth;
    const int rows = (m_window.height() - 2 * margin) / lineHeight - 1; // one row stays for the cursor
    std::vector<int> line(size_t(columns), 0);
    // The window needs more than 10 columns for a positive bound; the length is then 10 to columns
    // - 1.
    const int length = 10 + m_random.bounded(columns - 10);
    for (int c = 0; c < length; ++c)
        line[size_t(c)] = m_random.bounded(5) == 0 ? 0 : 6 + m_random.bounded(6);
    m_lines.push_back(std::move(line));
    if (int(m_lines.size()) > rows)
        m_lines.erase(m_lines.begin());

    QImage picture = m_desktop;
    QPainter p(&picture);
    p.fillRect(m_window.adjusted(0, -titleHeight, 0, 0), QColor(60, 60, 70));
    p.fillRect(m_window, QColor(20, 22, 28));
    const int left = m_window.x() + margin, top = m_window.y() + margin;
    // Glyphs share a baseline 12 pixels below the line's top, so taller ones grow upwards.
    for (int r = 0; r < int(m_lines.size()); ++r)
        for (int c = 0; c < columns; ++c)
            if (const int h = m_lines[size_t(r)][size_t(c)])
                p.fillRect(left + c * cellWidth, top + r * lineHeight + 12 - h, cellWidth - 2, h, text);
    p.fillRect(left, top + int(m_lines.size()) * lineHeight, cellWidth - 1, 14, text);
    return picture;
}

} // namespace tavro::bench
