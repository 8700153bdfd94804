#pragma once

// A test of the native host layer's Wayland backend on a headless desktop, driven through the host channel
// as the application drives it, with a Wayland client that paints colours and reports the input it gets. The
// test starts `desktop` and `client` itself; `newPlugin` starts the backend as a start of the program would.

#include "core/native_host_layer.h"
#include "host_call.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"

#include <QColor>
#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>

namespace tavro::test {

class WaylandHostFixture : public QObject {
protected:
    std::unique_ptr<WaylandDesktop> desktop;
    std::unique_ptr<NativeHostLayer> plugin;
    QTemporaryDir clientRuntime;
    ColourClientProcess client;
    qint64 lastSeq = 0; // the picture after which `waitForColour` looks

    QString consentFile() const { return desktop->path(QStringLiteral("consent.ini")); }

    // A new backend keeping its consent in `file`, in place of the one before; `x11Display`: the desktop's
    // Xwayland, if the test gives it one.
    void newPlugin(const QString& file, const QByteArray& x11Display = {})
    {
        plugin.reset();
        plugin = NativeHostLayer::createWayland(
            {desktop->bus(), file, desktop->value(QStringLiteral("WAYLAND_DISPLAY")).toLocal8Bit(),
             x11Display});
        lastSeq = 0; // a new capturer counts its pictures from the start
    }

    // Whether the call completed without an error.
    bool done(QCoro::Task<NativeHost::Done> call) { return callHost(std::move(call)).ok(); }
    HostCaps caps() { return callHost(plugin->capabilities()).value(); }
    std::optional<CapturedFrame> frameAfter(qint64 seq)
    {
        const auto frame = callHost(plugin->latestFrame(seq));
        return frame.ok() ? frame.value() : std::nullopt;
    }

    // Waits for a JPEG picture whose centre has `colour`; its sequence number, or 0.
    qint64 waitForColour(QColor colour, int timeoutMs = 10000)
    {
        return ColourClient::waitForColour(
            [this](qint64 after) -> std::optional<std::pair<qint64, QByteArray>> {
                const std::optional<CapturedFrame> frame = frameAfter(after);
                if (!frame)
                    return std::nullopt;
                return std::pair(frame->seq, frame->data);
            },
            lastSeq, colour, timeoutMs);
    }
};

} // namespace tavro::test
