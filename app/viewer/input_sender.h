#pragma once

#include "core/json.h"
#include "core/shared_enums.h"

#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

namespace tavro {

class SessionLink;

// The input a RemoteSession sends its host, in the order it was given, with pointer moves coalesced: a move
// waits up to one interval and only the last one of an interval goes out; any other input first sends the
// waiting move. Input given while no link is open is dropped.
//
// Called on the session's thread. `link` must outlive the sender.
class InputSender {
public:
    InputSender(SessionLink& link, std::chrono::milliseconds moveInterval);

    void pointer(PointerKind kind, double x, double y, RemoteButton button);
    void click(double x, double y, RemoteButton button);
    void scroll(double x, double y, double dx, double dy);
    void key(const QString& name, bool down);
    void tapKey(const QString& name);
    void text(const QString& s); // an empty text sends nothing

    // Sends the waiting move, if any, now.
    void flush();
    // Forgets the waiting move: the link it was meant for is gone.
    void drop();

private:
    SessionLink& m_link;
    std::optional<Json> m_pendingMove;
    QTimer m_moveTimer;
};

} // namespace tavro
