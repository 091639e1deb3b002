/*
 * Lowers the calling thread's CPU and disk priority through per-thread kernel calls, and reads
 * both back.
 */
#include "platform/system/BackgroundPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace quillon::threadpriority {

namespace {

// From the kernel's ioprio interface (glibc has no wrapper).
constexpr int kWhoProcess = 1;  // a thread id counts as a "process" here
constexpr int kClassShift = 13;
constexpr int kClassIdle = 3;

pid_t threadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

}  // namespace

bool lowerCurrentThreadToBackground() {
    const pid_t tid = threadId();
    // Both results are stored before they are joined, so a refused nice value cannot skip the I/O
    // request.
    const bool niced = ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), 19) == 0;
    const bool idle = ::syscall(SYS_ioprio_set, kWhoProcess, tid, kClassIdle << kClassShift) == 0;
    return niced && idle;
}

Priority ofCurrentThread() {
    const pid_t tid = threadId();
    Priority priority;
    errno = 0;
    priority.nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    const long io = ::syscall(SYS_ioprio_get, kWhoProcess, tid);
    // The class sits above 13 level bits: 24576 >> 13 gives 3, and a failed query reads as 0.
    priority.ioClass = io < 0 ? 0 : static_cast<int>(io >> kClassShift);
    return priority;
}

}  // namespace quillon::threadpriority
