#pragma once
// The processor time the calling thread has used: what a test bounds a cost by. A busy
// machine stretches the wall clock many times over (the thread waits its turn for a
// core), but hardly the work the thread does itself, so a bound on this with a wide
// margin holds beside other programs and still catches work that grows out of bounds.
// Speed figures belong in bench/, not in a bound like this.
#include <ctime>

namespace quillon::test {

class ThreadCpuTime {
public:
    ThreadCpuTime() : start_(now()) {}

    // Seconds of processor time this thread used since this was made (or restarted).
    double seconds() const { return now() - start_; }
    void restart() { start_ = now(); }

private:
    static double now() {
        timespec time{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    }

    double start_;
};

}  // namespace quillon::test
