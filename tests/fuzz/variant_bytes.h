#pragma once

// A host channel value as bytes, the form in which the host channel's fuzz target takes its input and its
// seeds are written: a type byte, then the value. Every type a value can have on the channel can be made,
// numbers of each width included, so that readers meet the types the other side might build.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavro::VariantBytes {

enum Type : uint8_t {
    Null,
    Bool,
    Int,
    UInt,
    LongLong,
    ULongLong,
    Double,
    Float,
    String,
    Bytes,
    List,
    Map,
    Short,
    UShort,
    Long,
    ULong,
    TypeCount
};

// Containers deeper than this, and items beyond 255 per container, cannot be written: the channel's values
// are shallow, and a bound keeps every input cheap.
inline constexpr int maxDepth = 8;

namespace detail {
template <typename T> T take(const uint8_t*& p, const uint8_t* end)
{
    T value{};
    if (end - p < qsizetype(sizeof(T))) {
        p = end;
        return value;
    }
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return value;
}

inline QByteArray takeText(const uint8_t*& p, const uint8_t* end)
{
    const qsizetype length = std::min<qsizetype>(qFromBigEndian(take<quint16>(p, end)), end - p);
    const QByteArray bytes(reinterpret_cast<const char*>(p), length);
    p += length;
    return bytes;
}

template <typename T> void put(QByteArray& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

inline void putText(QByteArray& out, const QByteArray& bytes)
{
    const quint16 length = quint16(std::min<qsizetype>(bytes.size(), 65535));
    put(out, qToBigEndian(length));
    out.append(bytes.left(length));
}
} // namespace detail

// The value at `p`, which moves past it; what is missing at the end reads as zero or empty.
inline QVariant read(const uint8_t*& p, const uint8_t* end, int depth = 0)
{
    using namespace detail;
    if (p >= end)
        return {};
    const uint8_t type = *p++ % TypeCount;
    switch (type) {
    case Bool:
        return bool(take<uint8_t>(p, end) & 1);
    case Int:
        return take<qint32>(p, end);
    case UInt:
        return take<quint32>(p, end);
    case LongLong:
        return take<qint64>(p, end);
    case ULongLong:
        return take<quint64>(p, end);
    case Double:
        return take<double>(p, end);
    case Float:
        return take<float>(p, end);
    case String:
        return QString::fromUtf8(takeText(p, end));
    case Bytes:
        return takeText(p, end);
    case Short:
        return QVariant::fromValue(take<qint16>(p, end));
    case UShort:
        return QVariant::fromValue(take<quint16>(p, end));
    case Long:
        return QVariant::fromValue(take<long>(p, end));
    case ULong:
        return QVariant::fromValue(take<unsigned long>(p, end));
    case List: {
        const int count = take<uint8_t>(p, end);
        QVariantList list;
        for (int i = 0; i < count && p < end && depth < maxDepth; ++i)
            list.append(read(p, end, depth + 1));
        return list;
    }
    case Map: {
        const int count = take<uint8_t>(p, end);
        QVariantMap map;
        for (int i = 0; i < count && p < end && depth < maxDepth; ++i) {
            const QString key = QString::fromUtf8(takeText(p, end));
            map.insert(key, read(p, end, depth + 1));
        }
        return map;
    }
    default:
        return {};
    }
}

// The bytes that `read` turns back into `value`; a value of another type is written as null.
inline QByteArray write(const QVariant& value)
{
    using namespace detail;
    QByteArray out;
    const auto tagged = [&out](Type type) { out.append(char(type)); };
    switch (value.typeId()) {
    case QMetaType::Bool:
        tagged(Bool);
        put<uint8_t>(out, value.toBool());
        break;
    case QMetaType::Int:
        tagged(Int);
        put<qint32>(out, value.toInt());
        break;
    case QMetaType::UInt:
        tagged(UInt);
        put<quint32>(out, value.toUInt());
        break;
    case QMetaType::LongLong:
        tagged(LongLong);
        put<qint64>(out, value.toLongLong());
        break;
    case QMetaType::ULongLong:
        tagged(ULongLong);
        put<quint64>(out, value.toULongLong());
        break;
    case QMetaType::Double:
        tagged(Double);
        put<double>(out, value.toDouble());
        break;
    case QMetaType::Float:
        tagged(Float);
        put<float>(out, value.toFloat());
        break;
    case QMetaType::QString:
        tagged(String);
        putText(out, value.toString().toUtf8());
        break;
    case QMetaType::QByteArray:
        tagged(Bytes);
        putText(out, value.toByteArray());
        break;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        tagged(List);
        put<uint8_t>(out, uint8_t(std::min<qsizetype>(list.size(), 255)));
        for (const QVariant& item : list.mid(0, 255))
            out += write(item);
        break;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        tagged(Map);
        put<uint8_t>(out, uint8_t(std::min<qsizetype>(map.size(), 255)));
        int n = 0;
        for (auto it = map.cbegin(); it != map.cend() && n < 255; ++it, ++n) {
            putText(out, it.key().toUtf8());
            out += write(it.value());
        }
        break;
    }
    default:
        tagged(Null);
        break;
    }
    return out;
}

} // namespace tavro::VariantBytes
