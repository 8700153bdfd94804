#pragma once

// The system calls that V4L2 capture needs, behind an interface so that the capture code can be run against
// a simulated device. The system implementation goes through libv4l2, which also converts the picture
// formats of unusual cameras into common ones.
//
// Every call behaves as its system counterpart: -1 (or MAP_FAILED) with errno set on failure. A descriptor
// returned by `open` can be waited on with poll(2) for POLLIN when a picture is ready. Thread-safe.

#include <cstddef>
#include <cstdint>

namespace tavro {

class V4l2Io {
public:
    virtual ~V4l2Io() = default;

    virtual int open(const char* path, int flags) = 0;
    virtual int close(int fd) = 0;
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    // A shared, readable and writable mapping of a capture buffer.
    virtual void* mmap(std::size_t length, int fd, int64_t offset) = 0;
    virtual int munmap(void* start, std::size_t length) = 0;

    // The calls of this computer's devices.
    static V4l2Io& system();
};

} // namespace tavro
