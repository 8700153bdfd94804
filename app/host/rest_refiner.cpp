/*
 * Compares successive pictures tile by tile and turns tiles that stopped changing into lossless
 * WebP messages. `picture` resets changed tiles to Waiting; `take` collects finished encodes,
 * hands out those still valid and then lets `startJobs` queue rested tiles, so without calls to
 * `take` nothing is encoded. The worker in `run` sees only the two queues under `m_lock`; tile
 * states belong to the main thread. A result is matched to the present twice: by generation when
 * collected, and by picture number when handed out.
 */
#include "host/rest_refiner.h"

#include "core/tile_refinement.h"

#include <cstring>
#include <webp/encode.h>

namespace tavro {

namespace {
using Refinement = TileRefinement;

// The lossless WebP of `rect` of a BGRX picture `width` pixels wide; empty when libwebp fails.
QByteArray encodeWebp(const std::vector<uint8_t>& pixels, int width, QRect rect)
{
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, RestRefiner::webpEffort))
        return {};
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return {};
    // Lossless coding works on ARGB samples; without this flag the import would convert to YUV and
    // lose colour detail.
    picture.use_argb = 1;
    picture.width = rect.width();
    picture.height = rect.height();
    const int stride = width * 4;
    // Start of the rectangle inside the full picture: with a width of 1920 a row is 7680 bytes, so
    // a rectangle at (64, 128) starts at 128 * 7680 + 64 * 4 = 983296.
    const uint8_t* first = pixels.data() + size_t(rect.y()) * size_t(stride) + size_t(rect.x()) * 4;
    // BGRX: the unused byte is not alpha, so the tile is opaque whatever the source left in it.
    if (!WebPPictureImportBGRX(&picture, first, stride)) {
        WebPPictureFree(&picture);
        return {};
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture) != 0;
    // Copies the bytes, since the writer's memory is freed just below.
    QByteArray bytes =
        ok ? QByteArray(reinterpret_cast<const char*>(writer.mem), qsizetype(writer.size)) : QByteArray();
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return bytes;
}

// Both buffers must hold a picture of this width that covers `r`; `picture` checks that first. All
// four bytes of a pixel count, so a difference in the unused one is a change too.
bool sameTile(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, QRect r)
{
    const size_t stride = size_t(width) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const size_t at = size_t(y) * stride + size_t(r.x()) * 4;
        if (memcmp(a.data() + at, b.data() + at, size_t(r.width()) * 4) != 0)
            return false;
    }
    return true;
}
} // namespace

RestRefiner::RestRefiner()
{
    // Started in the body, not the initializer list: `m_lock`, `m_wake` and the queues are
    // declared after `m_worker` and must exist before the thread uses them.
    m_worker = std::thread([this] { run(); });
}

RestRefiner::~RestRefiner()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    // The join has to come before the members go, as the worker may still be encoding and will
    // take the lock again.
    m_worker.join();
}

QByteArray RestRefiner::picture(quint32 seq, QSize size, Pixels pixels, Clock::time_point now)
{
    // The exact byte count is what keeps the row arithmetic of `sameTile` and `encodeWebp` inside
    // the buffer.
    const bool valid = pixels && size.width() > 0 && size.height() > 0 &&
                       pixels->size() == size_t(size.width()) * size_t(size.height()) * 4;
    const bool follows = valid && m_known && size == m_size && m_pixels && seq == m_seq + 1;
    if (!follows) {
        // Jobs already with the worker cannot be recalled; their results carry the old number and
        // `take` drops them. `m_jobs` stays as it is, because those results still come back.
        ++m_generation;
        m_ready.clear();
        m_size = size;
        m_grid = Refinement::grid(size);
        m_tiles.assign(size_t(m_grid.width()) * size_t(m_grid.height()), Tile{State::Waiting, seq, now});
    }
    std::vector<bool> damaged(m_tiles.size(), !follows);
    if (follows) {
        for (int row = 0; row < m_grid.height(); ++row) {
            for (int col = 0; col < m_grid.width(); ++col) {
                if (sameTile(*m_pixels, *pixels, size.width(), Refinement::tileRect(size, col, row)))
                    continue;
                damaged[size_t(row) * size_t(m_grid.width()) + size_t(col)] = true;
                // Also takes a tile out of Encoding or Exact; a job under way for it fails
                // `unchangedSince` later.
                tileAt(col, row) = Tile{State::Waiting, seq, now};
            }
        }
    }
    m_known = valid;
    m_seq = seq;
    m_pixels = valid ? std::move(pixels) : nullptr;
    return Refinement::encodeDamage(seq, size, damaged);
}

// Tile states stay until the next picture, which then cannot follow and starts a new generation.
void RestRefiner::reset()
{
    m_known = false;
    m_pixels.reset();
}

