#pragma once

// Input on a Wayland desktop through the portal's remote desktop session: the pointer moves in absolute
// positions on the captured stream, buttons are Linux button codes, scrolling is smooth (pixels) and keys
// and text are keysyms (text character by character, each its own keysym, so no keyboard layout is needed).
// Input is available once the user granted the pointer and keyboard with the screen; on a desktop whose
// portal has no remote desktop, it is not, and `unavailableReason` says so.
//
// Threads: the main thread, like the `PortalSession` it sends through.

#include "api/input_sink.h"

#include <set>

namespace tavro {

class PortalSession;

class PortalInput : public InputSink {
public:
    // Units of one text beyond this are not typed: each is two messages to the compositor.
    static constexpr qsizetype maxTextUnits = 16384;
    // Scroll amounts beyond this are cut to it.
    static constexpr double maxScrollPixels = 5000;

    // `session` must outlive this object.
    explicit PortalInput(PortalSession& session);

    bool available() const override;
    QString unavailableReason() const override;
    QSize outputSize() const override;

    void pointer(const QString& kind, qint64 button, double x, double y, QRect area = {}) override;
    void scroll(double x, double y, double dx, double dy, QRect area = {}) override;
    void key(const QString& name, bool down) override;
    void text(const QString& text) override;
    void reset() override;

private:
    void moveTo(double x, double y);
    void setModifiersDown(bool down);

    PortalSession& m_session;
    std::set<int> m_heldModifiers; // keysyms
    std::set<int> m_heldButtons;   // Linux button codes
};

} // namespace tavro
