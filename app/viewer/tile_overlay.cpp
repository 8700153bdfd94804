/*
 * Keeps the pixels of exact tiles in m_exact and lays them over each decoded picture. damage
 * stores what the next picture changed, picture uses it up to drop those tiles and redraw the
 * others, and refine decodes a new tile into m_exact and onto the shown picture. m_isExact and
 * m_changed run row by row over the grid and decide which tiles are drawn and which refinements
 * are still current.
 */
#include "viewer/tile_overlay.h"

#include <cstring>
#include <webp/decode.h>

namespace tavro {

namespace {
using Refinement = TileRefinement;

void copyRect(const QImage& from, QImage& to, QRect r)
{
    // QRect's bottom() is the last row inside the rectangle, hence the inclusive bound. Both
    // images must have 4 bytes per pixel and contain the rectangle.
    for (int y = r.top(); y <= r.bottom(); ++y)
        memcpy(to.scanLine(y) + size_t(r.x()) * 4, from.constScanLine(y) + size_t(r.x()) * 4,
               size_t(r.width()) * 4);
}
} // namespace

void TileOverlay::forget(QSize size, quint32 seq)
{
    if (size != m_size) {
        m_size = size;
        m_grid = Refinement::grid(size);
        m_exact = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    }
    const size_t tiles = size_t(m_grid.width()) * size_t(m_grid.height());
    m_isExact.assign(tiles, false);
    // Every tile counts as changed by this picture, so refinements taken from earlier ones are
    // refused.
    m_changed.assign(tiles, seq);
}

void TileOverlay::damage(const TileRefinement& damage)
{
    m_pending = damage;
}

void TileOverlay::picture(quint32 seq, QImage& picture)
{
    const QSize size = picture.size();
    // Taking the damage out here means it serves one picture at most, even when it turns out not
    // to match.
    std::optional<TileRefinement> damage = std::exchange(m_pending, std::nullopt);
    if (!damage || damage->seq != seq || damage->picture != size || size != m_size ||
        picture.format() != QImage::Format_RGB32) {
        // Without matching damage, any tile may have changed. A picture in another format leaves
        // an empty size, which makes refine refuse everything until a usable picture comes.
        forget(picture.format() == QImage::Format_RGB32 ? size : QSize(), seq);
        return;
    }
    for (size_t i = 0; i < damage->damaged.size(); ++i) {
        if (damage->damaged[i]) {
            m_isExact[i] = false;
            m_changed[i] = seq;
        }
    }
    for (int row = 0; row < m_grid.height(); ++row)
        for (int col = 0; col < m_grid.width(); ++col)
            if (m_isExact[size_t(row) * size_t(m_grid.width()) + size_t(col)])
                copyRect(m_exact, picture, Refinement::tileRect(m_size, col, row));
}

void TileOverlay::lost()
{
    // Nothing may be taken until the next picture says which tiles it changed.
    m_pending.reset();
    // The empty size sends the next picture through forget even if its damage matches, because
    // that damage says nothing of what the lost picture changed.
    m_size = QSize();
    m_grid = QSize();
    m_exact = QImage();
    m_isExact.clear();
    m_changed.clear();
}

bool TileOverlay::refine(const TileRefinement& tile, QImage& shown)
{
    if (tile.type != Refinement::tileType || m_size.isEmpty() || tile.picture != m_size ||
        shown.size() != m_size || shown.format() != QImage::Format_RGB32)
        return false;
    const QRect r = tile.rect;
    if (!QRect(QPoint(), m_size).contains(r))
        return false;
    const int t = Refinement::tileSize;
    // The rectangle may span several tiles, and one that changed later refuses the whole. The
    // signed difference survives a wrap of the numbers: changed by 7, a tile of 5 gives 2 and is
    // refused, a tile of 7 gives 0 and passes.
    for (int row = r.top() / t; row <= r.bottom() / t; ++row)
        for (int col = r.left() / t; col <= r.right() / t; ++col)
            if (qint32(m_changed[size_t(row) * size_t(m_grid.width()) + size_t(col)] - tile.seq) > 0)
                return false;
    int w = 0, h = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(tile.webp.constData());
    const size_t size = size_t(tile.webp.size());
    // The size is read from the WebP header before decoding, so a mismatch leaves m_exact
    // untouched.
    if (!WebPGetInfo(data, size, &w, &h) || w != r.width() || h != r.height())
        return false;
    // RGB32 is 0xffRRGGBB in native byte order, which is BGRA in memory on little-endian machines.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "tiles are decoded as BGRA");
    const int stride = int(m_exact.bytesPerLine());
    uint8_t* first = m_exact.bits() + size_t(r.y()) * size_t(stride) + size_t(r.x()) * 4;
    // The last row counts only to the rectangle's right edge, since a full stride there could run
    // past the image. With a stride of 7680, a 64 by 64 rectangle spans 7680 * 63 + 256 = 484096
    // bytes.
    const size_t span = size_t(stride) * size_t(r.height() - 1) + size_t(r.width()) * 4;
    const bool decoded = WebPDecodeBGRAInto(data, size, first, span, stride) != nullptr;
    // A failed decode may have written part of the rectangle: none of its tiles is kept then.
    for (int row = r.top() / t; row <= r.bottom() / t; ++row)
        for (int col = r.left() / t; col <= r.right() / t; ++col)
            m_isExact[size_t(row) * size_t(m_grid.width()) + size_t(col)] = decoded;
    if (!decoded)
        return false;
    // The host sends opaque tiles; a translucent one would not be RGB32.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<quint32*>(m_exact.scanLine(y)) + r.x();
        for (int x = 0; x < r.width(); ++x)
            line[x] |= 0xff000000u;
    }
    copyRect(m_exact, shown, r);
    return true;
}

int TileOverlay::exactTiles() const
{
    int n = 0;
    for (bool exact : m_isExact)
        n += exact;
    return n;
}

} // namespace tavro
