/*
 * Chooses between an item's name and its address, then flattens the result to one line. An address
 * is parsed into parts and written back without its scheme; one with a host also loses its outer
 * slashes, while one without, such as a mail address, keeps the rest as it stands. The item's name
 * is the fallback when parsing fails or nothing is left.
 */
#include "quick-launch/menubar/ShortcutMenuLabel.h"

#include <QRegularExpression>

#include "quick-launch/model/UrlReference.h"

namespace quillon {

namespace {

// Every line break (of any convention) becomes one space.
QString oneLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("[\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]"));
    QString joined = text;
    joined.replace(breaks, QStringLiteral(" "));
    return joined;
}

// The reference written back without its scheme, with a leading "www." of the host dropped.
QString withoutScheme(const UrlReference& parts) {
    QString text;
    if (parts.hasAuthority) {
        QString host = parts.host;
        // Lower-cased only for the test; the host keeps its own spelling.
        if (host.toLower().startsWith(QLatin1String("www."))) host.remove(0, 4);
        text += QStringLiteral("//");
        if (parts.userInfo) text += *parts.userInfo + QLatin1Char('@');
        text += host;
        if (parts.port) text += QLatin1Char(':') + *parts.port;
    }
    text += parts.path;
    if (parts.query) text += QLatin1Char('?') + *parts.query;
    if (parts.fragment) text += QLatin1Char('#') + *parts.fragment;
    return text;
}

QString addressLabel(const QuickLaunchItem& item) {
    const std::optional<UrlReference> parts = UrlReference::parse(item.url);
    if (!parts) return item.name;
    QString text = withoutScheme(*parts);
    if (text.isEmpty()) text = item.name;
    if (text.startsWith(QLatin1String("//"))) {
        text.remove(0, 2);
        qsizetype start = 0;
        qsizetype end = text.size();
        while (start < end && text[start] == QLatin1Char('/')) ++start;
        while (end > start && text[end - 1] == QLatin1Char('/')) --end;
        // Only the ends are trimmed: "//example.com:8080/?q=1" gives "example.com:8080/?q=1", with
        // the slash before the query kept.
        text = text.mid(start, end - start);
    }
    return text;
}

}  // namespace

QString shortcutMenuLabel(const QuickLaunchItem& item) {
    // A name given by the user, or one that differs from what the address yields, is shown as it
    // is.
    const bool showsAddress = item.kind == QuickLaunchKind::web && !item.customName &&
                              item.name == QuickLaunchItem::webName(item.url);
    return oneLine(showsAddress ? addressLabel(item) : item.name);
}

}  // namespace quillon
