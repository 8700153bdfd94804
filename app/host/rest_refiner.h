#pragma once

// Makes the resting parts of one viewer's H.264 picture exact. The picture is cut into tiles
// (TileRefinement::tileSize); each H.264 picture's damage, the tiles that differ from the picture before,
// goes to the viewer right before that picture, and a tile that then stays unchanged for `rest` is encoded as
// lossless WebP (merged with its resting neighbours into rectangles of at most `maxRectTiles`) on a worker
// thread and handed out by `take`. A tile that changes again before its refinement was taken is not sent:
// the refinement is dropped, and the tile waits for the next rest. A tile sent stays exact until it changes.
//
// A picture of another size, one that does not follow the last one, or `reset` make every tile wait for a
// rest again (the damage then names every tile), so a refinement never belongs to another picture.
//
// Main thread: every method. The worker thread only encodes: it reads shared, never modified copies of the
// pictures and exchanges jobs and results under `m_lock`. Destruction stops the worker after its current
// encode; results not taken are dropped.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tavro {

class RestRefiner {
public:
    using Clock = std::chrono::steady_clock;
    using Pixels = std::shared_ptr<const std::vector<uint8_t>>;

    // How long a tile must stay unchanged before it is sent exactly: long enough that typing or scrolling
    // does not refine every picture, short enough that the screen is exact soon after it rests.
    static constexpr std::chrono::milliseconds rest{150};
    // A refinement covers at most this many tiles a side, so that one message stays short on the link.
    static constexpr int maxRectTiles = 8;
    // Rectangles being encoded at once; more resting tiles wait for a later `take`.
    static constexpr int maxJobs = 8;
    // libwebp's lossless effort: 1 of 0..9 gives most of the size for a fraction of the time.
    static constexpr int webpEffort = 1;

    RestRefiner();
    ~RestRefiner();
    RestRefiner(const RestRefiner&) = delete;
    RestRefiner& operator=(const RestRefiner&) = delete;

    // The H.264 picture `seq` of `size` was made from `pixels` (BGRX, width * 4 a row; null: unknown) and is
    // about to be sent: returns the damage message to send right before it.
    QByteArray picture(quint32 seq, QSize size, Pixels pixels, Clock::time_point now);
    // Every tile waits for a rest again (a new monitor, a new viewer stream).
    void reset();
    // Refinements ready to send, oldest first, while their bytes stay within `budget` (the first one is given
    // whatever its size when `budget` is positive); starts the encoding of tiles that rested long enough.
    std::vector<QByteArray> take(Clock::time_point now, qint64 budget);

    // Tiles of the current picture the viewer shows exactly, and all of its tiles; for tests and figures.
    int exactTiles() const;
    int tiles() const { return int(m_tiles.size()); }
    // Refinements encoded and dropped because their tiles changed first.
    int cancelled() const { return m_cancelled; }

private:
    enum class State : quint8 { Waiting, Encoding, Exact };
    struct Tile {
        State state = State::Waiting;
        quint32 changedSeq = 0; // the picture that last changed it
        Clock::time_point changedAt{};
    };
    struct Job {
        quint64 generation = 0;
        quint32 seq = 0;
        QSize size;
        QRect rect; // in pixels
        Pixels pixels;
    };
    struct Done {
        quint64 generation = 0;
        quint32 seq = 0;
        QRect rect;
        QByteArray message; // empty: the encoder failed
    };

    void run();
    void startJobs(Clock::time_point now);
    bool unchangedSince(QRect rect, quint32 seq) const;
    void setState(QRect rect, State state);
    // Tiles of `rect` still being encoded wait for their rest again.
    void requeue(QRect rect);
    Tile& tileAt(int col, int row) { return m_tiles[size_t(row) * size_t(m_grid.width()) + size_t(col)]; }
    const Tile& tileAt(int col, int row) const
    {
        return m_tiles[size_t(row) * size_t(m_grid.width()) + size_t(col)];
    }

    // Main thread only.
    quint64 m_generation = 1; // grows at each reset: results of an earlier one are dropped
    bool m_known = false;     // a picture is known and `m_seq` is its number
    quint32 m_seq = 0;
    QSize m_size;
    QSize m_grid;
    Pixels m_pixels;
    std::vector<Tile> m_tiles;
    std::deque<Done> m_ready; // encoded, not yet taken
    int m_jobs = 0;           // given to the worker, result not yet collected
    int m_cancelled = 0;

    std::thread m_worker;
    std::mutex m_lock;              // guards m_queue, m_done and m_stopping
    std::condition_variable m_wake; // signalled when m_queue grows or m_stopping is set
    std::deque<Job> m_queue;
    std::deque<Done> m_done;
    bool m_stopping = false;
};

} // namespace tavro
