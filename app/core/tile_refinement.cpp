/*
 * Packs and unpacks two kinds of message about a picture split into square tiles: a bitmap of
 * damaged tiles, and one WebP image with the rectangle it covers. Both encoders start from
 * header(), which also reserves the space for what follows. decode() checks the header and picture
 * size first, then branches on the type and accepts only a body that fits that picture.
 */
#include "core/tile_refinement.h"

#include <QtEndian>

namespace tavro {

namespace {
QByteArray header(quint8 type, quint32 seq, QSize picture, qsizetype rest)
{
    // The zero fill matters: encodeDamage() only sets bits and relies on the others being 0.
    QByteArray out(TileRefinement::headerSize + rest, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    p[0] = TileRefinement::kind;
    p[1] = type;
    qToBigEndian<quint32>(seq, p + 2);
    qToBigEndian<quint16>(quint16(picture.width()), p + 6);
    qToBigEndian<quint16>(quint16(picture.height()), p + 8);
    return out;
}

// Whether a span starts on a tile edge and ends on one or at the picture's edge. If tileSize were
// 64 and side 100, start 64 with length 36 passes, but length 20 fails: it ends at 84.
bool onGrid(int start, int length, int side)
{
    const int t = TileRefinement::tileSize;
    return start % t == 0 && length > 0 && start + length <= side &&
           (length % t == 0 || start + length == side);
}
} // namespace

QSize TileRefinement::grid(QSize picture)
{
    // Rounds up, so a partly filled last column or row counts as a tile.
    return {(picture.width() + tileSize - 1) / tileSize, (picture.height() + tileSize - 1) / tileSize};
}

QRect TileRefinement::tileRect(QSize picture, int col, int row)
{
    // Tiles at the right and bottom edges are cut to the picture.
    return QRect(col * tileSize, row * tileSize, tileSize, tileSize).intersected(QRect(QPoint(), picture));
}

QByteArray TileRefinement::encodeDamage(quint32 seq, QSize picture, const std::vector<bool>& damaged)
{
    QByteArray out = header(damageType, seq, picture, qsizetype((damaged.size() + 7) / 8));
    auto* bits = reinterpret_cast<uchar*>(out.data()) + headerSize;
    // Eight tiles to a byte, highest bit first: tile 10 is bit 0x20 of byte 1.
    for (size_t i = 0; i < damaged.size(); ++i)
        if (damaged[i])
            bits[i / 8] |= uchar(0x80 >> (i % 8));
    return out;
}

QByteArray TileRefinement::encodeTile(quint32 seq, QSize picture, QRect rect, QByteArrayView webp)
{
    QByteArray out = header(tileType, seq, picture, rectSize + webp.size());
    auto* p = reinterpret_cast<uchar*>(out.data()) + headerSize;
    qToBigEndian<quint16>(quint16(rect.x()), p);
    qToBigEndian<quint16>(quint16(rect.y()), p + 2);
    qToBigEndian<quint16>(quint16(rect.width()), p + 4);
    qToBigEndian<quint16>(quint16(rect.height()), p + 6);
    if (!webp.isEmpty())
        memcpy(p + rectSize, webp.data(), size_t(webp.size()));
    return out;
}

std::optional<TileRefinement> TileRefinement::decode(QByteArrayView message)
{
    if (message.size() < headerSize || quint8(message[0]) != kind)
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(message.data());
    TileRefinement r;
    r.type = p[1];
    r.seq = qFromBigEndian<quint32>(p + 2);
    r.picture = QSize(qFromBigEndian<quint16>(p + 6), qFromBigEndian<quint16>(p + 8));
    // Bounding the sides here also bounds the tile count, and so the resize below.
    if (r.picture.width() < 1 || r.picture.height() < 1 || r.picture.width() > maxSide ||
        r.picture.height() > maxSide)
        return std::nullopt;
    const QByteArrayView rest = message.sliced(headerSize);
    if (r.type == damageType) {
        const QSize g = grid(r.picture);
        const size_t tiles = size_t(g.width()) * size_t(g.height());
        // The bitmap must have exactly the length the grid needs, so the loop below stays within
        // it; 10 tiles take 2 bytes.
        if (size_t(rest.size()) != (tiles + 7) / 8)
            return std::nullopt;
        const auto* bits = reinterpret_cast<const uchar*>(rest.data());
        r.damaged.resize(tiles);
        for (size_t i = 0; i < tiles; ++i)
            r.damaged[i] = bits[i / 8] & (0x80 >> (i % 8));
        return r;
    }
    if (r.type != tileType || rest.size() <= rectSize || rest.size() - rectSize > maxTileBytes)
        return std::nullopt;
    const auto* q = reinterpret_cast<const uchar*>(rest.data());
    r.rect = QRect(qFromBigEndian<quint16>(q), qFromBigEndian<quint16>(q + 2), qFromBigEndian<quint16>(q + 4),
                   qFromBigEndian<quint16>(q + 6));
    if (!onGrid(r.rect.x(), r.rect.width(), r.picture.width()) ||
        !onGrid(r.rect.y(), r.rect.height(), r.picture.height()))
        return std::nullopt;
    // Copies the image bytes, so the result does not depend on the buffer behind the view.
    r.webp = rest.sliced(rectSize).toByteArray();
    return r;
}

} // namespace tavro
