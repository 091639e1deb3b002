/*
 * Writes a small text report when the process dies from one of the listed signals or from
 * std::terminate, then lets the signal end the process. installCrashHandlers() does the
 * preparation: it opens the folder, records the loaded modules and copies the header and prefix
 * into static storage, and only then registers the handlers. onSignal() calls writeReport(), which
 * formats through Output's fixed buffer straight to a file descriptor. The handler reads those
 * globals without locks, so they must be complete before registration.
 */
#include "platform/crash/CrashHandlers.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace quillon::crash {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr size_t kMaximumModules = 512;
constexpr size_t kNameBytes = 64;
constexpr int kMaximumFrames = 64;

// Where each loaded object lies, taken at install time: the handler names a frame
// by the object's file name and the offset into it, never by its path.
struct Module {
    uintptr_t start = 0;
    uintptr_t end = 0;
    uintptr_t base = 0;
    char name[kNameBytes] = {};
};

// All of it static: nothing is allocated once a signal arrives.
Module gModules[kMaximumModules];
size_t gModuleCount = 0;
char gExecutableName[kNameBytes] = {};
int gFolder = -1;
char gHeader[4096] = {};
size_t gHeaderLength = 0;
char gPrefix[kNameBytes] = {};
volatile sig_atomic_t gTerminating = 0;
std::atomic<bool> gWriting{false};
// A stack overflow leaves no room on the thread's own stack, so SA_ONSTACK runs the handler here.
// The report's buffer and frame array live on it too.
alignas(16) char gAlternateStack[65536];

// Keeps what follows the last slash, cut to 63 bytes and a terminator: "/usr/lib/libm.so.6"
// becomes "libm.so.6".
void copyName(char (&target)[kNameBytes], const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    std::strncpy(target, name, kNameBytes - 1);
    target[kNameBytes - 1] = '\0';
}

// Called by dl_iterate_phdr for one loaded object at a time; a nonzero result ends the walk, here
// once the table is full.
int addModule(dl_phdr_info* info, size_t, void*) {
    if (gModuleCount >= kMaximumModules) return 1;
    Module& module = gModules[gModuleCount];
    // These start values make the range empty, so an object without a PT_LOAD segment is skipped
    // below.
    uintptr_t start = UINTPTR_MAX, end = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        const uintptr_t from = info->dlpi_addr + header.p_vaddr;
        if (from < start) start = from;
        if (from + header.p_memsz > end) end = from + header.p_memsz;
    }
    if (end <= start) return 0;
    module.start = start;
    module.end = end;
    module.base = info->dlpi_addr;
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        copyName(module.name, info->dlpi_name);
    } else {
        // The main program has no name in the loader's list.
        std::memcpy(module.name, gExecutableName, kNameBytes);
    }
    ++gModuleCount;
    return 0;
}

// --- Async-signal-safe output ------------------------------------------------

struct Output {
    int fd;
    char buffer[512];
    size_t used = 0;

    void flush() {
        size_t done = 0;
        while (done < used) {
            // write() may take only part of the data or be interrupted, hence the loop. On another
            // error the rest is dropped, so put() always gets an empty buffer back.
            const ssize_t count = ::write(fd, buffer + done, used - done);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;
            done += size_t(count);
        }
        used = 0;
    }
    void put(const char* text, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            if (used == sizeof buffer) flush();
            buffer[used++] = text[i];
        }
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    // Digits are stored lowest first and written backwards: 7 with width 2 is stored as '7', '0'
    // and comes out as "07". The width must not exceed the array's 24 places.
    void decimal(unsigned long value, int width = 1) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count < width) digits[count++] = '0';
        while (count > 0) put(&digits[--count], 1);
    }
    void signedDecimal(long value) {
        if (value < 0) {
            put("-");
            // Adding one before negating avoids overflow for the smallest long: -5 gives -(-4) + 1
            // = 5.
            decimal(static_cast<unsigned long>(-(value + 1)) + 1);
        } else {
            decimal(static_cast<unsigned long>(value));
        }
    }
    void hex(uintptr_t value) {
        char digits[2 * sizeof(uintptr_t)];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0);
        put("0x");
        while (count > 0) put(&digits[--count], 1);
    }
};

