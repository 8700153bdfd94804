#pragma once

// The host channel with no native layer behind it: every call completes at once with the neutral answer
// (default HostCaps, no frame, no cameras, monitors or clipboard files, no clipboard, focus unknown, false
// from the power and start-up settings, success for everything else), so the application logic runs and
// is tested without the native layer.

#include "channel/native_host.h"

namespace tavro {

class NullNativeHost : public NativeHost {
public:
    QCoro::Task<NativeResult<HostCaps>> capabilities() override;
    QCoro::Task<Done> requestPermission(QString which) override;
    QCoro::Task<Done> startCapture(int fps, int maxWidth, int quality, Encoding encoding = {}) override;
    QCoro::Task<Done> updateParams(int fps, int maxWidth, int quality, Encoding encoding = {}) override;
    QCoro::Task<Done> requestKeyframe() override;
    QCoro::Task<Done> prepareFrame() override;
    QCoro::Task<Done> stopCapture() override;
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestFrame(qint64 afterSeq) override;
    QCoro::Task<NativeResult<QList<CameraInfo>>> cameras() override;
    QCoro::Task<NativeResult<std::optional<qint64>>> clipboardWatch(qint64 after) override;
    QCoro::Task<NativeResult<ClipboardRead>> clipboardRead() override;
    QCoro::Task<Done> clipboardWrite(ClipboardContent content) override;
    QCoro::Task<NativeResult<QList<MonitorInfo>>> outputs() override;
    QCoro::Task<Done> selectOutput(std::optional<QString> name) override;
    QCoro::Task<Done> startCamera(int fps, std::optional<QString> id, int maxWidth, int quality) override;
    QCoro::Task<Done> stopCamera() override;
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestCameraFrame(qint64 afterSeq) override;
    QCoro::Task<Done> pointer(PointerKind kind, RemoteButton button, double x, double y) override;
    QCoro::Task<Done> scroll(double x, double y, double dx, double dy) override;
    QCoro::Task<Done> key(QString name, bool down) override;
    QCoro::Task<Done> text(QString s) override;
    QCoro::Task<Done> resetInput() override;
    QCoro::Task<NativeResult<QStringList>> clipboardFiles(bool clear = false) override;
    QCoro::Task<Done> restoreClipboard() override;
    QCoro::Task<NativeResult<std::optional<WindowClass>>> focusedWindow() override;
    QCoro::Task<NativeResult<bool>> setKeepAwake(bool on) override;
    QCoro::Task<NativeResult<bool>> setLidClosedAwake(bool on) override;
    QCoro::Task<NativeResult<bool>> setAutoStart(bool on) override;
};

} // namespace tavro
