// The video codecs on their own, one core, 1920x1080: what each picture costs in bytes and CPU with the
// host's JPEG path (TurboJPEG, Balanced quality) and with H.264 (x264 to encode, libavcodec to decode), on
// the end-to-end benchmark's animation (as captured at 30 fps from its 60 fps repaints) and on desktop work
// (a terminal-sized window gaining lines). Quality is reported as luma SSIM against the painted source.

#include "api/capture_params.h"
#include "core/quality_preset.h"
#include "cpu_time.h"
#include "encode/h264_encoder.h"
#include "encode/jpeg_encoder.h"
#include "encode/picture_scaler.h"
#include "picture_quality.h"
#include "repainting_window.h"
#include "terminal_work.h"
#include "viewer/h264_decoder.h"
#include "viewer/jpeg_decoder.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavro;

using tavro::test::threadCpuSeconds;

namespace {

const QSize screen(1920, 1080);
// The quality ceiling the H.264 figures are measured at, the one proposed for the Balanced preset: its SSIM
// stays above JPEG's at Balanced on both materials, and text stays crisp.
constexpr int crf = 30;
// The weak link of the rate-limited figures: 10 Mbit/s, each picture held to one 1/30 s interval of it.
constexpr int weakLinkKbps = 10000;
constexpr int fps = 30;

void print(const QByteArray& name, double value, const char* unit)
{
    std::printf("bench: %s = %.4g %s\n", name.constData(), value, unit);
}

void printRatio(const QByteArray& name, double value, const char* unit, const QByteArray& ref,
                double refValue)
{
    std::printf("bench: %s = %.4g %s (ref %s = %.4g %s, ratio %.4g)\n", name.constData(), value, unit,
                ref.constData(), refValue, unit, refValue > 0 ? value / refValue : 0);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
    return values[values.size() / 2];
}

struct Material {
    QByteArray name;
    std::vector<QImage> pictures;
};

// The animation as the end-to-end benchmark paints it (with its frame-counter marker), every second repaint.
Material animation(const bench::RepaintingWindow& window, int count)
{
    Material m{"animation", {}};
    for (int i = 0; i < count; ++i) {
        const int n = 2 * i;
        QImage picture = window.frame(n);
        QPainter p(&picture);
        constexpr int bits = bench::RepaintingWindow::markerBits,
                      block = bench::RepaintingWindow::markerBlock;
        const int value = n % (1 << bits);
        for (int b = 0; b < 2 * bits; ++b) {
            const bool one = b < bits ? (value >> b) & 1 : !((value >> (b - bits)) & 1);
            p.fillRect(b * block, 0, block, block, one ? Qt::white : Qt::black);
        }
        p.end();
        m.pictures.push_back(std::move(picture));
    }
    return m;
}

Material desktopWork(const bench::RepaintingWindow& window, int count)
{
    Material m{"desktop_work", {}};
    bench::TerminalWork work(window.frame(0), QRect(300, 200, 800, 540));
    for (int i = 0; i < count; ++i)
        m.pictures.push_back(work.next());
    return m;
}

struct Figures {
    double bytes = 0;    // mean per picture, keyframes left out
    double encodeMs = 0; // median per picture, keyframes left out
    double decodeMs = 0;
    double ssim = 0;
    double keyframeBytes = 0; // a keyframe forced mid-stream
    double keyframeEncodeMs = 0;
    double firstEncodeMs = 0; // the first picture: opening the encoder and a keyframe
    double largestBytes = 0;  // of any picture but the first (the forced keyframe included)
};

// SSIM is measured on every `ssimEvery`-th picture: it takes longer than the codecs.
constexpr int ssimEvery = 10;

Figures measureJpeg(const Material& m, int quality)
{
    JpegEncoder encoder;
    Figures f;
    std::vector<double> encode, decode;
    double ssimSum = 0;
    int ssimCount = 0;
    for (size_t i = 0; i < m.pictures.size(); ++i) {
        const QImage& picture = m.pictures[i];
        const double t0 = threadCpuSeconds();
        const QByteArray jpeg = encoder.encode(picture.constBits(), picture.width(), picture.height(),
                                               int(picture.bytesPerLine()), quality);
        const double t1 = threadCpuSeconds();
        const QImage decoded = JpegDecoder::decodeJpeg(jpeg);
        const double t2 = threadCpuSeconds();
        encode.push_back((t1 - t0) * 1e3);
        decode.push_back((t2 - t1) * 1e3);
        f.bytes += double(jpeg.size());
        if (i % ssimEvery == ssimEvery / 2) {
            ssimSum += bench::ssim(picture, decoded);
            ++ssimCount;
        }
    }
    f.bytes /= double(m.pictures.size());
    f.encodeMs = median(encode);
    f.decodeMs = median(decode);
    f.ssim = ssimSum / std::max(ssimCount, 1);
    return f;
}

Figures measureH264(const Material& m, const H264Encoder::Params& params)
{
    H264Encoder encoder;
    encoder.configure(params);
    H264Decoder decoder;
    Figures f;
    std::vector<double> encode, decode;
    double ssimSum = 0;
    int ssimCount = 0, predicted = 0;
    for (size_t i = 0; i < m.pictures.size(); ++i) {
        const QImage& picture = m.pictures[i];
        const double t0 = threadCpuSeconds();
        const bool forced = i == m.pictures.size() / 2;
        const auto frame = encoder.encode(picture.constBits(), picture.width(), picture.height(),
                                          int(picture.bytesPerLine()), forced);
        const double t1 = threadCpuSeconds();
        if (!frame) {
            std::fprintf(stderr, "bench_codec: picture %zu of %s did not encode\n", i, m.name.constData());
            return {};
        }
        const auto decoded = decoder.decode(frame->bytes);
        const double t2 = threadCpuSeconds();
        if (!decoded.ok()) {
            std::fprintf(stderr, "bench_codec: picture %zu of %s did not decode\n", i, m.name.constData());
            return {};
        }
        if (i > 0)
            f.largestBytes = std::max(f.largestBytes, double(frame->bytes.size()));
        if (i == 0) {
            f.firstEncodeMs = (t1 - t0) * 1e3;
        } else if (forced) {
            f.keyframeBytes = double(frame->bytes.size());
            f.keyframeEncodeMs = (t1 - t0) * 1e3;
        } else {
            encode.push_back((t1 - t0) * 1e3);
            decode.push_back((t2 - t1) * 1e3);
            f.bytes += double(frame->bytes.size());
            ++predicted;
        }
        if (i % ssimEvery == ssimEvery / 2) {
            ssimSum += bench::ssim(picture, decoded.picture);
            ++ssimCount;
        }
    }
    f.bytes /= std::max(predicted, 1);
    f.encodeMs = median(encode);
    f.decodeMs = median(decode);
    f.ssim = ssimSum / std::max(ssimCount, 1);
    return f;
}

void report(const Material& m, int jpegQuality)
{
    H264Encoder::Params params;
    params.fps = fps;
    params.crf = crf;
    params.maxKbps = 400000; // no limit that matters: the figures of the quality ceiling
    const Figures jpeg = measureJpeg(m, jpegQuality);
    const Figures h264 = measureH264(m, params);
    H264Encoder::Params refresh = params;
    refresh.intraRefresh = true;
    const Figures refreshed = measureH264(m, refresh);
    H264Encoder::Params weak = params;
    weak.maxKbps = weakLinkKbps;
    const Figures limited = measureH264(m, weak);

    const QByteArray p = "codec_" + m.name + "_";
    print(p + "jpeg_bytes_per_frame", jpeg.bytes, "B");
    printRatio(p + "h264_bytes_per_frame", h264.bytes, "B", p + "jpeg_bytes_per_frame", jpeg.bytes);
    print(p + "jpeg_encode_ms", jpeg.encodeMs, "ms");
    printRatio(p + "h264_encode_ms", h264.encodeMs, "ms", p + "jpeg_encode_ms", jpeg.encodeMs);
    print(p + "jpeg_decode_ms", jpeg.decodeMs, "ms");
    printRatio(p + "h264_decode_ms", h264.decodeMs, "ms", p + "jpeg_decode_ms", jpeg.decodeMs);
    print(p + "jpeg_quality", jpeg.ssim, "SSIM");
    printRatio(p + "h264_quality", h264.ssim, "SSIM", p + "jpeg_quality", jpeg.ssim);
    printRatio(p + "h264_keyframe_bytes", h264.keyframeBytes, "B", p + "jpeg_bytes_per_frame", jpeg.bytes);
    printRatio(p + "h264_keyframe_encode_ms", h264.keyframeEncodeMs, "ms", p + "jpeg_encode_ms",
               jpeg.encodeMs);
    printRatio(p + "h264_first_picture_encode_ms", h264.firstEncodeMs, "ms", p + "jpeg_encode_ms",
               jpeg.encodeMs);
    printRatio(p + "h264_intra_refresh_bytes_per_frame", refreshed.bytes, "B", p + "h264_bytes_per_frame",
               h264.bytes);
    printRatio(p + "h264_intra_refresh_quality", refreshed.ssim, "SSIM", p + "jpeg_quality", jpeg.ssim);
    const double budget = weakLinkKbps * 1000.0 / 8 / fps;
    printRatio(p + "h264_10mbit_largest_bytes", limited.largestBytes, "B", "budget_per_frame", budget);
    printRatio(p + "h264_10mbit_keyframe_bytes", limited.keyframeBytes, "B", "budget_per_frame", budget);
    printRatio(p + "h264_10mbit_quality", limited.ssim, "SSIM", p + "jpeg_quality", jpeg.ssim);
    std::fflush(stdout);
}

// Each preset as the capture makes its pictures: scaled to the preset's width with the capture's scaler, at
// the preset's quality ceiling and no rate limit that matters. A smaller preset must never cost more bytes
// than a larger one.
void reportPresets(const Material& m)
{
    const QualityPreset presets[] = {QualityPreset::Smooth, QualityPreset::Balanced, QualityPreset::Sharp};
    std::vector<std::pair<QByteArray, double>> sizes;
    for (const QualityPreset preset : presets) {
        const QualityParams q = Quality::params(preset);
        const CaptureParams capture = CaptureParams::from(q.fps, q.quality, q.maxWidth, true);
        const QSize out = capture.outputSize(screen);
        PictureScaler scaler;
        Material scaled{m.name, {}};
        for (const QImage& picture : m.pictures) {
            const auto s =
                scaler.scale(picture.constBits(), int(picture.bytesPerLine()), picture.size(), out);
            scaled.pictures.push_back(
                QImage(s.pixels, out.width(), out.height(), s.stride, QImage::Format_RGB32).copy());
        }
        H264Encoder::Params params;
        params.fps = capture.fps;
        params.crf = capture.h264Crf();
        params.maxKbps = 400000;
        const Figures f = measureH264(scaled, params);
        const QByteArray name = "codec_" + m.name + "_preset_" + Quality::name(preset).toLatin1();
        print(name + "_width", out.width(), "px");
        print(name + "_quality", f.ssim, "SSIM");
        if (!sizes.empty())
            printRatio(sizes.back().first + "_bytes_per_frame", sizes.back().second, "B",
                       name + "_bytes_per_frame", f.bytes);
        sizes.emplace_back(name, f.bytes);
    }
    print(sizes.back().first + "_bytes_per_frame", sizes.back().second, "B");
    std::fflush(stdout);
}

} // namespace

int main()
{
    // Only the window's pictures are used; it is never shown.
    const bench::RepaintingWindow window(QByteArray(), screen);
    const int quality = Quality::params(QualityPreset::Balanced).quality;
    std::printf("bench_codec: %dx%d, JPEG quality %d (Balanced) against H.264 CRF %d, one core\n",
                screen.width(), screen.height(), quality, crf);
    // 8 s of the animation captured at 30 fps; 10 s of desktop work at 10 changes a second.
    const Material moving = animation(window, 240);
    report(moving, quality);
    reportPresets(moving);
    report(desktopWork(window, 100), quality);
    return 0;
}
