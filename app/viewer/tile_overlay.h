#pragma once

#include "core/tile_refinement.h"

#include <QImage>
#include <optional>
#include <vector>

namespace tavro {

// The exact tiles a viewer draws over its H.264 pictures (TileRefinement). A tile is kept from the
// refinement that brought it until a later picture's damage names it; a refinement older than the last
// change of any of its tiles, or of another picture size, is refused, so a late tile never covers newer
// pixels. A picture that came without its damage, one that was lost, and a new size forget every tile.
//
// Plain logic, used by one thread only (the viewer's decoder thread).
class TileOverlay {
public:
    // The damage of the picture that follows.
    void damage(const TileRefinement& damage);
    // The H.264 picture `seq` was decoded as `picture`: the tiles it did not change are drawn over it.
    void picture(quint32 seq, QImage& picture);
    // A picture did not decode (or was dropped): no tile is trusted any more.
    void lost();
    // A tile; true when it was taken and drawn onto `shown` (the last picture given to `picture`). Refused:
    // another size than the pictures', a tile changed after it was taken on the host, a WebP that does not
    // decode to exactly the rectangle's size.
    bool refine(const TileRefinement& tile, QImage& shown);
    // Tiles shown exactly now.
    int exactTiles() const;

private:
    void forget(QSize size, quint32 seq);

    QSize m_size; // of the pictures the tiles belong to; empty: none yet
    QSize m_grid;
    QImage m_exact;                          // the exact tiles' pixels, RGB32, `m_size`
    std::vector<bool> m_isExact;             // per tile
    std::vector<quint32> m_changed;          // per tile: the picture that last changed it
    std::optional<TileRefinement> m_pending; // damage waiting for its picture
};

} // namespace tavro
