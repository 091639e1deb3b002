#pragma once
// Reads JSON text into an ordered value in time that grows with the text's size.
// The library's own reader inserts each key of an object by walking the keys before
// it, so an object of n keys costs n²/2 comparisons (a million keys: most of an
// hour). This reader gives the same value, keys in the order written and a repeated
// key keeping its first place with its last value, but finds repeated keys through a
// hash of the keys already read.
#include <QByteArray>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon::json {

// The value of `bytes`, or nullopt when they are not one JSON text (comments and
// trailing content refused). It does not bound nesting: callers check that first.
std::optional<Json> buildDocument(const QByteArray& bytes);

}  // namespace quillon::json
