#pragma once

// One connection to the PipeWire daemon with a thread of its own (a pw_thread_loop) that runs the streams
// made on it: their callbacks run on that thread. open() connects at once, so a machine without PipeWire is
// told at once. Destroying the link stops the thread first: no callback runs after that.
//
// Created and destroyed on one thread (the main thread); `lock`/`unlock` around every call into the
// streams from that thread, as pw_thread_loop requires.

#include <QString>
#include <memory>

struct pw_thread_loop;
struct pw_context;
struct pw_core;

namespace tavro {

class PipeWireLink {
public:
    // `remote`: the daemon's socket name or path; empty: PIPEWIRE_REMOTE, else the usual one. Null when
    // the daemon cannot be reached; `why` then says why (for the log).
    static std::unique_ptr<PipeWireLink> open(const QString& threadName, const QString& remote,
                                              QString* why);
    ~PipeWireLink();
    PipeWireLink(const PipeWireLink&) = delete;
    PipeWireLink& operator=(const PipeWireLink&) = delete;

    pw_core* core() const { return m_core; }
    pw_thread_loop* loop() const { return m_loop; }
    void lock();
    void unlock();
    // Starts the thread, once the streams are made.
    bool start();

private:
    PipeWireLink() = default;

    pw_thread_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    bool m_started = false;
};

} // namespace tavro
