/*
 * Sends named requests with map arguments over `m_channel` and turns the loosely typed replies
 * into typed results or a NativeError. Requests pass through `call`, which folds the three kinds
 * of reply into a value or a Platform error; `callDone` and `callBool` narrow that value for
 * commands and switches. Queries await `call`, return its error unchanged, and only then hand the
 * value to a converter such as `toFrame` or `toCaps`. The converters check types before reading,
 * and a null value gives an empty or default result instead of an error. That is also how a
 * request the host does not implement ends up, because `call` answers it with an invalid QVariant.
 */
#include "host/native_host.h"

#include "channel/host_number.h"

#include <QMetaType>

namespace tavro {

namespace {

// A reason longer than this is cut: it is shown on one row of the setup page.
constexpr qsizetype maxReasonLength = 300;

// The code stays empty because this error is found here, while reading a reply; a Platform error
// carries the code the host sent.
NativeError typeError(const QString& what)
{
    return NativeError{NativeError::Kind::Type, {}, what};
}

// Covers both an invalid variant, which is what a map lookup gives for an absent key, and a valid
// one that holds null.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Only a real bool counts. QVariant's own conversion would also accept a 1 or the string "true",
// so a reply of the wrong type could otherwise switch on a grant; here it reads as false, as an
// absent key does.
bool isTrue(const QVariantMap& m, const QString& key)
{
    const QVariant v = m.value(key);
    return v.typeId() == QMetaType::Bool && v.toBool();
}

// Mirrors a reply value as JSON so that the one camera reader of the wire protocol reads it.
Json toJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return toStd(v.toString());
    // The bytes are taken over unchanged and need not be UTF-8, so dumping the result needs an
    // error handler that does not throw.
    case QMetaType::QByteArray:
        return v.toByteArray().toStdString();
    case QMetaType::QVariantMap: {
        Json j = Json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it)
            j[toStd(it.key())] = toJson(it.value());
        return j;
    }
    case QMetaType::QVariantList: {
        Json j = Json::array();
        for (const QVariant& e : v.toList())
            j.push_back(toJson(e));
        return j;
    }
    default:
        // Tested ahead of the host numbers so that a fraction survives: 0.5 stays 0.5 instead of
        // going through the truncating reader.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return v.toDouble();
        if (isHostNumber(v))
            return truncatedHostNumber(v);
        // An invalid variant and any type not handled above end as JSON null, so the conversion
        // itself does not fail on an unexpected value.
        return nullptr;
    }
}

} // namespace

// Both parameters are taken by value: the coroutine keeps them in its own frame, so the caller's
// originals need not outlive the wait.
QCoro::Task<NativeResult<QVariant>> NativeHost::call(QString method, QVariant argument)
{
    const HostReply reply = co_await m_channel.call(std::move(method), std::move(argument));
    switch (reply.kind) {
    case HostReply::Kind::Success:
        co_return reply.value;
    // Not an error on purpose of the reply type: an invalid QVariant makes the query converters
    // give their empty result and lets `callDone` succeed, so a caller cannot tell a missing
    // method from one that returned nothing.
    case HostReply::Kind::NotImplemented:
        co_return QVariant();
    case HostReply::Kind::Error:
        break;
    }
    co_return NativeError{NativeError::Kind::Platform, reply.code, reply.message};
}

// Success means only that the host reported no error. The reply value is dropped unread, so a
// command that answers false still counts as done.
QCoro::Task<NativeHost::Done> NativeHost::callDone(QString method, QVariant argument)
{
    const auto r = co_await call(std::move(method), std::move(argument));
    if (!r)
        co_return r.error();
    co_return Done(std::monostate{});
}

namespace {
// Argument maps are built outside the coroutines: GCC 12 cannot compile QStringLiteral inside a coroutine.
QVariantMap onArg(bool on)
{
    return {{QStringLiteral("on"), on}};
}
QVariantMap afterSeqArg(qint64 afterSeq)
{
    return {{QStringLiteral("afterSeq"), afterSeq}};
}
QVariantMap clearArg(bool clear)
{
    return {{QStringLiteral("clear"), clear}};
}
} // namespace

QCoro::Task<NativeResult<bool>> NativeHost::callBool(QString method, bool on)
{
    const auto r = co_await call(std::move(method), onArg(on));
    if (!r)
        co_return r.error();
    // A reply that is not a bool, including the invalid one for an unimplemented method, gives a
    // successful false, not a Type error.
    co_return r.value().typeId() == QMetaType::Bool&& r.value().toBool();
}

