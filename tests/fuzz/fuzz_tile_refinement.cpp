// Exact tiles from a host as the viewer reads them: the message is split in two where its first byte says,
// the first part taken as the damage of a picture and the second as a tile, both applied over a picture.

#include "core/tile_refinement.h"
#include "viewer/tile_overlay.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TileOverlay overlay;
    if (bytes.isEmpty())
        return 0;
    const qsizetype cut = qMin(qsizetype(quint8(bytes[0])), bytes.size() - 1);
    const QByteArray first = bytes.mid(1, cut);
    const QByteArray second = bytes.mid(1 + cut);
    for (const QByteArray& message : {first, second, bytes}) {
        const std::optional<TileRefinement> r = TileRefinement::decode(message);
        // Pictures as large as the wire allows take too long to fill for a fuzzer; the bounds are checked by
        // `decode` above and by the unit tests.
        if (!r || qint64(r->picture.width()) * r->picture.height() > 1024 * 1024)
            continue;
        if (r->type == TileRefinement::damageType) {
            overlay.damage(*r);
            QImage picture(r->picture, QImage::Format_RGB32);
            picture.fill(0xff204060u);
            overlay.picture(r->seq, picture);
        } else {
            QImage shown(r->picture, QImage::Format_RGB32);
            shown.fill(0xff000000u);
            overlay.picture(r->seq, shown); // the first picture of its size: every tile may be taken
            (void)overlay.refine(*r, shown);
        }
    }
    return 0;
}
