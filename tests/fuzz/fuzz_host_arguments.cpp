// A host channel call as the native layer reads it: its argument through the typed readers, into capture
// parameters and key names, every number through the channel's number conversions; and the same value as a
// reply the application reads. Values reach the channel from viewers' messages (positions, key names, typed
// text) and from devices (camera names). The input is a method name and an argument as VariantBytes.

#include "api/capture_params.h"
#include "api/host_arguments.h"
#include "api/key_names.h"
#include "channel/host_number.h"
#include "host/native_host.h"
#include "variant_bytes.h"

#include <QVariant>
#include <cstdint>

using namespace tavro;

namespace {
void numbers(const QVariant& value)
{
    if (isHostNumber(value)) {
        (void)truncatedHostNumber(value);
        (void)truncatedHostInt(value);
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& item : value.toList())
            numbers(item);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        for (const QVariant& item : value.toMap())
            numbers(item);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const QString method = VariantBytes::read(p, end).toString();
    const QVariant argument = VariantBytes::read(p, end);

    const HostArguments args(argument);
    static const QString keys[] = {
        QStringLiteral("which"),    QStringLiteral("fps"),      QStringLiteral("quality"),
        QStringLiteral("maxWidth"), QStringLiteral("afterSeq"), QStringLiteral("id"),
        QStringLiteral("kind"),     QStringLiteral("button"),   QStringLiteral("x"),
        QStringLiteral("y"),        QStringLiteral("dx"),       QStringLiteral("dy"),
        QStringLiteral("key"),      QStringLiteral("down"),     QStringLiteral("text"),
        QStringLiteral("clear"),    QStringLiteral("on"),
    };
    for (const QString& key : keys) {
        (void)args.integer(key, 0);
        (void)args.number(key, 0.5);
        (void)args.boolean(key, false);
        (void)args.text(key);
    }
    const CaptureParams params = CaptureParams::fromArguments(args);
    for (const QSize source : {QSize(1920, 1080), QSize(7680, 4320), QSize(3, 1), QSize(0, 0)})
        (void)params.outputSize(source);
    (void)params.jpegQuality();
    (void)KeyNames::isModifier(KeyNames::keysym(args.text(QStringLiteral("key"))));
    for (const char32_t c : args.text(QStringLiteral("text")).toUcs4())
        (void)KeyNames::forCodePoint(c);
    (void)KeyNames::keysym(method);
    numbers(argument);

    (void)NativeHost::toCaps(argument);
    (void)NativeHost::toFrame(argument);
    (void)NativeHost::toCameraFrame(argument);
    (void)NativeHost::toCameras(argument);
    (void)NativeHost::toPaths(argument);
    return 0;
}
