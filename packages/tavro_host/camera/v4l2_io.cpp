#include "camera/v4l2_io.h"

#include <libv4l2.h>
#include <sys/mman.h>

namespace tavro {

namespace {
class SystemV4l2Io final : public V4l2Io {
public:
    int open(const char* path, int flags) override { return v4l2_open(path, flags); }
    int close(int fd) override { return v4l2_close(fd); }
    int ioctl(int fd, unsigned long request, void* argument) override
    {
        return v4l2_ioctl(fd, request, argument);
    }
    void* mmap(std::size_t length, int fd, int64_t offset) override
    {
        return v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    }
    int munmap(void* start, std::size_t length) override { return v4l2_munmap(start, length); }
};
} // namespace

V4l2Io& V4l2Io::system()
{
    static SystemV4l2Io io;
    return io;
}

} // namespace tavro
