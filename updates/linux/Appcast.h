#pragma once
// The update feed: an RSS document whose items announce releases. Read with
// QXmlStreamReader (no document type declarations accepted, so no entities of
// any kind), in this subset, the update elements in the namespace kNamespace:
//
//   <rss version="2.0" xmlns:quillon="https://quillon.app/xml/update">
//    <channel><item>
//     <title>…</title> <description>plain-text notes</description> <link>https://…</link>
//     <quillon:version>42</quillon:version>                         (the build, required)
//     <quillon:shortVersionString>1.2.0</quillon:shortVersionString> (shown; default: the build)
//     <quillon:informationalUpdate/>                                 (nothing to download)
//     <quillon:minimumAutoupdateVersion>30</quillon:minimumAutoupdateVersion>
//     <enclosure url="https://…/QuillonTodo-42.zip" length="1234"
//                quillon:edSignature="Base64 of 64 bytes" type="application/zip"/>
//    </item></channel>
//   </rss>
//
// The feed's own bytes are signed too: a detached Ed25519 signature (Base64) is
// published beside it at the feed's address with ".sig" appended.
#include <QByteArray>
#include <QString>
#include <variant>
#include <vector>

#include "updates/engine/AppcastItem.h"
#include "updates/engine/UpdateError.h"

namespace quillon {

class Appcast {
public:
    static inline const QString kNamespace = QStringLiteral("https://quillon.app/xml/update");

    // The items, or a feed error (1002) for anything that is not such a document.
    // An item without a usable https enclosure (and not information-only) is left out.
    static std::variant<std::vector<AppcastItem>, UpdateError> parse(const QByteArray& bytes, const QString& runningVersion);
    // The newest item whose build is above `runningVersion`; null when none is.
    static const AppcastItem* best(const std::vector<AppcastItem>& items, const QString& runningVersion);
    // The release tool's item text.
    static QString itemXml(const AppcastItem& item);
};

}  // namespace quillon
