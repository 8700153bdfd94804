#pragma once

// The X side of screen capture: the chosen output's pixels (the primary one unless `choose` said otherwise)
// through MIT-SHM with the cursor drawn in, and
// DAMAGE, XFIXES and RandR events that tell whether anything changed since the last picture.
//
// Used only by the capture thread that opened it.

#include "api/output_choice.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <memory>

// X headers last: their macros break Qt headers included after them.
#include "api/screen_source.h"
#include "x11/shm_image.h"
#include "x11/x_connection.h"

#include <X11/extensions/Xdamage.h>

namespace tavro {

class XScreenGrabber : public ScreenSource {
public:
    // Null when the display cannot be opened or cannot be captured (no MIT-SHM, DAMAGE or XFIXES, or pixels
    // that are not 32-bit BGRX).
    static std::unique_ptr<XScreenGrabber> open(const QByteArray& displayName);
    ~XScreenGrabber() override;

    // Readable when X events are waiting for `takeChanges`.
    int fd() const override { return ConnectionNumber(m_connection->display()); }

    // Reads every waiting event without blocking. True when the screen content, the cursor image or the
    // output geometry changed since the last `grab`.
    bool takeChanges() override;

    // True when the pointer moved since the last look or grab. One round trip.
    bool pointerMoved() override;

    // Captures `choice` from now on. False when the image for it cannot be made (the grabber is then not
    // valid any more).
    bool choose(const OutputChoice& choice) override;
    // The rectangle captured now, and whether the chosen monitor was lost.
    ResolvedOutput resolved() const override { return m_resolved; }
    // Asks the server again where the chosen output is (monitors set by hand come and go without any event);
    // true when it moved, changed size or was lost.
    bool recheck() override;

    // Copies the chosen output into `image()` and draws the cursor into it. False when the copy failed.
    bool grab() override;

    // False once the output can no longer be captured (for instance after a change to a pixel format that
    // cannot be shared); the grabber is then of no further use.
    bool valid() const override { return m_image != nullptr && !m_connection->broken(); }

    const uint8_t* pixels() const override { return m_image->pixels(); }
    int width() const override { return m_image->width(); }
    int height() const override { return m_image->height(); }
    int stride() const override { return m_image->stride(); }

private:
    XScreenGrabber(std::unique_ptr<XConnection> connection, int damageEventBase, int fixesEventBase);
    // Follows the chosen output: reads its rectangle and replaces the image when its size changed.
    bool configure();

    std::unique_ptr<XConnection> m_connection;
    const int m_damageEventBase;
    const int m_fixesEventBase;
    int m_randrEventBase = -1;
    Damage m_damage = None;
    OutputChoice m_choice;
    ResolvedOutput m_resolved;

    std::unique_ptr<ShmImage> m_image;
    QPoint m_pointer{-1, -1};
    bool m_stale = false; // the last copy failed: read the geometry again
};

} // namespace tavro
