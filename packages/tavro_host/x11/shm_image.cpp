/*
 * Makes an XImage whose pixels lie in a System V shared memory segment, so that the server writes
 * pictures straight into memory this process can read. Creation goes through image, segment, local
 * mapping and server attachment, and the object records each stage it reaches. When a later stage
 * fails, the destructor undoes just the recorded ones. The connection must outlive the object,
 * which uses it to copy and to detach.
 */
#include "x11/shm_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace tavro {

std::unique_ptr<ShmImage> ShmImage::create(XConnection& connection, int width, int height)
{
    Display* display = connection.display();
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    // These masks put blue in the lowest byte of a pixel; with the LSBFirst test below, the bytes
    // in memory run blue, green, red, unused.
    if (!XShmQueryExtension(display) || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff)
        return nullptr;
    std::unique_ptr<ShmImage> result(new ShmImage(connection));
    XShmSegmentInfo& segment = result->m_segment;
    // The image remembers `segment`, which lives as long as the image.
    XImage* image = XShmCreateImage(display, visual, DefaultDepth(display, screen), ZPixmap, nullptr,
                                    &segment, unsigned(width), unsigned(height));
    if (!image)
        return nullptr;
    result->m_image = image;
    if (image->bits_per_pixel != 32 || image->byte_order != LSBFirst)
        return nullptr;

    // The size comes from Xlib's own line length, which may include padding: 1920x1080 with 7680
    // bytes a line needs 8294400 bytes.
    segment.shmid =
        shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(image->height), IPC_CREAT | 0600);
    if (segment.shmid < 0)
        return nullptr;
    void* address = shmat(segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    segment.shmaddr = image->data = static_cast<char*>(address);
    segment.readOnly = False;

    const int errorsBefore = connection.errors();
    // A refusal comes back as an X error, not as a return value, hence the error count on both
    // sides of the XSync.
    XShmAttach(display, &segment);
    XSync(display, False);
    // Attached (or refused) by now: from here the segment lives only as long as its attachments.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    result->m_attached = connection.errors() == errorsBefore;
    if (!result->m_attached)
        return nullptr;
    return result;
}

ShmImage::ShmImage(XConnection& connection) : m_connection(connection) {}

ShmImage::~ShmImage()
{
    if (m_attached) {
        XShmDetach(m_connection.display(), &m_segment);
        XSync(m_connection.display(), False);
    }
    // Still null if shmat was not reached or failed, as the address is stored only after success.
    if (m_segment.shmaddr)
        shmdt(m_segment.shmaddr);
    if (m_image) {
        m_image->data = nullptr; // the segment is not Xlib's to free
        XDestroyImage(m_image);
    }
}

bool ShmImage::grab(int x, int y)
{
    // The size copied is that of m_image, so another size needs a new ShmImage.
    return XShmGetImage(m_connection.display(), m_connection.root(), m_image, x, y, AllPlanes) != 0;
}

} // namespace tavro
