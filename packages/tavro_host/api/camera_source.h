#pragma once

// Where camera pictures come from: the cameras of this computer (V4L2) or, for tests, anything else that
// delivers raw pictures. The camera streamer lists and opens cameras here and pulls pictures on its own
// capture thread; it never talks to a device itself.

#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace tavro {

// One camera as the host lists it to viewers.
struct CameraDevice {
    QString id;     // unique among the listed cameras and stable while the camera stays plugged in
    QString name;   // for people
    QString facing; // "front", "back" or "external"
    // False when this computer refuses this program access to the camera (device permissions): opening it
    // then fails with `CameraOpenFailure::Permission`.
    bool permitted = true;
    bool operator==(const CameraDevice&) const = default;
};

// Layouts of the raw pictures a camera delivers.
enum class PixelFormat {
    Mjpeg, // one JPEG file per picture (also "JPEG"); `stride` is not used
    Yuyv,  // packed 4:2:2, Y0 U Y1 V; `stride` bytes per row
    Nv12,  // Y plane, then one interleaved UV plane at half height; both with `stride` bytes per row
    I420,  // Y plane (`stride`), then U and V planes at half width and height (`stride` / 2 per row)
    Bgra,  // 4 bytes per pixel, B G R A in memory; `stride` bytes per row
};

// One picture as delivered. `data` stays valid only during the call it is handed to.
struct RawPicture {
    PixelFormat format = PixelFormat::I420;
    int width = 0;
    int height = 0;
    int stride = 0;
    const uint8_t* data = nullptr;
    std::size_t size = 0; // bytes at `data`
    // For the YUV layouts: samples use the full 0..255 range (as in JPEG files) instead of video's 16..235
    // (luma) and 16..240 (chroma), which is what cameras deliver unless they say otherwise.
    bool fullRange = false;
};

// An opened camera. Created on the main thread by `CameraSource::open`; from then on `next` is called by
// the capture thread only, `interrupt` from any thread, and the destructor after the capture thread is done
// with it (it stops the device and frees everything).
class CameraStream {
public:
    virtual ~CameraStream() = default;

    enum class Result {
        Picture,     // `use` was called with one picture
        Interrupted, // `interrupt` was called: the capture thread should end
        Failed,      // the camera stopped working; `error` holds the system's description (may be empty)
    };

    // Starts the device on the first call, then waits for the next picture and hands it to `use`.
    virtual Result next(const std::function<void(const RawPicture&)>& use, QString& error) = 0;

    // Makes a `next` that waits, and every later one, return `Interrupted` soon.
    virtual void interrupt() = 0;
};

// Why a camera could not be opened.
enum class CameraOpenFailure { None, Permission, Busy, Other };

struct CameraOpenResult {
    std::unique_ptr<CameraStream> stream; // set exactly when `failure` is None
    CameraOpenFailure failure = CameraOpenFailure::None;
    QString description; // the system's description for `Other`
};

// The cameras of one kind. Main thread only.
class CameraSource {
public:
    virtual ~CameraSource() = default;

    // The capture devices, in a stable order.
    virtual QList<CameraDevice> devices() = 0;

    // Opens `device` (one of `devices()`) and prepares it to deliver pictures of a size fit for `maxWidth`
    // (see `chooseCaptureSize`). Does not wait for the first picture.
    virtual CameraOpenResult open(const CameraDevice& device, int maxWidth) = 0;
};

} // namespace tavro