bool RestRefiner::unchangedSince(QRect rect, quint32 seq) const
{
    // `bottom` and `right` are inclusive: a rectangle two tiles wide from x = t ends at 3t - 1,
    // giving columns 1 to 2.
    const int t = Refinement::tileSize;
    for (int row = rect.top() / t; row <= rect.bottom() / t; ++row)
        for (int col = rect.left() / t; col <= rect.right() / t; ++col)
            if (qint32(tileAt(col, row).changedSeq - seq) > 0)
                return false;
    return true;
}

void RestRefiner::requeue(QRect rect)
{
    const int t = Refinement::tileSize;
    for (int row = rect.top() / t; row <= rect.bottom() / t; ++row)
        for (int col = rect.left() / t; col <= rect.right() / t; ++col)
            if (Tile& tile = tileAt(col, row); tile.state == State::Encoding)
                tile.state = State::Waiting;
}

void RestRefiner::setState(QRect rect, State state)
{
    const int t = Refinement::tileSize;
    for (int row = rect.top() / t; row <= rect.bottom() / t; ++row)
        for (int col = rect.left() / t; col <= rect.right() / t; ++col)
            tileAt(col, row).state = state;
}

std::vector<QByteArray> RestRefiner::take(Clock::time_point now, qint64 budget)
{
    {
        std::lock_guard guard(m_lock);
        // Results of older generations count too, since each was added when its job was queued.
        m_jobs -= int(m_done.size());
        for (Done& done : m_done)
            if (done.generation == m_generation)
                m_ready.push_back(std::move(done));
        m_done.clear();
    }
    std::vector<QByteArray> out;
    // The budget is checked before each message, so the last may overshoot: with 1000 left,
    // messages of 700 and 600 both go, and the next waits. Dropped results cost nothing.
    while (!m_ready.empty() && budget > 0) {
        Done done = std::move(m_ready.front());
        m_ready.pop_front();
        if (done.message.isEmpty() || !unchangedSince(done.rect, done.seq)) {
            // The tiles that changed while it was encoded already wait for their next rest; the others try
            // again in a rectangle of their own.
            if (!done.message.isEmpty())
                ++m_cancelled;
            // `changedAt` is untouched, so tiles that have rested long enough can be queued again
            // by `startJobs` below.
            requeue(done.rect);
            continue;
        }
        setState(done.rect, State::Exact);
        budget -= done.message.size();
        out.push_back(std::move(done.message));
    }
    startJobs(now);
    return out;
}

void RestRefiner::startJobs(Clock::time_point now)
{
    if (!m_known)
        return;
    const auto rested = [&](int col, int row) {
        const Tile& tile = tileAt(col, row);
        return tile.state == State::Waiting && now - tile.changedAt >= rest;
    };
    std::vector<Job> jobs;
    for (int row = 0; row < m_grid.height() && m_jobs + int(jobs.size()) < maxJobs; ++row) {
        for (int col = 0; col < m_grid.width() && m_jobs + int(jobs.size()) < maxJobs; ++col) {
            if (!rested(col, row))
                continue;
            // Grows greedily, first right, then down while whole rows rest: ten rested tiles in a
            // row become rectangles of 8 and 2.
            int cols = 1;
            while (cols < maxRectTiles && col + cols < m_grid.width() && rested(col + cols, row))
                ++cols;
            int rows = 1;
            const auto rowRests = [&](int r) {
                for (int c = col; c < col + cols; ++c)
                    if (!rested(c, r))
                        return false;
                return true;
            };
            while (rows < maxRectTiles && row + rows < m_grid.height() && rowRests(row + rows))
                ++rows;
            const QRect rect = Refinement::tileRect(m_size, col, row)
                                   .united(Refinement::tileRect(m_size, col + cols - 1, row + rows - 1));
            // Marked at once, so the rest of this scan does not put the same tiles into a second
            // rectangle.
            setState(rect, State::Encoding);
            jobs.push_back(Job{m_generation, m_seq, m_size, rect, m_pixels});
            col += cols - 1;
        }
    }
    if (jobs.empty())
        return;
    m_jobs += int(jobs.size());
    {
        std::lock_guard guard(m_lock);
        for (Job& job : jobs)
            m_queue.push_back(std::move(job));
    }
    // One wake-up is enough for several jobs: the single worker checks the queue again before it
    // sleeps.
    m_wake.notify_one();
}

int RestRefiner::exactTiles() const
{
    int n = 0;
    for (const Tile& tile : m_tiles)
        n += tile.state == State::Exact;
    return n;
}

void RestRefiner::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        const QByteArray webp = encodeWebp(*job.pixels, job.size.width(), job.rect);
        // A failed encode is reported as well, so that `take` can lower `m_jobs` and requeue the
        // tiles.
        Done done{job.generation, job.seq, job.rect,
                  webp.isEmpty() ? QByteArray() : Refinement::encodeTile(job.seq, job.size, job.rect, webp)};
        // Gives up the worker's share of the picture before the result is published; a whole
        // picture may hang on it.
        job.pixels.reset();
        std::lock_guard guard(m_lock);
        m_done.push_back(std::move(done));
    }
}

} // namespace tavro
