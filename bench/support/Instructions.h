#pragma once
// The user-space instructions this thread has run (the kernel's performance counter, as
// `perf stat -e instructions:u` counts them), so that a benchmark on a loaded machine prints a figure
// that does not move with the load. Zero when the counter cannot be opened (no such counter, or the
// system forbids it).

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace zorbench {

class InstructionCounter
{
public:
    InstructionCounter()
    {
        perf_event_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool Works() const { return m_fd >= 0; }
    // Instructions of this thread since the counter opened.
    std::uint64_t Now() const
    {
        std::uint64_t n = 0;
        if (m_fd < 0 || read(m_fd, &n, sizeof n) != ssize_t(sizeof n))
            return 0;
        return n;
    }
    // The one counter of the process's main thread.
    static const InstructionCounter& Main()
    {
        static const InstructionCounter counter;
        return counter;
    }

private:
    int m_fd = -1;
};

}  // namespace zorbench
