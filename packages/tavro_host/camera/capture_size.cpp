#include "camera/capture_size.h"

#include <algorithm>

namespace tavro {

namespace {
qint64 area(QSize s)
{
    return qint64(s.width()) * s.height();
}

bool larger(QSize a, QSize b)
{
    return area(a) != area(b) ? area(a) > area(b) : a.width() > b.width();
}
} // namespace

QSize chooseCaptureSize(const QList<QSize>& offered, int maxWidth)
{
    QList<QSize> sizes;
    for (QSize s : offered)
        if (s.width() > 0 && s.height() > 0)
            sizes.append(s);
    if (sizes.isEmpty())
        return {};
    const QSize largest =
        *std::max_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return larger(b, a); });
    if (maxWidth <= 0 || maxWidth > 1280)
        return largest;
    const QSize wanted = maxWidth <= 640 ? QSize(640, 480) : QSize(1280, 720);
    if (sizes.contains(wanted))
        return wanted;
    QSize best;
    for (QSize s : sizes)
        if (s.width() >= wanted.width() && s.height() >= wanted.height() &&
            (!best.isValid() || larger(best, s)))
            best = s;
    return best.isValid() ? best : largest;
}

} // namespace tavro
