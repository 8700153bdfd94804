/*
 * Draws named line icons from a table that maps each name to a function issuing QPainter calls.
 * IconPainter::paint() looks up the name, maps a 24 by 24 grid onto a centred square of the target
 * area, sets a round-ended pen and no brush, and runs the function. The drawing functions
 * therefore work in grid units and rely on that pen and brush; solid shapes go through filled(),
 * which borrows the pen's colour. The table is built on first use and shared by names() and
 * paint().
 */
#include "ui/shared/icon_painter.h"

#include "core/device_os.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace tavro {

namespace {
// Both constants are in icon units, because the pen is scaled along with the shapes: in a square
// of 48 the factor is 48 / 24 = 2 and the stroke becomes 4 wide.
constexpr qreal grid = 24;
// Half of the stroke, 1 unit, lies outside the coordinates given, so shapes have to stay between 1
// and 23 to remain inside the square.
constexpr qreal stroke = 2;

using Draw = std::function<void(QPainter&)>;

void circle(QPainter& p, qreal x, qreal y, qreal r)
{
    // The radius runs to the middle of the stroke: a circle of radius 9 around 12 covers 2 to 22.
    p.drawEllipse(QPointF(x, y), r, r);
}

void line(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2)
{
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Draws what `draw` paints filled with the stroke's colour, and without an outline when `outline` is false.
void filled(QPainter& p, bool outline, const std::function<void()>& draw)
{
    p.save();
    // The colour has to be read before the pen is replaced, since a NoPen pen no longer carries
    // it.
    p.setBrush(p.pen().color());
    if (!outline)
        p.setPen(Qt::NoPen);
    draw();
    // Brings back the outline pen and the empty brush, so that what is drawn next is a line again.
    p.restore();
}

void filledCircle(QPainter& p, qreal x, qreal y, qreal r)
{
    // Without an outline the disc is exactly as large as `r` says; a stroke would add 1 unit all
    // round and double a dot of radius 1.
    filled(p, false, [&] { p.drawEllipse(QPointF(x, y), r, r); });
}

void polyline(QPainter& p, std::initializer_list<QPointF> points)
{
    // The line stays open: the last point is not joined to the first.
    p.drawPolyline(points.begin(), int(points.size()));
}

// A closed outline through the points.
void polygon(QPainter& p, std::initializer_list<QPointF> points)
{
    // drawPolygon() adds the closing edge itself, so callers do not repeat the first point. It
    // also fills with the current brush, which filled() makes use of.
    p.drawPolygon(points.begin(), int(points.size()));
}

// Counter-clockwise degrees as QPainterPath counts them (0 = 3 o'clock).
void arc(QPainter& p, qreal cx, qreal cy, qreal r, qreal startDegrees, qreal spanDegrees)
{
    // QPainterPath describes an arc by the box around its whole circle, not by centre and radius.
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    QPainterPath path;
    // Without this move, arcTo() would first draw a line from the path's origin to the start of
    // the arc.
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, spanDegrees);
    p.drawPath(path);
}

// The mouse pointer's arrow.
void pointerArrow(QPainter& p)
{
    polygon(p, {{5.5, 3}, {5.5, 18.5}, {9.6, 14.6}, {12.4, 20.6}, {15, 19.4}, {12.2, 13.5}, {17.8, 13.2}});
}

// A video camera: its body and lens.
void videocam(QPainter& p)
{
    p.drawRoundedRect(QRectF(2.5, 6, 13, 12), 2.5, 2.5);
    // The lens starts and ends at x = 15.5, the body's right edge (2.5 + 13), which closes its
    // open side.
    polyline(p, {{15.5, 10.3}, {21.5, 7}, {21.5, 17}, {15.5, 13.7}});
}

// A desktop monitor on its stand, its corners rounded by `radius`.
void monitor(QPainter& p, qreal radius)
{
    p.drawRoundedRect(QRectF(2.5, 3.5, 19, 13.5), radius, radius);
    // The stand begins on the screen's lower edge, 3.5 + 13.5 = 17.
    line(p, 12, 17, 12, 20.5);
    line(p, 7.5, 20.5, 16.5, 20.5);
}

const std::map<QString, Draw>& drawings()
{
    // A function may leave the pen changed, because paint() restores the painter after it. A name
    // that is already in the map would add no second entry.
    static const std::map<QString, Draw> table{
        {QStringLiteral("radar"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             circle(p, 12, 12, 4.5);
             // The hand ends on the outer circle: 6.4 across and 6.4 up is a length of about 9.
             line(p, 12, 12, 18.4, 5.6);
             filledCircle(p, 12, 12, 1.6);
         }},
        {QStringLiteral("tune"),
         [](QPainter& p) {
             // The track is split around the knob, because the knob is not filled and would let
             // the line show: 9 - 2 = 7 and 9 + 2 = 11. The other two rows follow the same sum.
             line(p, 3, 6, 7, 6);
             line(p, 11, 6, 21, 6);
             circle(p, 9, 6, 2);
             line(p, 3, 12, 13, 12);
             line(p, 17, 12, 21, 12);
             circle(p, 15, 12, 2);
             line(p, 3, 18, 5, 18);
             line(p, 9, 18, 21, 18);
             circle(p, 7, 18, 2);
         }},
        {QStringLiteral("badge"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(3, 6, 18, 14), 2.5, 2.5);
             // Open at the bottom, where the card's upper edge at y = 6 completes the clip.
             polyline(p, {{10, 6}, {10, 3.5}, {14, 3.5}, {14, 6}});
             circle(p, 8.5, 12.5, 2);
             line(p, 6, 17, 11, 17);
             line(p, 14, 11.5, 18, 11.5);
             line(p, 14, 15, 17, 15);
         }},
        {QStringLiteral("cast"),
         [](QPainter& p) {
             QPainterPath screen;
             // The frame runs clockwise from the left side to the lower edge and stays open at the
             // lower left. The larger wave spans (11, 19) to (3, 11), which leaves 2.5 units to
             // each end of the frame.
             screen.moveTo(3, 8.5);
             screen.lineTo(3, 7);
             // A negative span turns clockwise: from 180 degrees by -90 the corner goes from (3,
             // 7) to (5, 5).
             screen.arcTo(QRectF(3, 5, 4, 4), 180, -90);
             screen.lineTo(19, 5);
             screen.arcTo(QRectF(17, 5, 4, 4), 90, -90);
             screen.lineTo(21, 17);
             screen.arcTo(QRectF(17, 15, 4, 4), 0, -90);
             screen.lineTo(13.5, 19);
             p.drawPath(screen);
             arc(p, 3, 19, 4, 0, 90);
             arc(p, 3, 19, 8, 0, 90);
             filledCircle(p, 3.6, 18.4, 1.4);
         }},
        {QStringLiteral("check_circle"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             polyline(p, {{8, 12.4}, {10.9, 15.2}, {16.2, 9.4}});
         }},
        {QStringLiteral("circle"), [](QPainter& p) { circle(p, 12, 12, 9); }},
        {QStringLiteral("edit"),
         [](QPainter& p) {
             polygon(p, {{4, 20}, {4.6, 16}, {15.5, 5.1}, {18.9, 8.5}, {8, 19.4}});
             // Parallel to the pencil's upper end, which also runs 3.4 across and 3.4 down.
             line(p, 13.3, 7.3, 16.7, 10.7);
         }},
        {QStringLiteral("refresh"),
         [](QPainter& p) {
             // Runs from 60 to 350 degrees and leaves 70 degrees open at the right. It ends near
             // (19.4, 13.3), next to the arrow head's corner at (19.9, 12.4).
             arc(p, 12, 12, 7.5, 60, 290);
             QPainterPath head;
             head.moveTo(20.6, 7.2);
             head.lineTo(19.9, 12.4);
             head.lineTo(15.2, 10.2);
             p.drawPath(head);
         }},
        // ---- the viewer: control bar, overlay and connect sheet ----
        {QStringLiteral("arrow_back"),
         [](QPainter& p) {
             line(p, 19.5, 12, 5, 12);
             polyline(p, {{11, 6}, {5, 12}, {11, 18}});
         }},
        {QStringLiteral("chevron_up"),
         [](QPainter& p) {
             polyline(p, {{6, 15}, {12, 9}, {18, 15}});
         }},
        {QStringLiteral("chevron_down"),
         [](QPainter& p) {
             polyline(p, {{6, 9}, {12, 15}, {18, 9}});
         }},
        {QStringLiteral("more_vert"), // the overflow menu: three dots in a column
         [](QPainter& p) {
             filledCircle(p, 12, 5.5, 1.8);
             filledCircle(p, 12, 12, 1.8);
             filledCircle(p, 12, 18.5, 1.8);
         }},
        {QStringLiteral("crop_free"),
         [](QPainter& p) {
             // The four corners mirror each other around 12, so coordinates come in pairs that add
             // up to 24, such as 3.5 and 20.5. A change to one corner has to be made in the
             // others.
             polyline(p, {{3.5, 8.5}, {3.5, 3.5}, {8.5, 3.5}});
             polyline(p, {{15.5, 3.5}, {20.5, 3.5}, {20.5, 8.5}});
             polyline(p, {{20.5, 15.5}, {20.5, 20.5}, {15.5, 20.5}});
             polyline(p, {{8.5, 20.5}, {3.5, 20.5}, {3.5, 15.5}});
             filledCircle(p, 12, 12, 1.5);
         }},
        {QStringLiteral("fit_screen"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 2.5, 2.5);
             polyline(p, {{6.5, 10.5}, {6.5, 8.5}, {8.5, 8.5}});
             polyline(p, {{15.5, 8.5}, {17.5, 8.5}, {17.5, 10.5}});
             polyline(p, {{17.5, 13.5}, {17.5, 15.5}, {15.5, 15.5}});
             polyline(p, {{8.5, 15.5}, {6.5, 15.5}, {6.5, 13.5}});
         }},
        {QStringLiteral("hq"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(2.5, 5, 19, 14), 3, 3);
             // The letters get a thinner pen, copied from the current one to keep its colour and
             // round ends. The frame is drawn before the change and keeps the full stroke.
             QPen thin = p.pen();
             thin.setWidthF(1.7);
             p.setPen(thin);
             line(p, 6.8, 9, 6.8, 15);
             line(p, 10.4, 9, 10.4, 15);
             line(p, 6.8, 12, 10.4, 12);
             // The vertical radius of 3 around y = 12 gives the same height as the H, 9 to 15.
             p.drawEllipse(QPointF(15.4, 12), 2.3, 3);
             line(p, 16.3, 13.9, 18, 15.6);
         }},
        {QStringLiteral("keyboard"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(2, 5.5, 20, 13), 2.5, 2.5);
             // Five keys above four, the lower ones set halfway between the upper ones; both rows
             // are symmetric around x = 12. The spacing of about 3.1 leaves roughly 1.1 between
             // dots 2 wide.
             for (qreal x : {5.75, 8.88, 12.0, 15.12, 18.25})
                 filledCircle(p, x, 9.5, 1);
             for (qreal x : {7.3, 10.45, 13.55, 16.7})
                 filledCircle(p, x, 12.5, 1);
             line(p, 8.5, 15.5, 15.5, 15.5);
         }},
        {QStringLiteral("download"),
         [](QPainter& p) {
             line(p, 12, 3.5, 12, 14.5);
             polyline(p, {{7, 9.5}, {12, 14.5}, {17, 9.5}});
             polyline(p, {{4, 15.5}, {4, 20}, {20, 20}, {20, 15.5}});
         }},
        {QStringLiteral("upload"),
         [](QPainter& p) {
             // The same shaft and tray as in the download icon; only the arrow head moves to the
             // other end.
             line(p, 12, 14.5, 12, 3.5);
             polyline(p, {{7, 8.5}, {12, 3.5}, {17, 8.5}});
             polyline(p, {{4, 15.5}, {4, 20}, {20, 20}, {20, 15.5}});
         }},
        {QStringLiteral("mouse"),
         [](QPainter& p) {
             // The corner radius is half of the width of 12, which makes both ends half circles.
             p.drawRoundedRect(QRectF(6, 3, 12, 18), 6, 6);
             line(p, 12, 6.5, 12, 9.5);
         }},
        {QStringLiteral("touch"),
         [](QPainter& p) {
             QPainterPath hand;
             // Three fingers, each 3 units wide, then the palm and thumb back to the first finger.
             // Each moveTo() starts a separate piece a little above the end of the previous line,
             // so the strokes overlap and leave no gap.
             hand.moveTo(9, 14);
             hand.lineTo(9, 5.5);
             hand.arcTo(QRectF(9, 4, 3, 3), 180, -180);
             hand.lineTo(12, 11.5);
             hand.moveTo(12, 10.5);
             hand.arcTo(QRectF(12, 9, 3, 3), 180, -180);
             hand.lineTo(15, 12);
             hand.moveTo(15, 11.5);
             hand.arcTo(QRectF(15, 10, 3, 3), 180, -180);
             hand.lineTo(18, 15.5);
             hand.cubicTo(18, 18.8, 15.8, 21, 12.5, 21);
             hand.lineTo(11.5, 21);
             hand.cubicTo(9.6, 21, 8.3, 20.1, 7.3, 18.7);
             hand.lineTo(5, 15.3);
             hand.cubicTo(4.4, 14.4, 5.6, 13.2, 6.6, 13.9);
             hand.lineTo(9, 15.8);
             p.drawPath(hand);
             // Runs clockwise over the top from 200 to -20 degrees, 110 degrees to either side of
             // the fingertip's vertical.
             arc(p, 10.5, 5.5, 3.8, 200, -220);
         }},
        {QStringLiteral("pointer"), [](QPainter& p) { pointerArrow(p); }},
        {QStringLiteral("pointer_off"),
         [](QPainter& p) {
             pointerArrow(p);
             line(p, 3, 3.5, 20.5, 21);
         }},
        {QStringLiteral("fullscreen"),
         [](QPainter& p) {
             polyline(p, {{3.5, 9}, {3.5, 3.5}, {9, 3.5}});
             polyline(p, {{15, 3.5}, {20.5, 3.5}, {20.5, 9}});
             polyline(p, {{20.5, 15}, {20.5, 20.5}, {15, 20.5}});
             polyline(p, {{9, 20.5}, {3.5, 20.5}, {3.5, 15}});
             line(p, 4, 4, 9, 9);
             line(p, 20, 4, 15, 9);
             line(p, 20, 20, 15, 15);
             line(p, 4, 20, 9, 15);
         }},
        {QStringLiteral("fullscreen_exit"),
         [](QPainter& p) {
             // The end points are those of the fullscreen brackets; only the middle point of each
             // moves, from the outer corner to the inner one.
             polyline(p, {{3.5, 9}, {9, 9}, {9, 3.5}});
             polyline(p, {{15, 3.5}, {15, 9}, {20.5, 9}});
             polyline(p, {{20.5, 15}, {15, 15}, {15, 20.5}});
             polyline(p, {{9, 20.5}, {9, 15}, {3.5, 15}});
         }},
        {QStringLiteral("power"),
         [](QPainter& p) {
             // Runs from 125 to 415 degrees, which is 55, so the 70 degrees left open are centred
             // on the top, where the bar passes through.
             arc(p, 12, 13, 7.5, 125, 290);
             line(p, 12, 3, 12, 11.5);
         }},
        {QStringLiteral("screen_share"),
         [](QPainter& p) {
             monitor(p, 2.5);
             QPainterPath share;
             share.moveTo(8.5, 13);
             // The control point lies straight above the start and level with the end, so the
             // curve leaves upwards and arrives horizontally at the arrow's tip.
             share.quadTo(8.5, 9.5, 15, 9.5);
             p.drawPath(share);
             polyline(p, {{12.5, 7}, {15, 9.5}, {12.5, 12}});
         }},
        {QStringLiteral("videocam"), [](QPainter& p) { videocam(p); }},
        {QStringLiteral("error"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             // With its round end the bar reaches 13.8 and the dot starts at 15.05, which keeps
             // the two apart.
             line(p, 12, 7.5, 12, 12.8);
             filledCircle(p, 12, 16.3, 1.25);
         }},
        // ---- the camera page ----
        {QStringLiteral("videocam_off"),
         [](QPainter& p) {
             videocam(p);
             line(p, 2.5, 2.5, 21.5, 21.5);
         }},
        {QStringLiteral("photo_camera"),
         [](QPainter& p) {
             QPainterPath body;
             body.moveTo(2.5, 8.5);
             body.arcTo(QRectF(2.5, 6.5, 4, 4), 180, -90);
             body.lineTo(7.5, 6.5);
             body.lineTo(9, 4);
             body.lineTo(15, 4);
             body.lineTo(16.5, 6.5);
             body.lineTo(19.5, 6.5);
             body.arcTo(QRectF(17.5, 6.5, 4, 4), 90, -90);
             body.lineTo(21.5, 17.5);
             body.arcTo(QRectF(17.5, 15.5, 4, 4), 0, -90);
             body.lineTo(4.5, 19.5);
             body.arcTo(QRectF(2.5, 15.5, 4, 4), 270, -90);
             // Draws the left side, from (2.5, 17.5) back up to the start at (2.5, 8.5).
             body.closeSubpath();
             p.drawPath(body);
             circle(p, 12, 12.5, 3.8);
         }},
        {QStringLiteral("camera_front"), // a phone's front camera: a person on a screen
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(6, 2.5, 12, 19), 2.5, 2.5);
             filledCircle(p, 12, 5.3, 0.9);
             circle(p, 12, 11, 2.2);
             QPainterPath shoulders;
             shoulders.moveTo(8.3, 18);
             // The two curves are mirror images around x = 12 and are both level where they meet,
             // so the shoulders show no kink.
             shoulders.cubicTo(8.6, 15.4, 10, 14.6, 12, 14.6);
             shoulders.cubicTo(14, 14.6, 15.4, 15.4, 15.7, 18);
             p.drawPath(shoulders);
         }},
        {QStringLiteral("camera_rear"), // a phone's back with its lens
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(6, 2.5, 12, 19), 2.5, 2.5);
             circle(p, 12, 8, 2.4);
             filledCircle(p, 12, 8, 0.8);
         }},
        {QStringLiteral("cameraswitch"), // two arrows turning around a lens
         [](QPainter& p) {
             circle(p, 12, 12, 2.6);
             // The arcs cover 20 to 160 and 200 to 340 degrees. The second arrow head is the first
             // turned half a circle around (12, 12).
             arc(p, 12, 12, 8, 20, 140);
             arc(p, 12, 12, 8, 200, 140);
             polyline(p, {{17.4, 3.2}, {19.5, 7.3}, {15.1, 8}});
             polyline(p, {{6.6, 20.8}, {4.5, 16.7}, {8.9, 16}});
         }},
        {QStringLiteral("flip"), // a dashed mirror line between a shape and its outline
         [](QPainter& p) {
             for (qreal y = 3; y < 21; y += 4)
                 line(p, 12, y, 12, y + 2);
             // Keeps its outline so that the solid half is as large as the stroked half; the fill
             // alone would be 1 unit smaller on each side.
             filled(p, true, [&] { polygon(p, {{9, 5}, {3, 19}, {9, 19}}); });
             polygon(p, {{15, 5}, {21, 19}, {15, 19}});
         }},
        {QStringLiteral("content_copy"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(8.5, 7.5, 12, 14), 2, 2);
             // Only the visible part of the rear sheet is drawn. The front sheet has no fill and
             // would not hide lines behind it.
             polyline(p, {{15.5, 4.5}, {15.5, 3.5}, {4.5, 3.5}, {4.5, 17.5}, {5.5, 17.5}});
         }},
        // ---- operating systems ----
        {QStringLiteral("os_windows"), // a desktop monitor
         [](QPainter& p) { monitor(p, 2); }},
        {QStringLiteral("os_macos"), // a laptop
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(4.5, 5, 15, 10.5), 1.8, 1.8);
             polyline(p, {{2, 18.5}, {22, 18.5}});
         }},
        {QStringLiteral("os_android"), // the robot
         [](QPainter& p) {
             QPainterPath head;
             head.moveTo(4.5, 17.5);
             // The box is centred on (12, 17.5) with radii 7.5 and 8, and only its upper half is
             // used: a dome from y = 9.5 down to a flat base, which closeSubpath() draws.
             head.arcTo(QRectF(4.5, 9.5, 15, 16), 180, -180);
             head.closeSubpath();
             p.drawPath(head);
             filledCircle(p, 9, 14, 1.1);
             filledCircle(p, 15, 14, 1.1);
             line(p, 7.6, 10.4, 5.8, 7.2);
             line(p, 16.4, 10.4, 18.2, 7.2);
         }},
        {QStringLiteral("os_ios"), // a phone
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2.5, 2.5);
             line(p, 10.5, 18.3, 13.5, 18.3);
         }},
        {QStringLiteral("os_linux"), // a computer: monitor and tower
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(2, 4, 13.5, 10.5), 1.6, 1.6);
             // The stand is centred under the screen: 2 + 13.5 / 2 = 8.75.
             line(p, 8.75, 14.5, 8.75, 18.5);
             line(p, 5.5, 18.5, 12, 18.5);
             p.drawRoundedRect(QRectF(17.5, 4, 4.5, 15.5), 1.2, 1.2);
             filledCircle(p, 19.75, 7.5, 0.9);
         }},
        {QStringLiteral("os_unknown"), // other devices: a monitor and a phone
         [](QPainter& p) {
             // The monitor's outline stops short at the lower right, where the phone stands,
             // because the unfilled phone would let it show through.
             polyline(p, {{12.5, 15.5}, {2.5, 15.5}, {2.5, 4}, {19, 4}, {19, 7}});
             line(p, 2, 19.5, 12.5, 19.5);
             p.drawRoundedRect(QRectF(15, 9.5, 7, 11.5), 1.6, 1.6);
             line(p, 17.6, 18.2, 19.4, 18.2);
         }},
        {QStringLiteral("wifi"),
         [](QPainter& p) {
             // Three arcs around the dot, each from 45 to 135 degrees. The largest goes from
             // (22.6, 8.4) over (12, 4) to (1.4, 8.4).
             arc(p, 12, 19, 15, 45, 90);
             arc(p, 12, 19, 10, 45, 90);
             arc(p, 12, 19, 5, 45, 90);
             filledCircle(p, 12, 19, 1.5);
         }},
        {QStringLiteral("key"),
         [](QPainter& p) {
             circle(p, 7.5, 12, 4.5);
             // The shaft starts at the ring's right edge, 7.5 + 4.5 = 12.
             line(p, 12, 12, 21.5, 12);
             line(p, 18.5, 12, 18.5, 16);
             line(p, 15.5, 12, 15.5, 15);
         }},
        {QStringLiteral("shield"),
         [](QPainter& p) {
             QPainterPath shield;
             shield.moveTo(12, 2.5);
             shield.lineTo(19.5, 5.5);
             shield.lineTo(19.5, 11);
             // The two curves mirror each other around x = 12 and meet in the point at the bottom;
             // a change to one side needs the same on the other.
             shield.cubicTo(19.5, 16, 16.3, 19.6, 12, 21.5);
             shield.cubicTo(7.7, 19.6, 4.5, 16, 4.5, 11);
             shield.lineTo(4.5, 5.5);
             shield.closeSubpath();
             p.drawPath(shield);
             polyline(p, {{8.5, 12}, {11, 14.5}, {15.5, 9.5}});
         }},
        {QStringLiteral("swap"),
         [](QPainter& p) {
             line(p, 4, 8, 19, 8);
             polyline(p, {{15.5, 4.5}, {19, 8}, {15.5, 11.5}});
             // The lower arrow is the upper one turned half a circle around (12, 12): (4, 8)
             // becomes (20, 16).
             line(p, 20, 16, 5, 16);
             polyline(p, {{8.5, 12.5}, {5, 16}, {8.5, 19.5}});
         }},
        {QStringLiteral("network_check"),
         [](QPainter& p) {
             arc(p, 12, 19, 15, 45, 90);
             arc(p, 12, 19, 10, 45, 90);
             // The tick takes the place of the smallest arc and the dot of the wifi icon.
             polyline(p, {{9, 17}, {11.5, 19.5}, {17, 13}});
         }},
        {QStringLiteral("verified"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             polyline(p, {{8, 12.2}, {10.8, 15}, {16.2, 9.4}});
         }},
        {QStringLiteral("arrow_forward"),
         [](QPainter& p) {
             // The mirror image of arrow_back: each x is 24 minus the one used there.
             line(p, 4.5, 12, 19, 12);
             polyline(p, {{13, 6}, {19, 12}, {13, 18}});
         }},
        {QStringLiteral("cancel"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             line(p, 9, 9, 15, 15);
             line(p, 15, 9, 9, 15);
         }},
        {QStringLiteral("close"),
         [](QPainter& p) {
             line(p, 6.5, 6.5, 17.5, 17.5);
             line(p, 17.5, 6.5, 6.5, 17.5);
         }},
        {QStringLiteral("add"),
         [](QPainter& p) {
             line(p, 12, 5, 12, 19);
             line(p, 5, 12, 19, 12);
         }},
        {QStringLiteral("folder"),
         [](QPainter& p) {
             polygon(p, {{3, 18.5}, {3, 5.5}, {9.2, 5.5}, {11.2, 7.7}, {21, 7.7}, {21, 18.5}});
         }},
        {QStringLiteral("folder_open"),
         [](QPainter& p) {
             // The back of the folder ends at y = 10.5, on the upper edge of the front flap, which
             // is a parallelogram 15.2 wide at the top and the bottom.
             polyline(p, {{3, 18.5}, {3, 5.5}, {9.2, 5.5}, {11.2, 7.7}, {18.5, 7.7}, {18.5, 10.5}});
             polygon(p, {{3, 18.5}, {6.3, 10.5}, {21.5, 10.5}, {18.2, 18.5}});
         }},
        {QStringLiteral("document"),
         [](QPainter& p) {
             polygon(p, {{5.5, 3}, {13.5, 3}, {18.5, 8}, {18.5, 21}, {5.5, 21}});
             // The fold uses the two ends of the page's cut corner, (13.5, 3) and (18.5, 8).
             polyline(p, {{13.5, 3}, {13.5, 8}, {18.5, 8}});
             line(p, 8.8, 12.5, 15.2, 12.5);
             line(p, 8.8, 16.5, 13.2, 16.5);
         }},
        {QStringLiteral("photo_library"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(7, 3, 14, 14), 2, 2);
             // The picture behind shows only its left and lower edges, moved 4 units left and 4
             // down from the front frame.
             polyline(p, {{3, 7}, {3, 21}, {17, 21}});
             polyline(p, {{9.5, 14}, {12.5, 10.5}, {15, 13}, {16.5, 11.5}, {18.5, 14}});
             filledCircle(p, 16.2, 6.8, 1.3);
         }},
    };
    return table;
}
} // namespace

QString IconPainter::osIcon(DeviceOs os)
{
    // The result can be drawn only if the table has an entry for that suffix, so a system with a
    // new name needs its own drawing.
    return QStringLiteral("os_") + Os::name(os);
}

QStringList IconPainter::names()
{
    QStringList out;
    // The names come out sorted, since the map keeps its keys in order, not in the order of the
    // table above.
    for (const auto& [name, draw] : drawings())
        out << name;
    return out;
}

void IconPainter::paint(QPainter& p, const QRectF& area, const QString& name, const QColor& color)
{
    const auto it = drawings().find(name);
    const qreal side = qMin(area.width(), area.height());
    // An unknown name or an area without width or height draws nothing and leaves the painter as
    // it was.
    if (it == drawings().end() || side <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Moved before scaling, so the offset counts in the units of `area`. For an area of 40 by 24
    // at the origin the side is 24 and the offset is (20 - 12, 12 - 12) = (8, 0).
    p.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    p.scale(side / grid, side / grid);
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    it->second(p);
    p.restore();
}

} // namespace tavro
