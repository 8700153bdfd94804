#pragma once

#include <QRectF>

class QPainter;

namespace tavro {

// Draws the product logo into the largest square centred in `area`: a dark rounded square with an indigo
// glow and a faint rim, a gradient bar from top left to bottom right passing over a white bar from bottom
// left to top right, and two green signal arcs at the white bar's upper end. Depends only on the size.
class LogoPainter {
public:
    static void paint(QPainter& painter, const QRectF& area);

    // The square the logo occupies in `area`.
    static QRectF square(const QRectF& area);
};

} // namespace tavro
