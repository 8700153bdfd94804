#pragma once

#include "core/wire_constants.h"

#include <QByteArray>
#include <QtEndian>
#include <optional>

namespace tavro {

// The binary message that carries one piece of a file: the kind byte (Wire::fileChunkKind), the transfer id
// as 32-bit big-endian, then the data.
class FileChunk {
public:
    static constexpr qint64 headerBytes = 5;

    // Writes the kind and `id` into the first headerBytes of `header`.
    static void writeHeader(char* header, quint32 id)
    {
        header[0] = char(Wire::fileChunkKind);
        qToBigEndian<quint32>(id, header + 1);
    }

    // The transfer id of `bytes`; none when they are shorter than the header or of another kind.
    static std::optional<quint32> idOf(const QByteArray& bytes)
    {
        if (bytes.size() < headerBytes || quint8(bytes.at(0)) != Wire::fileChunkKind)
            return std::nullopt;
        return qFromBigEndian<quint32>(bytes.constData() + 1);
    }
};

} // namespace tavro