QCoro::Task<NativeResult<HostCaps>> NativeHost::capabilities()
{
    const auto r = co_await call(HostMethod::capabilities);
    if (!r)
        co_return r.error();
    co_return toCaps(r.value());
}

QCoro::Task<NativeHost::Done> NativeHost::requestPermission(QString which)
{
    // No coroutine itself: the map is built here, then moved into the frame of `callDone`, whose
    // task goes straight back to the caller. The other commands below work the same way.
    return callDone(HostMethod::requestPermission, QVariantMap{{QStringLiteral("which"), which}});
}

namespace {
QVariantMap captureArgs(int fps, int maxWidth, int quality, NativeHost::Encoding encoding = {})
{
    QVariantMap args{{QStringLiteral("fps"), fps},
                     {QStringLiteral("quality"), quality},
                     {QStringLiteral("maxWidth"), maxWidth}};
    // The rate limit travels only together with the codec. A `maxKbps` set while `h264` is false
    // is not sent at all, whereas with `h264` it is sent even when it is 0.
    if (encoding.h264) {
        args.insert(QStringLiteral("codec"), QStringLiteral("h264"));
        args.insert(QStringLiteral("maxKbps"), encoding.maxKbps);
    }
    return args;
}
} // namespace

QCoro::Task<NativeHost::Done> NativeHost::startCapture(int fps, int maxWidth, int quality, Encoding encoding)
{
    return callDone(HostMethod::startCapture, captureArgs(fps, maxWidth, quality, encoding));
}

QCoro::Task<NativeHost::Done> NativeHost::updateParams(int fps, int maxWidth, int quality, Encoding encoding)
{
    return callDone(HostMethod::updateParams, captureArgs(fps, maxWidth, quality, encoding));
}

QCoro::Task<NativeHost::Done> NativeHost::requestKeyframe()
{
    return callDone(HostMethod::requestKeyframe);
}

