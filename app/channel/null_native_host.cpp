/*
 * Answers host calls without acting on them: arguments are ignored and no state is kept, so calls
 * may repeat or come in any order. Methods either pass on the task of a small shared coroutine or
 * co_return an empty value themselves. No body here awaits, and a QCoro task starts eagerly, so
 * the result is ready by the time the caller holds the task.
 */
#include "channel/null_native_host.h"

namespace tavro {

namespace {
QCoro::Task<NativeHost::Done> done()
{
    co_return NativeHost::Done();
}
QCoro::Task<NativeResult<std::optional<CapturedFrame>>> noFrame()
{
    // A success holding an empty optional, not an error: callers see the same answer as when no
    // newer picture exists.
    co_return std::optional<CapturedFrame>();
}
QCoro::Task<NativeResult<bool>> notApplied()
{
    // False travels as a value, so a caller must look at it, not just check for an error.
    co_return false;
}
} // namespace

QCoro::Task<NativeResult<HostCaps>> NullNativeHost::capabilities()
{
    co_return HostCaps{};
}

QCoro::Task<NativeHost::Done> NullNativeHost::requestPermission(QString)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::startCapture(int, int, int, Encoding)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::updateParams(int, int, int, Encoding)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::requestKeyframe()
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::prepareFrame()
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::stopCapture()
{
    return done();
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> NullNativeHost::latestFrame(qint64)
{
    return noFrame();
}

QCoro::Task<NativeResult<QList<CameraInfo>>> NullNativeHost::cameras()
{
    co_return QList<CameraInfo>();
}

QCoro::Task<NativeResult<std::optional<qint64>>> NullNativeHost::clipboardWatch(qint64)
{
    // None comes back at once rather than after a change, so a caller that simply repeated the
    // watch would spin.
    co_return std::optional<qint64>();
}

QCoro::Task<NativeResult<NativeHost::ClipboardRead>> NullNativeHost::clipboardRead()
{
    // No content and `tooLarge` 0, which reads as an empty clipboard, not an oversized one.
    co_return ClipboardRead{};
}

QCoro::Task<NativeHost::Done> NullNativeHost::clipboardWrite(ClipboardContent)
{
    return done();
}

QCoro::Task<NativeResult<QList<MonitorInfo>>> NullNativeHost::outputs()
{
    co_return QList<MonitorInfo>();
}

QCoro::Task<NativeHost::Done> NullNativeHost::selectOutput(std::optional<QString>)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::startCamera(int, std::optional<QString>, int, int)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::stopCamera()
{
    return done();
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> NullNativeHost::latestCameraFrame(qint64)
{
    return noFrame();
}

QCoro::Task<NativeHost::Done> NullNativeHost::pointer(PointerKind, RemoteButton, double, double)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::scroll(double, double, double, double)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::key(QString, bool)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::text(QString)
{
    return done();
}

QCoro::Task<NativeHost::Done> NullNativeHost::resetInput()
{
    return done();
}

QCoro::Task<NativeResult<QStringList>> NullNativeHost::clipboardFiles(bool)
{
    // The same empty list with or without `clear`; nothing is kept, so `restoreClipboard` has
    // nothing to put back.
    co_return QStringList();
}

QCoro::Task<NativeHost::Done> NullNativeHost::restoreClipboard()
{
    return done();
}

QCoro::Task<NativeResult<std::optional<NativeHost::WindowClass>>> NullNativeHost::focusedWindow()
{
    co_return std::optional<WindowClass>();
}

QCoro::Task<NativeResult<bool>> NullNativeHost::setKeepAwake(bool)
{
    return notApplied();
}

QCoro::Task<NativeResult<bool>> NullNativeHost::setLidClosedAwake(bool)
{
    return notApplied();
}

QCoro::Task<NativeResult<bool>> NullNativeHost::setAutoStart(bool)
{
    return notApplied();
}

} // namespace tavro
