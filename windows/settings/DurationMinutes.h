#pragma once
// The strict reading of a typed duration: one optional sign, then ASCII digits and
// nothing else (no spaces, no decimal point, no other digit forms), a value that
// fits 64 bits, and in 1…480 minutes. Leading zeros are fine ("007" is 7).
#include <QString>
#include <optional>

namespace quillon {

std::optional<qint64> parseDurationMinutes(const QString& text);

}  // namespace quillon
