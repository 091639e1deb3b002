#pragma once
// The retry state kept across restarts: failures in a row, when the next retry is
// due and when the last check got an answer. Stored as UTF-8 JSON (a byte value,
// not text) under "QuillonUpdateRecovery.v1" in the user settings; dates are
// seconds since 2001-01-01 UTC.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/foundation/Date.h"

class QSettings;

namespace quillon {

struct RecoveryState {
    static inline const QString kKey = QStringLiteral("QuillonUpdateRecovery.v1");

    int attempt = 0;
    std::optional<Date> notBefore;
    std::optional<Date> lastSuccessfulCheck;

    QByteArray encode() const;
    // nullopt when the bytes are not JSON of this shape ("attempt" required).
    static std::optional<RecoveryState> decode(const QByteArray& bytes);

    // A clock once set ahead must not silence checks: a last check in the future
    // counts as none, and a due time more than a day ahead is brought back to a day.
    RecoveryState sanitised(Date now) const;

    static std::optional<RecoveryState> load(QSettings& settings);
    void save(QSettings& settings) const;

    friend bool operator==(const RecoveryState&, const RecoveryState&) = default;
};

}  // namespace quillon
