#pragma once
// One motto: its sentence (stored trimmed, may hold inner line breaks), the
// region it lives in (kept while it is archived, so a restore knows where it
// goes back to), when it was written and, while archived, when it was archived.
#include <QString>
#include <QUuid>
#include <optional>

#include "mottos/model/MottoRegion.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

namespace quillon {

struct MottoItem {
    QUuid id;
    QString text;
    MottoRegion region = MottoRegion::displayed;
    Date createdAt;
    std::optional<Date> archivedAt;

    bool isArchived() const { return archivedAt.has_value(); }

    // {"id", "text", "region", "createdAt", "archivedAt"}, the last only while archived.
    Json toJson() const;
    // Requires the first four keys; an absent or null "archivedAt" reads as active.
    // Throws DecodingError.
    static MottoItem fromJson(const Json& object);

    friend bool operator==(const MottoItem&, const MottoItem&) = default;
};

}  // namespace quillon
