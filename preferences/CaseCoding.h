#pragma once
// JSON coding of enumerations stored by case name, shared by the preferences
// record and the values it holds: a string that names no case is refused.
#include <QString>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

namespace quillon::caseCoding {

// Reads `value` as the case name of an enumeration, looked up with `named`;
// throws DecodingError for a non-string or an unknown name.
template <typename E>
E decode(const Json& value, const char* what, std::optional<E> (*named)(const QString&)) {
    const QString name = json::toString(value, what);
    if (auto found = named(name)) return *found;
    json::corrupt(std::string("Cannot initialize ") + what + " from invalid String value " + json::utf8(name));
}

// Reads an array of JSON values; throws DecodingError when `value` is not an array.
const Json& array(const Json& value, const char* what);

}  // namespace quillon::caseCoding
