#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace tavro {

// Where the viewer page draws the remote picture and how a point on the page maps to the remote screen.
//
// The picture is fitted into the viewport (letterboxed, centred) and then magnified by `zoom` (1 = fit) and
// moved by `pan` (the offset of its centre from the viewport's centre, in logical pixels). `pan` never lets
// an edge of a picture larger than the viewport come inside it, and is 0 on a side where the picture is not
// larger. Actual-size mode shows one picture pixel per physical display pixel, but never less than fit.
// A plain value used on the main thread; the owner asks for a new layout whenever an input changes.
class ViewerLayout {
public:
    // The layout step: the viewport's size in logical pixels, the picture's size in pixels (empty while there
    // is none: the previous imageRect stays) and the display's physical pixels per logical pixel.
    void layout(QSizeF viewport, QSize picture, double dpr);
    // The layout step again with the last viewport, picture and dpr (after zoom, pan or mode changed).
    void relayout() { layout(m_viewSize, m_picture, m_dpr); }

    // A point in viewport coordinates as fractions of the picture, each clamped to 0…1.
    QPointF norm(QPointF p) const;
    // Auto-pan in actual-size mode: the mouse at the viewport's right edge shows the picture's right edge, at
    // its centre the picture's centre. Returns true when it moved the picture.
    bool followMouse(QPointF p);
    // Flips actual-size mode; zoom back to 1 and pan to (0, 0).
    void toggleScale();
    // Sets zoom and pan (pan is clamped by the layout that follows).
    void setZoomPan(double zoom, QPointF pan);
    void setOneToOne(bool on) { m_oneToOne = on; }

    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    bool oneToOne() const { return m_oneToOne; }
    QRectF imageRect() const { return m_imageRect; }
    QSizeF viewSize() const { return m_viewSize; }
    QSize picture() const { return m_picture; }
    double dpr() const { return m_dpr; }

    static constexpr double maxZoom = 5;

private:
    double m_zoom = 1;
    QPointF m_pan;
    bool m_oneToOne = false;
    QRectF m_imageRect;
    QSizeF m_viewSize;
    QSize m_picture;
    double m_dpr = 1;
};

} // namespace tavro
