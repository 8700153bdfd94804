#pragma once

// "Desktop work" as an encoder sees it: a still desktop with a terminal-sized window that gains one line of
// text-like glyphs per change, scrolling once it is full, with a block cursor after the last line.

#include <QImage>
#include <QRandomGenerator>
#include <QRect>
#include <vector>

namespace tavro::bench {

class TerminalWork {
public:
    // `desktop` is the still picture behind the window; the window sits at `window` on it.
    TerminalWork(QImage desktop, QRect window);

    // The desktop after one more line.
    QImage next();

private:
    QImage m_desktop;
    QRect m_window;
    std::vector<std::vector<int>> m_lines; // per line, the height of each column's glyph (0: a space)
    QRandomGenerator m_random{11};
};

} // namespace tavro::bench
