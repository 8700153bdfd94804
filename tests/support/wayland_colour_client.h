#pragma once

// A Wayland client for the tests of Wayland hosting: this test program started again with `flag` opens a
// full-screen window in one colour (red first), and each line "RRGGBB" on its standard input repaints it.
// A compositor that tiles a lone window (sway) gives it the whole output too.
//
// Its clipboard, as a user's program has one: the line "copy FORMAT HEX" makes the next Control+c it receives
// put the bytes HEX (in hex) on the clipboard as the MIME type FORMAT, the one format on offer, and report
// "copied FORMAT"; the line "paste FORMAT" reports "pasted HEX", the clipboard's bytes in that format ("-"
// for none). Wayland lets a client set the clipboard only in answer to the user's input, and read it only
// while it has the keyboard focus.
//
// It reports the input it gets on its standard output, one line each, positions in the window's pixels:
// "press BUTTON X Y" and "release BUTTON X Y" (BUTTON: Qt::MouseButton, 1 left, 2 right, 4 middle),
// "wheel DX DY" (Qt's angle delta, or its pixel delta when it has none: positive is away from the user, or
// to the left) and
// "key QTKEY HEX" (the Qt::Key and the UTF-8 text it typed, in hex, "-" for none).

#include "jpeg_probe.h"

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>
#include <utility>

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
        QByteArray pending;
        QObject::connect(&input, &QSocketNotifier::activated, &window, [&window, &app, &pending] {
            char chunk[65536];
            const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0)
                return app.quit();
            pending.append(chunk, n);
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
                window.command(pending.left(end));
                pending.remove(0, end + 1);
            }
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

    // Waits for a JPEG picture whose centre shows `colour`. `next(afterSeq)` gives the newest picture after a
    // sequence number as its number and JPEG bytes, or nothing; `lastSeq` follows what was seen. The
    // picture's sequence number, or 0 when none came within `timeoutMs`.
    template <typename Next>
    static qint64 waitForColour(Next next, qint64& lastSeq, QColor colour, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (const std::optional<std::pair<qint64, QByteArray>> frame = next(lastSeq)) {
                lastSeq = frame->first;
                const QImage image = decodeJpeg(frame->second);
                if (!image.isNull() && shows(image.pixel(image.width() / 2, image.height() / 2), colour))
                    return lastSeq;
            }
            QTest::qWait(20);
        }
        return 0;
    }

private:
    class Window : public QRasterWindow {
    public:
        QColor colour = QColor(0xff, 0x00, 0x00);

        void command(const QByteArray& line)
        {
            const QList<QByteArray> words = line.split(' ');
            if (words[0] == "copy" && words.size() == 3) {
                m_copyFormat = QString::fromUtf8(words[1]);
                m_copyBytes = QByteArray::fromHex(words[2]);
            } else if (words[0] == "paste" && words.size() == 2) {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                const QString format = QString::fromUtf8(words[1]);
                const bool has = data && data->hasFormat(format);
                report(QStringLiteral("pasted ") +
                       (has ? QString::fromLatin1(data->data(format).toHex()) : QStringLiteral("-")));
            } else if (line.size() >= 6) {
                colour = QColor(QStringLiteral("#") + QString::fromLatin1(line.left(6)));
                update();
            }
        }

    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), colour); }
        void mousePressEvent(QMouseEvent* e) override { button("press", e); }
        void mouseReleaseEvent(QMouseEvent* e) override { button("release", e); }
        void wheelEvent(QWheelEvent* e) override
        {
            // Scrolling's begin and end come as events with no delta.
            const QPoint delta = e->angleDelta().isNull() ? e->pixelDelta() : e->angleDelta();
            if (!delta.isNull())
                report(QStringLiteral("wheel %1 %2").arg(delta.x()).arg(delta.y()));
        }
        void keyPressEvent(QKeyEvent* e) override
        {
            const QByteArray text = e->text().toUtf8().toHex();
            report(QStringLiteral("key %1 %2")
                       .arg(e->key())
                       .arg(text.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(text)));
            if (e->matches(QKeySequence::Copy) && !m_copyFormat.isEmpty()) {
                auto* data = new QMimeData;
                data->setData(m_copyFormat, m_copyBytes);
                QGuiApplication::clipboard()->setMimeData(data);
                report(QStringLiteral("copied ") + m_copyFormat);
            }
        }

    private:
        QString m_copyFormat; // what the next Control+c copies
        QByteArray m_copyBytes;

        static void report(const QString& line)
        {
            std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
            std::fflush(stdout);
        }
        static void button(const char* what, QMouseEvent* e)
        {
            report(QStringLiteral("%1 %2 %3 %4")
                       .arg(QLatin1String(what))
                       .arg(int(e->button()))
                       .arg(qRound(e->position().x()))
                       .arg(qRound(e->position().y())));
        }
    };
};