struct CivilTime {
    long year;
    unsigned month, day, hour, minute, second;
};

// UTC calendar fields from seconds since 1970 (days-to-civil, proleptic Gregorian).
CivilTime civilTime(time_t seconds) {
    long days = long(seconds / 86400);
    long rest = long(seconds % 86400);
    // Division rounds towards zero, so a time before 1970 is moved back a day: -1 becomes day -1
    // with 86399 seconds left.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Shifts day 0 to 1 March of year 0, which puts the leap day at the end of a year. For
    // 1970-01-01, days is 719468, era 4, dayOfEra 135080, yearOfEra 369 and dayOfYear 306;
    // monthIndex 10 then gives January, day 1, and the year 369 + 1600 + 1 = 1970.
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long year = long(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, unsigned(rest / 3600), unsigned(rest % 3600 / 60), unsigned(rest % 60)};
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "signal";
    }
}

// YYYY-MM-DD and HH<sep>MM<sep>SS, for the report's file name and its capture time.
void putDate(Output& out, const CivilTime& time) {
    out.decimal(static_cast<unsigned long>(time.year), 4);
    out.put("-");
    out.decimal(time.month, 2);
    out.put("-");
    out.decimal(time.day, 2);
}

void putTime(Output& out, const CivilTime& time, const char* separator) {
    out.decimal(time.hour, 2);
    out.put(separator);
    out.decimal(time.minute, 2);
    out.put(separator);
    out.decimal(time.second, 2);
}

