#pragma once
// Reads JSON text into an ordered value in time that grows with the text's size.
// The library's own reader inserts each key of an object by walking the keys before
// it, so an object of n keys costs n²/2 comparisons (a million keys: most of an
// hour). This reader gives the same value, keys in the order written and a repeated
// key keeping its first place with its last value, but finds repeated keys through a
// hash of the keys already read, keyed with a per-process secret so that no file can
// choose keys that all fall on one slot.
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace quillon::json {

// What reading cost: the index slots visited in looking up repeated keys, about one
// per key whatever the keys are; and the values built (arrays, objects and scalars,
// those handed on one by one included), none for what was skipped.
struct BuildCost {
    std::size_t slotsVisited = 0;
    std::size_t valuesBuilt = 0;
};

// The most a text may cost a reader: the values read (arrays, objects and scalars,
// whether built or only read past) and the bytes of the names and texts among them. A
// reader sets it from the most its own app ever writes, so that a text of far more tiny
// values, or of one huge text, is refused before it costs much.
struct ReadBudget {
    std::size_t values = std::size_t(-1);
    std::size_t textBytes = std::size_t(-1);
};

// A list whose elements are handed on one by one as each is read, and not kept in it:
// the array found by following `path`, member names from the outermost object down
// (each an object's member). `onElement` answers false to refuse the text (it may also
// throw, which ends the reading). Each element is held to `elementBudget`, and what the
// elements cost is not charged to the text's own budget.
struct StreamedList {
    std::vector<std::string> path;
    std::function<bool(Json&&)> onElement;
    ReadBudget elementBudget;
    // Lists inside each element handed on the same way, before the element itself: their
    // paths lead from the element (an object) down. What their elements cost is not
    // charged to the element's budget, and the element keeps each of them as an empty
    // array.
    std::vector<StreamedList> within;
};

// What a reader builds of a text, so that what it ignores costs no memory and a list far
// longer than the app ever writes is refused before it costs much.
struct BuildPlan {
    // The members of the outermost object that are built; the others are still read (the
    // text must be JSON) but not built. Empty: every member is built.
    std::vector<std::string> keptMembers;
    // When set: the elements of the array that is the outermost object's member of this
    // name are handed to `onElement` one by one as each is read, and not kept in it;
    // `onElement` answers false to refuse the text.
    std::string streamedMember;
    std::function<bool(Json&&)> onElement;
    // More lists handed on element by element.
    std::vector<StreamedList> streamedLists;
    // What the whole text may cost, streamed elements aside.
    ReadBudget budget;
    // Refuse a text whose outermost value is not an object (before building any of it).
    bool objectAtTop = false;
    // Refuse a text that names a member twice in one object (among the outermost
    // object's members and in every object built); no file of ours does.
    bool refuseRepeatedNames = false;
};

// The value of `bytes`, or nullopt when they are not one JSON text (comments and
// trailing content refused). It does not bound nesting: callers check that first.
// `cost`, when given, receives what the reading cost.
std::optional<Json> buildDocument(const QByteArray& bytes, BuildCost* cost = nullptr);
std::optional<Json> buildDocument(const QByteArray& bytes, const BuildPlan& plan, BuildCost* cost = nullptr);

// A stored file's text read by its reader's plan: nesting bounded (JsonNesting.h) before
// anything is built; nullopt when the text is deeper, not JSON, or refused by the plan.
std::optional<Json> parsePlanned(const QByteArray& bytes, const BuildPlan& plan);

// The hash by which the name index places a member name, under `key`; the index keys it
// with its per-process secret. Tests build names that collide under a known key with it.
std::uint32_t nameHash(const std::string& name, std::size_t key);

}  // namespace quillon::json
