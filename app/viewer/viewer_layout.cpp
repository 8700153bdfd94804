/*
 * Computes the rectangle the picture is drawn in and maps points back through it. Changes to zoom,
 * pan or mode take effect through the layout step, which limits the pan and rebuilds the
 * rectangle; norm and followMouse read the result.
 */
#include "viewer/viewer_layout.h"

#include <algorithm>

namespace tavro {

void ViewerLayout::layout(QSizeF viewport, QSize picture, double dpr)
{
    m_viewSize = viewport;
    m_dpr = dpr > 0 ? dpr : 1;
    // The viewport and dpr are already stored, and the last real picture is kept.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    m_picture = picture;
    const double vw = viewport.width(), vh = viewport.height();
    const double iw = picture.width(), ih = picture.height();
    // A 1920x1080 picture in a 960x600 viewport has ratios 0.5 and 0.56; 0.5 wins, leaving bars of
    // 30 above and below.
    const double fit = std::min(vw / iw, vh / ih);
    // With fit 0.25 and dpr 2 the zoom is 1 / (2 * 0.25) = 2. maxZoom does not limit this value.
    if (m_oneToOne && fit > 0)
        m_zoom = std::max(1.0, 1.0 / (m_dpr * fit));
    const double w = iw * fit * m_zoom, h = ih * fit * m_zoom;
    const double hx = std::max(0.0, (w - vw) / 2), hy = std::max(0.0, (h - vh) / 2);
    m_pan = QPointF(std::clamp(m_pan.x(), -hx, hx), std::clamp(m_pan.y(), -hy, hy));
    const QPointF centre(vw / 2 + m_pan.x(), vh / 2 + m_pan.y());
    m_imageRect = QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

QPointF ViewerLayout::norm(QPointF p) const
{
    const QRectF& r = m_imageRect;
    if (r.width() <= 0 || r.height() <= 0)
        return {0.5, 0.5};
    return {std::clamp((p.x() - r.left()) / r.width(), 0.0, 1.0),
            std::clamp((p.y() - r.top()) / r.height(), 0.0, 1.0)};
}

bool ViewerLayout::followMouse(QPointF p)
{
    const double vw = m_viewSize.width(), vh = m_viewSize.height();
    if (!m_oneToOne || vw <= 0 || vh <= 0)
        return false;
    const double ox = m_imageRect.width() - vw, oy = m_imageRect.height() - vh;
    if (ox <= 0 && oy <= 0)
        return false;
    const double fx = std::clamp(p.x() / vw, 0.0, 1.0) - 0.5;
    const double fy = std::clamp(p.y() / vh, 0.0, 1.0) - 0.5;
    // With 500 pixels of overhang, the mouse at the right edge gives fx 0.5 and pan -250, exactly
    // the limit in layout.
    const QPointF pan(-fx * std::max(ox, 0.0), -fy * std::max(oy, 0.0));
    if (pan == m_pan)
        return false;
    m_pan = pan;
    relayout();
    return true;
}

void ViewerLayout::toggleScale()
{
    m_oneToOne = !m_oneToOne;
    // When actual-size mode was just switched on, the layout replaces this value.
    m_zoom = 1;
    m_pan = {};
    relayout();
}

void ViewerLayout::setZoomPan(double zoom, QPointF pan)
{
    m_zoom = std::clamp(zoom, 1.0, maxZoom);
    m_pan = pan;
    relayout();
}

} // namespace tavro
