// Qt's logging comes before the X headers of this file's own header: their macros break it.
// clang-format off
#include "api/native_log.h"
#include "core/outside_text.h"
#include "x11/x_screen_grabber.h"
// clang-format on

#include "x11/cursor_painter.h"
#include "x11/primary_output.h"
#include "x11/x_outputs.h"

#include <X11/extensions/Xfixes.h>
#include <utility>

namespace tavro {

// Checks the extensions and their versions first, then sets up the geometry and shared image, and
// last the damage reports. A failure at any stage returns null, and the destructors release what
// was set up before it.
std::unique_ptr<XScreenGrabber> XScreenGrabber::open(const QByteArray& displayName)
{
    auto connection = XConnection::open(displayName);
    if (!connection)
        return nullptr;
    Display* display = connection->display();
    int damageEventBase = 0, fixesEventBase = 0, errorBase = 0;
    const QString name = OutsideText::escaped(QString::fromLocal8Bit(connection->name()));
    // Kept apart from the XFixes test so that the warning can name the missing extension.
    const bool damage = XDamageQueryExtension(display, &damageEventBase, &errorBase);
    if (!damage || !XFixesQueryExtension(display, &fixesEventBase, &errorBase)) {
        qCWarning(Log::nativeX11, "X display %s cannot be captured: it has no %s extension", qPrintable(name),
                  damage ? "XFixes" : "XDamage");
        return nullptr;
    }
    // Both extensions answer only clients that announced the version they speak.
    int major = 1, minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    major = 2;
    minor = 0;
    // The call overwrites both values with the version agreed with the server, which the test and
    // the log messages below use.
    XFixesQueryVersion(display, &major, &minor);
    if (major < 2) {
        qCWarning(Log::nativeX11, "X display %s cannot be captured: XFixes %d.%d is older than 2.0",
                  qPrintable(name), major, minor);
        return nullptr;
    }

    std::unique_ptr<XScreenGrabber> grabber(
        new XScreenGrabber(std::move(connection), damageEventBase, fixesEventBase));
    // `connection` is empty after the move, while `display` stays good because the grabber now
    // owns the same connection.
    XConnection& c = *grabber->m_connection;
    // RandR events are selected before configure() reads the geometry, so a change between the two
    // still arrives as an event.
    grabber->m_randrEventBase = PrimaryOutput::watch(display);
    if (!grabber->configure()) {
        qCWarning(Log::nativeX11,
                  "X display %s cannot be captured: no shared memory picture (XShm missing, refused, or "
                  "a visual other than 24-bit RGB)",
                  qPrintable(name));
        return nullptr;
    }
    const int errorsBefore = c.errors();
    // At this level the server sends an event when the damage turns from empty to non-empty, then
    // stays quiet until grab() empties it again.
    grabber->m_damage = XDamageCreate(display, c.root(), XDamageReportNonEmpty);
    XFixesSelectCursorInput(display, c.root(), XFixesDisplayCursorNotifyMask);
    XSync(display, False);
    if (c.errors() != errorsBefore) {
        qCWarning(Log::nativeX11, "X display %s cannot be captured: it refused to report damage",
                  qPrintable(name));
        return nullptr;
    }
    qCInfo(Log::nativeX11, "X display %s captured with XShm, XDamage and XFixes %d.%d", qPrintable(name),
           major, minor);
    return grabber;
}

XScreenGrabber::XScreenGrabber(std::unique_ptr<XConnection> connection, int damageEventBase,
                               int fixesEventBase)
    : m_connection(std::move(connection)), m_damageEventBase(damageEventBase),
      m_fixesEventBase(fixesEventBase)
{
}

XScreenGrabber::~XScreenGrabber()
{
    // The image and the damage object both need the open connection, which closes only after this
    // body, when the members are destroyed.
    m_image.reset();
    if (m_damage != None)
        XDamageDestroy(m_connection->display(), m_damage);
}

bool XScreenGrabber::configure()
{
    m_resolved = XOutputs::resolve(m_connection->display(), m_choice);
    // Only the size decides: a 1920x1080 monitor that moves from x 0 to x 1920 keeps its image,
    // and grab() reads from the new corner. If creating a new image fails, m_image stays null,
    // valid() turns false and grab(), pixels() and the size getters must not be called.
    if (!m_image || m_image->width() != m_resolved.rect.width() ||
        m_image->height() != m_resolved.rect.height()) {
        m_image.reset();
        m_image = ShmImage::create(*m_connection, m_resolved.rect.width(), m_resolved.rect.height());
    }
    return m_image != nullptr;
}

bool XScreenGrabber::choose(const OutputChoice& choice)
{
    m_choice = choice;
    return configure();
}

bool XScreenGrabber::recheck()
{
    const ResolvedOutput before = m_resolved;
    // Losing the image counts as a change too; valid() tells it apart from a move.
    if (!configure())
        return true;
    // `lost` is compared as well, because a named monitor can vanish while the fallback has the
    // very same rectangle.
    return m_resolved.rect != before.rect || m_resolved.lost != before.lost;
}

bool XScreenGrabber::takeChanges()
{
    Display* display = m_connection->display();
    bool changed = false;
    // A failed copy forces one new look at the geometry even if no RandR event came; the exchange
    // clears the request.
    bool geometry = std::exchange(m_stale, false);
    // XNextEvent would block on an empty queue, so XPending is asked before each read, and
    // broken() before that because a broken connection delivers nothing more.
    while (!m_connection->broken() && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == m_damageEventBase + XDamageNotify ||
            event.type == m_fixesEventBase + XFixesCursorNotify)
            changed = true;
        else if (PrimaryOutput::changedBy(event, m_randrEventBase))
            geometry = true;
    }
    // Done once after the queue is drained, so a mode change that sends several RandR events costs
    // one configure().
    if (geometry) {
        configure();
        changed = true;
    }
    return changed;
}

bool XScreenGrabber::pointerMoved()
{
    Window root = None, child = None;
    int x = 0, y = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    // False means the pointer is on another screen of the display; that counts as not moved and
    // leaves m_pointer as it was.
    if (!XQueryPointer(m_connection->display(), m_connection->root(), &root, &child, &x, &y, &winX, &winY,
                       &mask))
        return false;
    const QPoint now(x, y);
    // Stores the new position and compares it with the old one in one step. The initial (-1, -1)
    // makes a first look count as a move.
    return std::exchange(m_pointer, now) != now;
}

bool XScreenGrabber::grab()
{
    Display* display = m_connection->display();
    // Emptied before the copy, so that drawing during the copy is reported again rather than lost.
    XDamageSubtract(display, m_damage, None, None);
    if (!m_image->grab(m_resolved.rect.x(), m_resolved.rect.y())) {
        // The rectangle may have left the screen, so the next takeChanges() reads the geometry
        // again and reports a change.
        m_stale = true;
        return false;
    }
    // The copied pixels do not contain the cursor, so it is fetched and painted separately.
    // Without a cursor image the picture still counts as good.
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
        CursorPainter::paint(*cursor, m_image->pixels(), m_image->width(), m_image->height(),
                             m_image->stride(), m_resolved.rect.topLeft());
        // Records the position just painted, so that pointerMoved() compares against what this
        // picture shows.
        m_pointer = QPoint(cursor->x, cursor->y);
        XFree(cursor);
    }
    return true;
}

} // namespace tavro
