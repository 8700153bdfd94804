#pragma once

// One connection to the PipeWire daemon with threads of its own: a pw_thread_loop for the connection and
// PipeWire's data thread, where the streams made on it process their samples (they ask for it with
// PW_STREAM_FLAG_RT_PROCESS, so a busy connection thread never delays the sound). open() connects at once,
// so a machine without PipeWire is told at once. Its owner destroys its streams first (under `lock`), which
// waits for a running callback; destroying the link then stops its threads.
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
    static std::unique_ptr<PipeWireLink> open(const QString& threadName, const QString& remote, QString* why);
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
