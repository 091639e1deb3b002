#pragma once
// The calling thread's scheduling and I/O priority. Long file-system work (the storage
// clean-up's scans and removals) lowers its worker thread to the background: nice 19
// and the idle I/O class, so that it yields to everything else on the machine. Linux
// sets both per thread, by the thread's id; Qt's thread priorities change neither.
namespace quillon::threadpriority {

struct Priority {
    int nice = 0;
    int ioClass = 0;  // 0 none (follows nice), 1 real time, 2 best effort, 3 idle
};

// Lowers the calling thread to nice 19 and the idle I/O class; false when either was
// refused (the other is still applied).
bool lowerCurrentThreadToBackground();
// The calling thread's current priority.
Priority ofCurrentThread();

}  // namespace quillon::threadpriority