// <prefix>-YYYY-MM-DD-HHMMSS[-n].ips, made fresh; never follows or replaces anything.
int openReport(const CivilTime& time) {
    for (unsigned attempt = 0; attempt < 10; ++attempt) {
        char name[kNameBytes + 40];
        // Serves only as a text buffer: with descriptor -1 it must not fill up and flush. A prefix
        // of at most 63 bytes and, for a four-digit year, 24 more fit well within name.
        Output text{-1, {}, 0};
        text.put(gPrefix);
        text.put("-");
        putDate(text, time);
        text.put("-");
        putTime(text, time, "");
        if (attempt > 0) {
            text.put("-");
            text.decimal(attempt);
        }
        text.put(".ips");
        std::memcpy(name, text.buffer, text.used);
        name[text.used] = '\0';
        const int fd = ::openat(gFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken leads to another try, so a second report in the same second
        // ends in "-1.ips". Other errors are returned at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void writeFrame(Output& out, int index, void* frame) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(frame);
    out.put("#");
    out.decimal(unsigned(index), 2);
    out.put(" ");
    for (size_t i = 0; i < gModuleCount; ++i) {
        const Module& module = gModules[i];
        if (address < module.start || address >= module.end) continue;
        out.put(module.name);
        out.put("+");
        // The offset from the load address stays the same when the object is loaded elsewhere:
        // base 0x7f0000000000 and address 0x7f0000001234 give "+0x1234".
        out.hex(address - module.base);
        out.put("\n");
        return;
    }
    // No recorded module holds this address, for example because its library was loaded after
    // installation.
    out.put("?? ");
    out.hex(address);
    out.put("\n");
}

void writeReport(int signal, const siginfo_t* info) {
    // One report per process, whichever thread gets here first.
    if (gWriting.exchange(true)) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const CivilTime time = civilTime(now.tv_sec);
    const int fd = openReport(time);
    if (fd < 0) return;

    Output out{fd, {}, 0};
    out.put(gHeader, gHeaderLength);
    out.put("\n{\"captured_at\":\"");
    putDate(out, time);
    out.put("T");
    putTime(out, time, ":");
    out.put(".");
    // Nanoseconds become three-digit milliseconds: 45000000 gives "045".
    out.decimal(static_cast<unsigned long>(now.tv_nsec / 1000000), 3);
    out.put("Z\",\"cause\":\"");
    out.put(signal == SIGABRT && gTerminating ? "terminate" : "signal");
    out.put("\",\"signal\":\"");
    out.put(signalName(signal));
    out.put("\",\"signal_number\":\"");
    out.decimal(unsigned(signal));
    out.put("\",\"code\":\"");
    // Signed, because a signal sent by raise() or abort() carries a negative code on Linux.
    out.signedDecimal(info ? info->si_code : 0);
    // The faulting address only where the kernel reports one (not for a sent signal).
    if (info && info->si_code > 0 && (signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE)) {
        out.put("\",\"address\":\"");
        out.hex(reinterpret_cast<uintptr_t>(info->si_addr));
    }
    out.put("\"}\nbacktrace:\n");
    void* frames[kMaximumFrames];
    const int count = backtrace(frames, kMaximumFrames);
    for (int i = 0; i < count; ++i) writeFrame(out, i, frames[i]);
    out.flush();
    ::fsync(fd);
    ::close(fd);
}

void onSignal(int signal, siginfo_t* info, void*) {
    // The calls made for the report can change errno.
    const int savedErrno = errno;
    writeReport(signal, info);
    errno = savedErrno;
    // SA_RESETHAND restored the default action; raising again ends the process the way
    // the signal would have (the signal stays blocked until this handler returns).
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

[[noreturn]] void onTerminate() {
    // Set before abort(), so the SIGABRT it raises is reported with the cause "terminate".
    gTerminating = 1;
    std::abort();
}

// Returns an open descriptor for the folder, or -1 with errno set, which the installer passes on
// as its result.
int openPrivateFolder(const std::string& path) {
    // Make every missing level private; an existing parent is left as it is.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        // For "/a/b" the levels are "/a" and "/a/b". The search starts at 1 to pass over the root
        // slash, and npos makes substr take the whole path.
        const std::string level = path.substr(0, slash);
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return -1;
        if (slash == std::string::npos) break;
    }
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The checks below use this
    // descriptor, so they concern the very folder that was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        // close() may overwrite errno, so the cause is kept for the caller.
        const int code = errno;
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}

}  // namespace

int installCrashHandlers(const CrashHandlerSettings& settings) {
    // The strict size limits leave room for a terminator in the fixed buffers. A newline is
    // refused because the header must stay the report's single first line.
    if (settings.folder.empty() || settings.fileNamePrefix.empty() || settings.fileNamePrefix.size() >= kNameBytes ||
        settings.headerLine.size() >= sizeof gHeader || settings.headerLine.find('\n') != std::string::npos) {
        return EINVAL;
    }
    // The descriptor stays open after a successful install, so the handler can create its file
    // with openat() and needs no folder path.
    const int folder = openPrivateFolder(settings.folder);
    if (folder < 0) return errno;

    // Loads the unwinder now, so the first backtrace in a handler allocates nothing.
    void* warmUp[2];
    backtrace(warmUp, 2);

    char executable[4096];
    // readlink() adds no terminator, so one byte is held back for it. This comes before the module
    // walk because addModule() copies the executable's name for the main program.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    executable[length > 0 ? length : 0] = '\0';
    copyName(gExecutableName, length > 0 ? executable : "program");
    // Starting from zero lets a repeated install rebuild the table instead of adding to it.
    gModuleCount = 0;
    dl_iterate_phdr(addModule, nullptr);

    std::memcpy(gHeader, settings.headerLine.data(), settings.headerLine.size());
    gHeaderLength = settings.headerLine.size();
    std::strncpy(gPrefix, settings.fileNamePrefix.c_str(), kNameBytes - 1);
    gFolder = folder;

    stack_t stack{};
    stack.ss_sp = gAlternateStack;
    stack.ss_size = sizeof gAlternateStack;
    if (sigaltstack(&stack, nullptr) != 0) return errno;

    struct sigaction action {};
    action.sa_sigaction = onSignal;
    // SA_SIGINFO selects the three-argument handler, which supplies the signal code and the
    // faulting address.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) {
        if (sigaction(signal, &action, nullptr) != 0) return errno;
    }
    std::set_terminate(onTerminate);
    return 0;
}

}  // namespace quillon::crash
