#pragma once
// The CPU time the calling thread has used: what a piece of work cost, which a busy
// machine does not stretch as it stretches the wall clock. Tests bound a cost with it,
// with a margin wide enough that only a fault in the order of the work (quadratic,
// say) reaches the bound.
#include <ctime>

namespace quillon::test {

inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The thread's CPU seconds spent since it was made.
class ThreadCpuStopwatch {
public:
    double seconds() const { return threadCpuSeconds() - start_; }

private:
    double start_ = threadCpuSeconds();
};

}  // namespace quillon::test
