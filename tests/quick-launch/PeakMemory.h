#pragma once
// The process's peak resident memory (VmHWM), and resetting it so that the
// peak of one piece of work can be read on its own. Linux only.
#include <QByteArray>
#include <QFile>

namespace quillon::test::peakMemory {

// False when the kernel does not let the process reset its own peak.
inline bool reset() {
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// Peak resident memory in KiB since start or the last reset; -1 when unknown.
inline qint64 peakKiB() {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resident memory now, in KiB.
inline qint64 residentKiB() {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

}  // namespace quillon::test::peakMemory
