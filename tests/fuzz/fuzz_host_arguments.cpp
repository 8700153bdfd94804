// The arguments of host channel calls as the native layer takes them in: values that viewers' messages
// carry (capture sizes and rates, key names, typed text) and camera names, through the capture parameters
// and the key names. The input is a method name and the call's arguments as VariantBytes, under the names
// the channel's contract gives them (the form the fake native layer records calls in).

#include "api/capture_params.h"
#include "api/key_names.h"
#include "variant_bytes.h"

#include <QVariant>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

using namespace tavro;

namespace {
// A number under `key` as the application hands it on: any finite number, cut to an int.
int integer(const QVariantMap& args, const char* key, int fallback)
{
    bool ok = false;
    const double d = args.value(QString::fromLatin1(key)).toDouble(&ok);
    return ok && std::isfinite(d) ? int(std::clamp(d, double(INT_MIN), double(INT_MAX))) : fallback;
}

QString text(const QVariantMap& args, const char* key)
{
    return args.value(QString::fromLatin1(key)).toString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const QString method = VariantBytes::read(p, end).toString();
    const QVariantMap args = VariantBytes::read(p, end).toMap();

    const CaptureParams params = CaptureParams::from(
        integer(args, "fps", 30), integer(args, "quality", 70), integer(args, "maxWidth", 1920),
        text(args, "codec") == QLatin1String("h264"), integer(args, "maxKbps", 0));
    for (const QSize source : {QSize(1920, 1080), QSize(7680, 4320), QSize(3, 1), QSize(0, 0)})
        (void)params.outputSize(source);
    (void)params.jpegQuality();
    (void)params.h264Crf();
    (void)KeyNames::isModifier(KeyNames::keysym(text(args, "key")));
    for (const char32_t c : text(args, "text").toUcs4())
        (void)KeyNames::forCodePoint(c);
    (void)KeyNames::keysym(method);
    (void)KeyNames::keysym(text(args, "id"));
    return 0;
}
