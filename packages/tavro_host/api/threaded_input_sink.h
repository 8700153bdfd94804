#pragma once

// The part that input sinks making their events on a thread of their own share: the thread and the posting
// of work to it, and the queue of text waiting to be typed there.
//
// Text waits its turn on the sink's thread, and typing takes time, so at most `maxQueuedTextUnits` units
// wait or are being typed at once: text beyond that is dropped, not queued. Each text is first cut to
// `maxTextUnits` (see `typeable`). `dropWaitingText` makes the text posted before it, waiting or being typed,
// stop: `typeText` is told by `stillWanted` when to give up (after its current piece).
//
// Threads: `text` and `dropWaitingText` are called on one thread (the main thread); `typeText` and the work
// given to `post` run on the sink's thread, in the order they were posted. The subclass starts the thread
// when it is ready for work and ends it in its destructor, with `finish`, while its members are still there.

#include "api/input_sink.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

namespace tavro {

class ThreadedInputSink : public InputSink {
public:
    ThreadedInputSink(qsizetype maxTextUnits, qsizetype maxQueuedTextUnits);
    ~ThreadedInputSink() override;
    ThreadedInputSink(const ThreadedInputSink&) = delete;
    ThreadedInputSink& operator=(const ThreadedInputSink&) = delete;

    // Posts `text` to be typed unless input is unavailable, the text is empty or the queue is full.
    void text(const QString& text) override;

protected:
    // Starts the sink's thread, named `name`.
    void startThread(const QString& name);
    // The object that lives on the sink's thread: the parent and context of what works there.
    QObject* context() const { return m_context; }
    // Runs `work` on the sink's thread after the work posted before it.
    virtual void post(std::function<void()> work);
    // Posts `last`, then ends the thread once it has run and waits for that. Called by the destructor of the
    // subclass.
    void finish(std::function<void()> last);

    // On the sink's thread: types `text`, posted when `generation` was current.
    virtual void typeText(const QString& text, quint64 generation) = 0;
    // Whether text posted at `generation` is still to be typed.
    bool stillWanted(quint64 generation) const { return generation == m_generation; }
    // Text posted so far is dropped, and the text being typed stops after its current piece.
    void dropWaitingText() { ++m_generation; }

    // The units of the piece of `text` that starts at `at`: at most `pieceUnits`, fewer where the last would
    // split a surrogate pair (the pair goes whole into the next piece).
    static qsizetype pieceAt(const QString& text, qsizetype at, qsizetype pieceUnits);
    // The pixel of `fraction` along a side of `length` pixels: 1.0 is the last pixel, not the one past it.
    static int pixelAt(double fraction, int length);

private:
    const qsizetype m_maxTextUnits;
    const qsizetype m_maxQueuedTextUnits;
    QThread m_thread;
    QObject* m_context; // lives on m_thread; work is posted to it

    // Written on the main thread, read on the sink's: units of text posted and not yet typed, and the count
    // of drops, which text posted before the latest drop compares with to know it was dropped.
    std::atomic<qsizetype> m_queuedTextUnits = 0;
    std::atomic<quint64> m_generation = 0;
};

} // namespace tavro
