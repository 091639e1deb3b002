/*
 * Builds the text of a Desktop Entry and brings the file on disk into line with it. install()
 * finds the bundle, checks that its identifier can be a file name, fills in the template through
 * entryText() and writes only when the bytes differ. The checks all come before the write, so a
 * bundle that fails one leaves an existing entry as it was.
 */
#include "app/identity/DesktopIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"

namespace quillon::desktopIdentity {

namespace {

// Characters that make the Desktop Entry rules quote an Exec argument.
bool isReserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

Error missing(const QString& what) { return Error::application(1, what); }

}  // namespace

// Works in a single pass, so a backslash added for one character is not escaped again.
QString stringValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// Applies three layers whose order matters, since a reader undoes them in reverse: percent signs,
// quoting, then string escapes. The path /opt/My $App is first quoted as "/opt/My \$App" and ends
// as "/opt/My \\$App", because the last step doubles the backslash that quoting added.
QString execArgument(const QString& argument) {
    QString arg = argument;
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty argument is quoted too, as "", or it would disappear from the command line.
    const bool quote = arg.isEmpty() || std::any_of(arg.begin(), arg.end(), isReserved);
    if (quote) {
        QString quoted;
        for (const QChar c : arg) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
                quoted += QLatin1Char('\\');
            }
            quoted += c;
        }
        arg = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return stringValue(arg);
}

// The icon path is a plain string value and not a command argument, so it gets neither quotes nor
// doubled percent signs.
QByteArray entryText(const QByteArray& templateText, const QString& executable, const QString& iconPath) {
    QString text = QString::fromUtf8(templateText);
    text.replace(QStringLiteral("@EXEC@"), execArgument(executable));
    text.replace(QStringLiteral("@ICON@"), stringValue(iconPath));
    return text.toUtf8();
}

QString entryPath(const QString& applicationsFolder, const QString& bundleIdentifier) {
    return applicationsFolder + QLatin1Char('/') + bundleIdentifier + QStringLiteral(".desktop");
}

std::optional<Error> install(const QString& bundlePath, const QString& executable, const QString& applicationsFolder,
                             Outcome* outcome) {
    // Set before the first return, so the caller reads a defined value on failure too.
    if (outcome) *outcome = Outcome::unchanged;
    // The running bundle's settings are read once per process, however large its Info.json.
    const std::optional<Bundle>& running = Bundle::main();
    const bool isRunning = running && running->path() == QDir::cleanPath(bundlePath);
    // Owns the bundle that the pointer below may refer to, so it has to live until the function
    // ends.
    const std::optional<Bundle> other = isRunning ? std::nullopt : Bundle::at(bundlePath);
    const Bundle* bundle = isRunning ? &*running : other ? &*other : nullptr;
    if (!bundle) return missing(QStringLiteral("%1 is not an application bundle.").arg(bundlePath));
    const Json& info = bundle->info();
    const auto identifier = info.find("CFBundleIdentifier");
    // The order counts: the iterator is checked before it is used, and the type before get(),
    // which throws on a value that is not a string. A leading dot is refused because it would make
    // the entry a hidden file.
    if (identifier == info.end() || !identifier->is_string() || identifier->get<std::string>().empty() ||
        identifier->get<std::string>().front() == '.') {
        return missing(QStringLiteral("The bundle %1 names no identifier.").arg(bundlePath));
    }
    const QString id = QString::fromStdString(identifier->get<std::string>());
    // The identifier names a file: keep it to the characters a desktop-file ID may hold.
    for (const QChar c : id) {
        // isLetterOrNumber() accepts letters of every script, so the limit of 128 narrows it to
        // ASCII. A slash is refused, which keeps the file directly inside the applications folder:
        // "org.example.app" passes, "org/app" does not.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_')) {
            return missing(QStringLiteral("The bundle identifier \"%1\" cannot name a desktop entry.").arg(id));
        }
    }

    Error readError;
    const auto templateText = files::readAll(bundle->resourcesPath() + QLatin1Char('/') + kTemplateRelativePath, &readError);
    if (!templateText) return readError;
    const QByteArray wanted =
        entryText(*templateText, executable, bundle->resourcesPath() + QLatin1Char('/') + kIconRelativePath);

    const QString path = entryPath(applicationsFolder, id);
    // A file that is missing or cannot be read is no error here; it goes on to the write, which
    // reports its own failure.
    if (const auto present = files::readAll(path); present && *present == wanted) return std::nullopt;
    if (auto error = files::writeAtomically(path, wanted)) return error;
    if (outcome) *outcome = Outcome::written;
    return std::nullopt;
}

}  // namespace quillon::desktopIdentity
