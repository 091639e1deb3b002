/*
 * Turns feed bytes into release items, picks the one to offer and writes an item back as XML.
 * Parsing is one forward pass: an item's start tag opens an empty record, its child elements fill
 * it, and its end tag keeps or drops it. Malformed XML or a wrong root fails the whole feed, while
 * an unusable item is only left out. The running version serves twice, to mark major upgrades
 * during parsing and as the floor when the newest item is chosen.
 */
#include "updates/linux/Appcast.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "updates/linux/BundleVersion.h"

namespace quillon {

namespace {

UpdateError feedError(const QString& why) {
    return engineError(updateError::feed, QStringLiteral("The update feed could not be read: %1").arg(why));
}

}  // namespace

std::variant<std::vector<AppcastItem>, UpdateError> Appcast::parse(const QByteArray& bytes, const QString& runningVersion) {
    QXmlStreamReader reader(bytes);
    std::vector<AppcastItem> items;
    bool sawRss = false;
    std::optional<AppcastItem> current;
    bool hasEnclosure = false;

    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // Stopping at the declaration itself means no entity it defines is ever expanded in later
        // text.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            return feedError(QStringLiteral("document type declarations are not accepted"));
        }
        if (token == QXmlStreamReader::StartElement) {
            const auto name = reader.name();
            const bool ours = reader.namespaceUri() == kNamespace;
            if (!sawRss) {
                if (name != QLatin1String("rss") || !reader.namespaceUri().isEmpty()) return feedError(QStringLiteral("not an RSS document"));
                sawRss = true;
                continue;
            }
            // An item start inside an open item discards what was read so far; the outer end tag
            // then finds nothing open and is ignored.
            if (name == QLatin1String("item") && !ours) {
                current = AppcastItem{};
                hasEnclosure = false;
                continue;
            }
            // Skips the channel's own title, link and description, which stand outside an item.
            if (!current) continue;
            if (ours && name == QLatin1String("version")) {
                // Reads through the closing tag. A child element in here is a reader error, which
                // ends the loop and fails the whole feed below.
                current->versionString = reader.readElementText().trimmed();
            } else if (ours && name == QLatin1String("shortVersionString")) {
                current->displayVersionString = reader.readElementText().trimmed();
            } else if (ours && name == QLatin1String("informationalUpdate")) {
                // Presence alone sets the flag, whatever text the element holds.
                current->isInformationOnlyUpdate = true;
                reader.skipCurrentElement();
            } else if (ours && name == QLatin1String("minimumAutoupdateVersion")) {
                current->minimumAutoupdateVersion = reader.readElementText().trimmed();
            } else if (!ours && name == QLatin1String("description")) {
                current->releaseNotes = reader.readElementText();
            } else if (!ours && name == QLatin1String("link")) {
                current->infoURL = QUrl(reader.readElementText().trimmed(), QUrl::StrictMode);
            } else if (!ours && name == QLatin1String("enclosure")) {
                const auto attributes = reader.attributes();
                current->enclosureURL = QUrl(attributes.value(QLatin1String("url")).toString(), QUrl::StrictMode);
                bool ok = false;
                current->enclosureLength = attributes.value(QLatin1String("length")).toLongLong(&ok);
                // A missing or unreadable length becomes 0, which drops the item at its end tag
                // unless it is information-only.
                if (!ok) current->enclosureLength = 0;
                // Matched by namespace, not prefix. A missing signature stays empty here and does
                // not drop the item.
                current->edSignature = attributes.value(kNamespace, QLatin1String("edSignature")).toString();
                hasEnclosure = true;
                reader.skipCurrentElement();
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("item") && current) {
            // Taken out and reset before the checks, so each early continue leaves no item open.
            AppcastItem item = std::move(*current);
            current.reset();
            if (item.versionString.isEmpty()) continue;
            if (item.displayVersionString.isEmpty()) item.displayVersionString = item.versionString;
            if (!item.isInformationOnlyUpdate) {
                const bool usable = hasEnclosure && item.enclosureURL.isValid() &&
                                    item.enclosureURL.scheme() == QLatin1String("https") && !item.enclosureURL.host().isEmpty() &&
                                    item.enclosureLength > 0;
                if (!usable) continue;
            }
            // With a minimum of 30, a running build 29 compares below it and makes this a major
            // upgrade; build 30 compares equal and does not.
            if (item.minimumAutoupdateVersion && compareBundleVersions(runningVersion, *item.minimumAutoupdateVersion) < 0) {
                item.isMajorUpgrade = true;
            }
            items.push_back(std::move(item));
        }
    }
    // A reader error also ends the loop, so a feed cut off halfway returns an error, not the items
    // collected so far.
    if (reader.hasError()) return feedError(reader.errorString());
    if (!sawRss) return feedError(QStringLiteral("empty document"));
    return items;
}

// The result points into `items`, so it is valid only while that vector lives unchanged. Both
// comparisons are strict: with 41 running and items 41, 42, 43 and 43, the first 43 wins.
const AppcastItem* Appcast::best(const std::vector<AppcastItem>& items, const QString& runningVersion) {
    const AppcastItem* winner = nullptr;
    for (const AppcastItem& item : items) {
        if (compareBundleVersions(item.versionString, runningVersion) <= 0) continue;
        if (!winner || compareBundleVersions(item.versionString, winner->versionString) > 0) winner = &item;
    }
    return winner;
}

QString Appcast::itemXml(const AppcastItem& item) {
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    // Written before the start tag, so the declaration lands on the item element and the text can
    // be read without an enclosing rss element.
    writer.writeNamespace(kNamespace, QStringLiteral("quillon"));
    writer.writeStartElement(QStringLiteral("item"));
    writer.writeTextElement(QStringLiteral("title"), QStringLiteral("Version ") + item.displayVersionString);
    writer.writeTextElement(kNamespace, QStringLiteral("version"), item.versionString);
    writer.writeTextElement(kNamespace, QStringLiteral("shortVersionString"), item.displayVersionString);
    if (!item.releaseNotes.isEmpty()) writer.writeTextElement(QStringLiteral("description"), item.releaseNotes);
    writer.writeStartElement(QStringLiteral("enclosure"));
    writer.writeAttribute(QStringLiteral("url"), item.enclosureURL.toString(QUrl::FullyEncoded));
    writer.writeAttribute(QStringLiteral("length"), QString::number(item.enclosureLength));
    writer.writeAttribute(QStringLiteral("type"), QStringLiteral("application/zip"));
    writer.writeAttribute(kNamespace, QStringLiteral("edSignature"), item.edSignature);
    writer.writeEndElement();
    writer.writeEndElement();
    return text.trimmed();
}

}  // namespace quillon
