#pragma once

#include "core/wire_constants.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace tavro {

// The binary messages that make a resting screen exact on the viewer, kind 5, big-endian:
//   kind u8 = 5, type u8, seq u32, picture width u16, picture height u16, then by type:
//   type 0 (damage): one bit per tile of the picture's grid (`tileSize` square tiles, row by row, the first
//     tile in the highest bit), exactly as many bytes as the grid needs. It goes right before the H.264
//     picture `seq` and names the tiles that picture changed.
//   type 1 (tile): x u16, y u16, w u16, h u16 of a rectangle of whole tiles (edges may end at the picture's
//     edge), then that rectangle of picture `seq` as a lossless WebP image of exactly w x h pixels.
// The size names the picture a message belongs to: a viewer whose picture has another size drops it.
struct TileRefinement {
    static constexpr quint8 kind = Wire::tileRefinementKind;
    static constexpr quint8 damageType = 0;
    static constexpr quint8 tileType = 1;
    static constexpr qsizetype headerSize = 10;
    static constexpr qsizetype rectSize = 8;
    static constexpr int tileSize = 64;
    // Nothing larger than an 8K display is ever sent; a bigger picture is refused.
    static constexpr int maxSide = 7680;
    // A lossless tile of an 8K display full of noise stays below this; more is refused unread.
    static constexpr qsizetype maxTileBytes = 48 * 1024 * 1024;

    quint8 type = damageType;
    quint32 seq = 0;
    QSize picture;
    std::vector<bool> damaged; // damage: one entry per tile of `picture`'s grid
    QRect rect;                // tile: the region of the picture, in pixels
    QByteArray webp;           // tile: the WebP file

    // The grid of tiles that covers `picture`: columns and rows.
    static QSize grid(QSize picture);
    // The rectangle of pixels of tile (`col`, `row`) in `picture`, cut at its edges.
    static QRect tileRect(QSize picture, int col, int row);

    static QByteArray encodeDamage(quint32 seq, QSize picture, const std::vector<bool>& damaged);
    static QByteArray encodeTile(quint32 seq, QSize picture, QRect rect, QByteArrayView webp);
    // None unless the message is well formed: kind 5, a known type, a picture of 1..`maxSide` each side, a
    // damage bitmap of exactly the grid's size, a tile rectangle of whole tiles inside the picture and a
    // WebP of 1..`maxTileBytes` bytes. The WebP itself is not looked at.
    static std::optional<TileRefinement> decode(QByteArrayView message);
};

} // namespace tavro