// The client as the test sees it: this test program started again with the client's flag in a desktop's
// environment, repainted by line, read by report and ended with the test.
class ColourClientProcess : public QProcess {
public:
    ~ColourClientProcess() override { stop(); }

    bool start(const QProcessEnvironment& environment)
    {
        setProcessEnvironment(environment);
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcess::start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ColourClient::flag)});
        return waitForStarted();
    }
    void paint(const char* rrggbb)
    {
        write(QByteArray(rrggbb) + '\n');
        waitForBytesWritten(1000);
    }
    // What the client's next Control+c copies.
    void offerCopy(const QString& format, const QByteArray& bytes)
    {
        write("copy " + format.toUtf8() + ' ' + bytes.toHex() + '\n');
        while (bytesToWrite() > 0 && waitForBytesWritten(5000)) {
        }
    }
    // The client's clipboard in `format`; nothing when it has none (or did not answer).
    std::optional<QByteArray> paste(const QString& format)
    {
        write("paste " + format.toUtf8() + '\n');
        waitForBytesWritten(1000);
        const QString line = nextReport(QStringLiteral("pasted "));
        if (line.isEmpty() || line == QLatin1String("pasted -"))
            return std::nullopt;
        return QByteArray::fromHex(line.mid(7).toLatin1());
    }
    // The client's next report starting with `prefix` (earlier ones are dropped, and kept in `passedOver`
    // for failure messages); empty when none came.
    QString nextReport(const QString& prefix, int timeoutMs = 5000)
    {
        QString found;
        // Not coming in time is the empty answer.
        (void)QTest::qWaitFor(
            [&] {
                while (canReadLine())
                    m_lines.append(QString::fromUtf8(readLine()).trimmed());
                while (!m_lines.isEmpty()) {
                    const QString line = m_lines.takeFirst();
                    if (line.startsWith(prefix)) {
                        found = line;
                        return true;
                    }
                    passedOver.append(line);
                }
                return false;
            },
            timeoutMs);
        return found;
    }
    // The text typed into the client, once `length` characters came or `timeoutMs` passed without a key.
    QString typedText(qsizetype length, int timeoutMs = 3000)
    {
        QString text;
        for (QString line;
             text.size() < length && !(line = nextReport(QStringLiteral("key "), timeoutMs)).isEmpty();) {
            const QString hex = line.section(QLatin1Char(' '), 2, 2);
            if (hex != QLatin1String("-"))
                text += QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
        }
        return text;
    }
    // Forgets what the client reported so far, after a moment for late reports.
    void dropReports()
    {
        QTest::qWait(300);
        readAll();
        m_lines.clear();
        passedOver.clear();
    }
    // What the client reported and the last calls of `nextReport` passed over.
    QStringList passedOver;

    // The end of its input ends it; one that hangs is killed.
    void stop()
    {
        if (state() == QProcess::NotRunning)
            return;
        closeWriteChannel();
        if (!waitForFinished(3000)) {
            kill();
            waitForFinished();
        }
    }

private:
    QStringList m_lines; // what the client reported and no call has taken yet
};

} // namespace tavro::test
