#include "host/picture_window.h"

#include <algorithm>
#include <cmath>

namespace tavro {

int PictureWindow::pictureCeiling(const Link& link) const
{
    if (!m_sized || link.leastRtt.count() <= 0)
        return plainPictures;
    // The pictures shown within one round trip, plus the one being made: what waits on the way then never
    // adds more than about a round trip and a frame interval to what the viewer sees.
    const double perRtt = std::chrono::duration<double>(link.leastRtt).count() * std::max(link.fps, 1);
    return std::max(plainPictures, int(std::ceil(perRtt)) + 1);
}

qint64 PictureWindow::linkBytes(const Link& link)
{
    if (link.throughputKbps <= 0 || link.leastRtt.count() <= 0)
        return 0;
    return qint64(link.throughputKbps * 1000.0 / 8.0 * std::chrono::duration<double>(link.leastRtt).count());
}

bool PictureWindow::admits(int pictures, qint64 bytes, const Link& link) const
{
    if (pictures < plainPictures)
        return true;
    if (!m_sized || pictures >= pictureCeiling(link))
        return false;
    return bytes < probeGain * linkBytes(link);
}

} // namespace tavro
