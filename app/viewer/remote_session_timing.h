#pragma once

#include <chrono>

namespace tavro {

// How long a RemoteSession waits for things. The defaults are the product's; tests may shorten them.
struct RemoteSessionTiming {
    std::chrono::milliseconds connectLimit{4000};
    // A WebSocket ping this often; a whole interval after a ping in which nothing at all arrived from the
    // host (no pong, frame or message) drops the link.
    std::chrono::milliseconds keepAlive{3000};
    // A host that has not let this viewer in ("welcome") this long after the WebSocket opened is given up on:
    // its user's approval prompt lasts at most 30 s.
    std::chrono::milliseconds welcomeLimit{45000};
    std::chrono::milliseconds ping{1000}; // protocol "ping" while streaming
    // While streaming, a "pong" is due every ping interval: nothing at all from the host (no frame, pong or
    // message) this long means the stream stalled, long before the keep-alive gives the link up.
    std::chrono::milliseconds stallLimit{1500};
    std::chrono::milliseconds stats{1000}; // statistics window
    std::chrono::milliseconds move{16};    // pointer-move coalescing
    std::chrono::milliseconds cameraRetry{3000};
    // A host that admits this viewer answers "auth" within a round trip; one that has not answered after
    // this long is asking its user.
    std::chrono::milliseconds approvalHint{600};
    // Bound on how long `close` waits for the socket to finish closing.
    std::chrono::milliseconds closeWait{2000};
    // Reconnect delays are RemoteSession::reconnectDelayMs(n) × this; 1 in the product.
    double reconnectScale = 1.0;
};

} // namespace tavro
