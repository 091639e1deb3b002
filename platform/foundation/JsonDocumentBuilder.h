#pragma once
// Reads JSON text into an ordered value in time that grows with the text's size.
// The library's own reader inserts each key of an object by walking the keys before
// it, so an object of n keys costs n²/2 comparisons (a million keys: most of an
// hour). This reader gives the same value, keys in the order written and a repeated
// key keeping its first place with its last value, but finds repeated keys through a
// hash of the keys already read, keyed with a per-process secret so that no file can
// choose keys that all fall on one slot.
#include <QByteArray>
#include <optional>

#include "platform/foundation/Json.h"

namespace quillon::json {

// What looking up repeated keys cost: the index slots visited, about one per key
// whatever the keys are.
struct BuildCost {
    std::size_t slotsVisited = 0;
};

// The value of `bytes`, or nullopt when they are not one JSON text (comments and
// trailing content refused). It does not bound nesting: callers check that first.
// `cost`, when given, receives what the reading cost.
std::optional<Json> buildDocument(const QByteArray& bytes, BuildCost* cost = nullptr);

}  // namespace quillon::json
