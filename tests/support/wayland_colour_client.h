#pragma once

// A Wayland client for the tests of Wayland hosting: this test program started again with `flag` opens a
// full-screen window in one colour (red first), and each line "RRGGBB" on its standard input repaints it.
// A compositor that tiles a lone window (sway) gives it the whole output too.

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <cstdlib>
#include <unistd.h>

namespace tavro::test {

class ColourClient {
public:
    static constexpr const char* flag = "--paint-client";

    // The client's main, for a test's main to call when started with `flag`.
    static int run(int argc, char** argv)
    {
        QGuiApplication app(argc, argv);
        Window window;
        window.showFullScreen();
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &window, [&window, &app] {
            char line[64] = {};
            const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
            if (n <= 0)
                return app.quit();
            window.colour = QColor(QStringLiteral("#") + QString::fromLatin1(line, 6));
            window.update();
        });
        return app.exec();
    }

    // Whether a received pixel shows `colour`, allowing for JPEG.
    static bool shows(QRgb pixel, QColor colour)
    {
        constexpr int tolerance = 24;
        return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
               std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
               std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
    }

private:
    class Window : public QRasterWindow {
    public:
        QColor colour = QColor(0xff, 0x00, 0x00);

    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), colour); }
    };
};

} // namespace tavro::test
