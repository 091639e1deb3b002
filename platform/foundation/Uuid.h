#pragma once
// UUIDs in the stored form: upper-case 8-4-4-4-12 hexadecimal text.
#include <QString>
#include <QUuid>
#include <optional>

namespace quillon {

QString uuidString(const QUuid& uuid);
// Accepts exactly the 36-character 8-4-4-4-12 shape (either case); braces and other forms are refused.
std::optional<QUuid> parseUuid(const QString& text);
QUuid makeUuid();

}  // namespace quillon
