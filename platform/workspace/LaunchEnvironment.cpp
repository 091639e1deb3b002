#include "platform/workspace/LaunchEnvironment.h"

#include <sys/stat.h>

extern char** environ;

namespace quillon {

namespace {

// Written once at start, before any other thread exists; read-only afterwards.
LaunchEnvironment* captured = nullptr;

}  // namespace

LaunchEnvironment LaunchEnvironment::current() {
    LaunchEnvironment result;
    // Reading the umask means setting it; put it straight back.
    result.umask = ::umask(0);
    ::umask(result.umask);
    for (char** entry = environ; entry && *entry; ++entry) result.variables.append(QByteArray(*entry));
    return result;
}

void LaunchEnvironment::captureAtStart() {
    if (captured) return;
    captured = new LaunchEnvironment(current());
}

LaunchEnvironment LaunchEnvironment::original() { return captured ? *captured : current(); }

std::optional<QByteArray> LaunchEnvironment::value(const QByteArray& name) const {
    const QByteArray prefix = name + '=';
    for (const QByteArray& variable : variables) {
        if (variable.startsWith(prefix)) return variable.mid(prefix.size());
    }
    return std::nullopt;
}

QStringList LaunchEnvironment::searchPath() const {
    // The usual default when PATH is unset, as the shells and execvp use it.
    const QByteArray path = value("PATH").value_or(QByteArrayLiteral("/usr/local/bin:/usr/bin:/bin"));
    QStringList result;
    for (const QByteArray& directory : path.split(':')) {
        if (!directory.isEmpty()) result.append(QString::fromLocal8Bit(directory));
    }
    return result;
}

}  // namespace quillon