QCoro::Task<NativeHost::Done> NativeHost::stopCapture()
{
    return callDone(HostMethod::stopCapture);
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> NativeHost::latestFrame(qint64 afterSeq)
{
    const auto r = co_await call(HostMethod::latestFrame, afterSeqArg(afterSeq));
    if (!r)
        co_return r.error();
    co_return toFrame(r.value());
}

QCoro::Task<NativeResult<QList<CameraInfo>>> NativeHost::cameras()
{
    const auto r = co_await call(HostMethod::cameras);
    if (!r)
        co_return r.error();
    co_return toCameras(r.value());
}

namespace {
QVariantMap readArg()
{
    return {{QStringLiteral("maxBytes"), qint64(ClipboardContent::maxBytes)}};
}
// The two formats differ in type as well as in key: PNG goes out as raw bytes, anything else is
// decoded from UTF-8 and goes out as a string. `toClipboardRead` does the reverse.
QVariantMap writeArg(const ClipboardContent& c)
{
    if (c.format == ClipboardContent::Format::Png)
        return {{QStringLiteral("png"), c.bytes}};
    return {{QStringLiteral("text"), QString::fromUtf8(c.bytes)}};
}
// At most one outcome is filled in: a size that was too large, or content. A reply that is not a
// map, or has nothing usable in it, leaves both at their defaults and is not reported as an error.
NativeHost::ClipboardRead toClipboardRead(const QVariant& value)
{
    NativeHost::ClipboardRead r;
    if (value.typeId() != QMetaType::QVariantMap)
        return r;
    const QVariantMap m = value.toMap();
    const QVariant png = m.value(QStringLiteral("png"));
    const QVariant text = m.value(QStringLiteral("text"));
    const QVariant tooLarge = m.value(QStringLiteral("tooLarge"));
    // The order decides when several keys are present: a reported size wins over content, and PNG
    // wins over text. An empty PNG does not block the text after it. A reported size of 0 or less
    // is raised to 1, so this branch stores a positive size.
    if (isHostNumber(tooLarge))
        r.tooLarge = std::max<qint64>(1, truncatedHostNumber(tooLarge));
    else if (png.typeId() == QMetaType::QByteArray && !png.toByteArray().isEmpty())
        r.content = ClipboardContent{ClipboardContent::Format::Png, png.toByteArray()};
    else if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        r.content = ClipboardContent{ClipboardContent::Format::Text, text.toString().toUtf8()};
    // The native layer bounds what it reads; a reply past the bound is treated as one that said so.
    if (r.content && r.content->bytes.size() > ClipboardContent::maxBytes) {
        // The size must be read before reset() discards the content. For text it counts UTF-8
        // bytes, not characters, so "é" adds two.
        r.tooLarge = r.content->bytes.size();
        r.content.reset();
    }
    return r;
}
} // namespace

QCoro::Task<NativeResult<std::optional<qint64>>> NativeHost::clipboardWatch(qint64 after)
{
    const auto r = co_await call(HostMethod::clipboardWatch, afterSeqArg(after));
    if (!r)
        co_return r.error();
    // A reply without a number is a success with an empty optional, so callers have to tell three
    // cases apart: an error, no number, and a number.
    if (!isHostNumber(r.value()))
        co_return std::optional<qint64>();
    co_return std::optional<qint64>(truncatedHostNumber(r.value()));
}

QCoro::Task<NativeResult<NativeHost::ClipboardRead>> NativeHost::clipboardRead()
{
    const auto r = co_await call(HostMethod::clipboardRead, readArg());
    if (!r)
        co_return r.error();
    co_return toClipboardRead(r.value());
}

QCoro::Task<NativeHost::Done> NativeHost::clipboardWrite(ClipboardContent content)
{
    return callDone(HostMethod::clipboardWrite, writeArg(content));
}

QCoro::Task<NativeResult<QList<MonitorInfo>>> NativeHost::outputs()
{
    const auto r = co_await call(HostMethod::outputs);
    if (!r)
        co_return r.error();
    co_return toMonitors(r.value());
}

namespace {
// Three requests share one argument: no name asks for all outputs, an empty name sends an empty
// map that names none, and any other name is passed on. Treating an empty name like a missing one
// would turn the second request into the first.
QVariantMap outputArg(const std::optional<QString>& name)
{
    if (!name)
        return {{QStringLiteral("all"), true}};
    if (name->isEmpty())
        return {};
    return {{QStringLiteral("name"), *name}};
}
} // namespace

QCoro::Task<NativeHost::Done> NativeHost::selectOutput(std::optional<QString> name)
{
    return callDone(HostMethod::selectOutput, outputArg(name));
}

QCoro::Task<NativeHost::Done> NativeHost::startCamera(int fps, std::optional<QString> id, int maxWidth,
                                                      int quality)
{
    QVariantMap args;
    // The key is present even without an id, then with a null value; it is not left out.
    args.insert(QStringLiteral("id"), id ? QVariant(*id) : QVariant());
    // Merges the capture settings into the map. Their keys are fps, quality and maxWidth, so they
    // do not overwrite the id; a camera is started without an encoding being passed.
    args.insert(captureArgs(fps, maxWidth, quality));
    return callDone(HostMethod::startCamera, args);
}

QCoro::Task<NativeHost::Done> NativeHost::stopCamera()
{
    return callDone(HostMethod::stopCamera);
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> NativeHost::latestCameraFrame(qint64 afterSeq)
{
    const auto r = co_await call(HostMethod::latestCameraFrame, afterSeqArg(afterSeq));
    if (!r)
        co_return r.error();
    co_return toCameraFrame(r.value());
}

QCoro::Task<NativeHost::Done> NativeHost::pointer(PointerKind kind, RemoteButton button, double x, double y)
{
    // The kind crosses as a name but the button as its enum number, so changing the values of
    // RemoteButton changes what the host receives.
    return callDone(HostMethod::pointer, QVariantMap{{QStringLiteral("kind"), pointerKindName(kind)},
                                                     {QStringLiteral("button"), int(button)},
                                                     {QStringLiteral("x"), x},
                                                     {QStringLiteral("y"), y}});
}

QCoro::Task<NativeHost::Done> NativeHost::scroll(double x, double y, double dx, double dy)
{
    return callDone(HostMethod::scroll, QVariantMap{{QStringLiteral("x"), x},
                                                    {QStringLiteral("y"), y},
                                                    {QStringLiteral("dx"), dx},
                                                    {QStringLiteral("dy"), dy}});
}

QCoro::Task<NativeHost::Done> NativeHost::key(QString name, bool down)
{
    return callDone(HostMethod::key,
                    QVariantMap{{QStringLiteral("key"), name}, {QStringLiteral("down"), down}});
}

QCoro::Task<NativeHost::Done> NativeHost::text(QString s)
{
    return callDone(HostMethod::text, QVariantMap{{QStringLiteral("text"), s}});
}

QCoro::Task<NativeHost::Done> NativeHost::resetInput()
{
    return callDone(HostMethod::resetInput);
}

QCoro::Task<NativeResult<QStringList>> NativeHost::clipboardFiles(bool clear)
{
    const auto r = co_await call(HostMethod::clipboardFiles, clearArg(clear));
    if (!r)
        co_return r.error();
    co_return toPaths(r.value());
}

QCoro::Task<NativeHost::Done> NativeHost::restoreClipboard()
{
    // Uses the same host method as `clipboardFiles`, told apart by the "restore" key in place of
    // "clear"; any list in the reply is ignored.
    return callDone(HostMethod::clipboardFiles, QVariantMap{{QStringLiteral("restore"), true}});
}

QCoro::Task<NativeResult<std::optional<NativeHost::WindowClass>>> NativeHost::focusedWindow()
{
    const auto r = co_await call(HostMethod::focusedWindow);
    if (!r)
        co_return r.error();
    co_return toWindowClass(r.value());
}

QCoro::Task<NativeResult<bool>> NativeHost::setKeepAwake(bool on)
{
    return callBool(HostMethod::setKeepAwake, on);
}

QCoro::Task<NativeResult<bool>> NativeHost::setLidClosedAwake(bool on)
{
    return callBool(HostMethod::setLidClosedAwake, on);
}

QCoro::Task<NativeResult<bool>> NativeHost::setAutoStart(bool on)
{
    return callBool(HostMethod::setAutoStart, on);
}

// Strict and lenient by field: a flag of the wrong type reads as false and a text of the wrong
// type is skipped, but a screen size that is present and not a number fails the whole reply.
NativeResult<HostCaps> NativeHost::toCaps(const QVariant& value)
{
    if (isNull(value))
        return HostCaps{};
    if (value.typeId() != QMetaType::QVariantMap)
        return typeError(QStringLiteral("capabilities: not a map"));
    const QVariantMap m = value.toMap();
    HostCaps c;
    c.supported = isTrue(m, QStringLiteral("supported"));
    c.canCapture = isTrue(m, QStringLiteral("captureGranted"));
    c.canInput = isTrue(m, QStringLiteral("inputGranted"));
    c.canCamera = isTrue(m, QStringLiteral("cameraGranted"));
    c.canH264 = isTrue(m, QStringLiteral("h264"));
    for (auto [key, out] : {std::pair{QStringLiteral("backend"), &c.backend},
                            {QStringLiteral("captureReason"), &c.captureReason},
                            {QStringLiteral("inputReason"), &c.inputReason}}) {
        // Words for the user from the native layer: a bounded line, or nothing.
        const QVariant v = m.value(key);
        // `out` points into `c`, so this writes the field itself although the loop variables are
        // copies. The cut applies to the backend name as well as to the reasons.
        if (v.typeId() == QMetaType::QString)
            *out = v.toString().left(maxReasonLength);
    }
    for (auto [key, out] :
         {std::pair{QStringLiteral("screenW"), &c.screenW}, {QStringLiteral("screenH"), &c.screenH}}) {
        const QVariant v = m.value(key);
        // A missing size keeps the default in `c`; only a value of the wrong type is an error,
        // such as "screenW: not a number".
        if (isNull(v))
            continue;
        if (!isHostNumber(v))
            return typeError(key + QStringLiteral(": not a number"));
        *out = truncatedHostInt(v);
    }
    return c;
}

// A null value means there is no frame to hand over, which is a success with an empty optional.
// Once there is a map, seq, w, h and data are all required, while the codec and the flags may be
// absent.
NativeResult<std::optional<CapturedFrame>> NativeHost::toFrame(const QVariant& value)
{
    if (isNull(value))
        return std::optional<CapturedFrame>();
    if (value.typeId() != QMetaType::QVariantMap)
        return typeError(QStringLiteral("frame: not a map"));
    const QVariantMap m = value.toMap();
    const QVariant seq = m.value(QStringLiteral("seq"));
    const QVariant w = m.value(QStringLiteral("w"));
    const QVariant h = m.value(QStringLiteral("h"));
    const QVariant data = m.value(QStringLiteral("data"));
    if (!isHostNumber(seq) || !isHostNumber(w) || !isHostNumber(h))
        return typeError(QStringLiteral("frame: seq, w and h must be numbers"));
    if (data.typeId() != QMetaType::QByteArray)
        return typeError(QStringLiteral("frame: data must be bytes"));
    const QVariant codec = m.value(QStringLiteral("codec"));
    // An absent or different codec reads as not H.264, and the keyframe flag is then dropped even
    // if the reply sets it.
    const bool h264 = codec.typeId() == QMetaType::QString && codec.toString() == QLatin1String("h264");
    // The values are matched to the members of CapturedFrame by position, so this list has to
    // follow the order of its declaration. The three booleans at the end would swap without a
    // compile error.
    return std::optional<CapturedFrame>(CapturedFrame{
        truncatedHostNumber(seq), truncatedHostInt(w), truncatedHostInt(h), data.toByteArray(), h264,
        h264 && isTrue(m, QStringLiteral("keyframe")), isTrue(m, QStringLiteral("outputLost"))});
}

// The error is looked for before the frame is read, because a map such as {"error": "busy"} has no
// seq, w or h and `toFrame` would report it as malformed. Here it becomes a CameraFailure with the
// reason "busy". A null error counts as none.
NativeResult<std::optional<CapturedFrame>> NativeHost::toCameraFrame(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariant error = value.toMap().value(QStringLiteral("error"));
        if (!isNull(error)) {
            // An error that is not a string is shown as compact JSON, so 5 becomes "5". The
            // replace handler matters because a strict dump throws on bytes that are not UTF-8.
            const QString reason =
                error.typeId() == QMetaType::QString
                    ? error.toString()
                    : toQString(toJson(error).dump(-1, ' ', false, Json::error_handler_t::replace));
            return NativeError{NativeError::Kind::CameraFailure, {}, reason};
        }
    }
    return toFrame(value);
}

// All or nothing: one bad element fails the whole list, and the cameras read before it are
// dropped.
NativeResult<QList<CameraInfo>> NativeHost::toCameras(const QVariant& value)
{
    if (isNull(value))
        return QList<CameraInfo>();
    if (value.typeId() != QMetaType::QVariantList)
        return typeError(QStringLiteral("cameras: not a list"));
    QList<CameraInfo> out;
    for (const QVariant& e : value.toList()) {
        if (e.typeId() != QMetaType::QVariantMap)
            return typeError(QStringLiteral("cameras: an element is not a map"));
        // Reading the JSON can throw. Catching it here turns the exception into the same kind of
        // Type error as the other malformed replies, so callers have one way to handle failure.
        try {
            out.append(CameraInfo::fromJson(toJson(e)));
        } catch (const Json::exception&) {
            return typeError(QStringLiteral("cameras: rotation is not a number"));
        }
    }
    return out;
}

NativeResult<QList<MonitorInfo>> NativeHost::toMonitors(const QVariant& value)
{
    if (isNull(value))
        return QList<MonitorInfo>();
    if (value.typeId() != QMetaType::QVariantList)
        return typeError(QStringLiteral("outputs: not a list"));
    // The same reading as a peer's list: the native layer's names and sizes go to viewers as they are.
    auto monitors = MonitorInfo::listFromJson(toJson(value));
    // The list reader can refuse the JSON too; without this check an empty result would be
    // dereferenced below.
    if (!monitors)
        return typeError(QStringLiteral("outputs: not a list"));
    return *monitors;
}

NativeResult<QStringList> NativeHost::toPaths(const QVariant& value)
{
    if (isNull(value))
        return QStringList();
    // A QStringList is a type of its own in QVariant, so it has to be accepted by name; toList()
    // then reads both kinds alike.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return typeError(QStringLiteral("clipboardFiles: not a list"));
    QStringList out;
    // Each element gives exactly one entry, in order, so the count matches the reply. A number 7
    // becomes "7", and a map, which has no string conversion, becomes its JSON text.
    for (const QVariant& e : value.toList()) {
        if (e.typeId() == QMetaType::QString)
            out.append(e.toString());
        else if (e.canConvert<QString>())
            out.append(e.toString());
        else
            out.append(toQString(toJson(e).dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
    return out;
}

NativeResult<std::optional<NativeHost::WindowClass>> NativeHost::toWindowClass(const QVariant& value)
{
    if (isNull(value))
        return std::optional<WindowClass>();
    if (value.typeId() != QMetaType::QVariantMap)
        return typeError(QStringLiteral("focusedWindow: not a map"));
    const QVariantMap map = value.toMap();
    const QVariant instance = map.value(QStringLiteral("instance"));
    const QVariant className = map.value(QStringLiteral("class"));
    // Both names must be strings, though they may be empty. A map with only one of them is an
    // error, unlike a null reply, which means there is no window to name.
    if (instance.typeId() != QMetaType::QString || className.typeId() != QMetaType::QString)
        return typeError(QStringLiteral("focusedWindow: no class"));
    return std::optional<WindowClass>(WindowClass{instance.toString(), className.toString()});
}

} // namespace tavro
