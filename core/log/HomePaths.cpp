#include "core/log/HomePaths.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace quillon::homePaths {

namespace {

// A character that may continue a file name: an occurrence followed by one is part
// of a longer name ("/home/al" inside "/home/alice"), not the home folder.
bool continuesName(QChar c) {
    if (c.isSpace()) return false;
    static const QString ends = QStringLiteral("/\"'`,;:)]}>");
    return !ends.contains(c);
}

// A character that may come before a name part of a longer path ("/x/home/al").
bool precedesInside(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-'); }

QString withoutTrailingSlashes(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

QString abbreviated(const QString& text, const QString& rawHome) {
    const QString home = withoutTrailingSlashes(rawHome);
    if (home.size() < 2 || !home.startsWith(QLatin1Char('/')) || !text.contains(home)) return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(home); at >= 0; at = text.indexOf(home, at + 1)) {
        if (at < from) continue;
        const qsizetype end = at + home.size();
        if (at > 0 && precedesInside(text[at - 1])) continue;
        if (end < text.size() && continuesName(text[end])) continue;
        result += QStringView(text).mid(from, at - from);
        result += QLatin1Char('~');
        from = end;
    }
    result += QStringView(text).mid(from);
    return result;
}

QString abbreviated(const QString& text) {
    const QString home = withoutTrailingSlashes(QDir::homePath());
    // The resolved form costs a look at the disk: kept until $HOME changes.
    static std::mutex mutex;
    static QString knownHome;
    static QString knownResolved;
    QString resolved;
    {
        std::lock_guard lock(mutex);
        if (home != knownHome) {
            knownHome = home;
            knownResolved = QFileInfo(home).canonicalFilePath();
        }
        resolved = knownResolved;
    }
    QString result = abbreviated(text, home);
    if (!resolved.isEmpty() && resolved != home) result = abbreviated(result, resolved);
    return result;
}

}  // namespace quillon::homePaths
