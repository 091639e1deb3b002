// Writes one file through files::writeAtomically and nothing else, so a test can run
// it under strace and make one of its system calls fail (or kill it there):
//   atomic_write_probe <path> <byte count>
// writes that many 'n' bytes; exits 0 on success, else prints the errno and exits 1.
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "platform/foundation/Files.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const QByteArray bytes(QByteArray(argv[2]).toInt(), 'n');
    const auto error = quillon::files::writeAtomically(QString::fromLocal8Bit(argv[1]), bytes);
    if (!error) return 0;
    std::printf("%d\n", error->code);
    return 1;
}
