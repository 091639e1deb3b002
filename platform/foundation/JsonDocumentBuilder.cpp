#include "platform/foundation/JsonDocumentBuilder.h"

#include <QHashFunctions>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <optional>
#include <utility>
#include <vector>

namespace quillon::json {

namespace {

// An object's members as the ordered map keeps them.
using Members = Json::object_t::Container;

// Objects up to this size find a repeated key by walking their keys, which is cheaper
// than a hash for the small objects our files are made of.
constexpr std::size_t kIndexedFrom = 32;

// The positions of an object's members by the hash of their names: open addressing in
// a table kept at most three quarters full, each slot holding 32 bits of a name's hash
// and its member's position, so that finding a repeated key costs the same at any size
// and compares a name only when the hashes agree. The hash is keyed with a secret drawn
// once per process: with a fixed one (std::hash's), a file could hold tens of thousands
// of names built to share one hash, and each would walk past all those before it.
class NameIndex {
public:
    // The position of an earlier member named like `members[last]`; otherwise records
    // `last` and gives none.
    std::optional<std::size_t> findOrAdd(const Members& members, std::size_t last, BuildCost& cost) {
        if (4 * (count_ + 1) > 3 * slots_.size()) grow();
        const std::uint32_t hash = hashOf(members[last].first);
        for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
            ++cost.slotsVisited;
            Slot& slot = slots_[at];
            if (slot.position == kEmpty) {
                slot = {hash, std::uint32_t(last)};
                ++count_;
                return std::nullopt;
            }
            if (slot.hash == hash && members[slot.position].first == members[last].first) return slot.position;
        }
    }

private:
    static constexpr std::uint32_t kEmpty = std::uint32_t(-1);
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kEmpty;
    };

    static std::uint32_t hashOf(const std::string& name) {
        static const std::size_t secret = std::size_t(QRandomGenerator::system()->generate64());
        return std::uint32_t(qHashBits(name.data(), name.size(), secret));
    }
    std::size_t mask() const { return slots_.size() - 1; }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(2 * kIndexedFrom, 2 * old.size()), Slot{});
        for (const Slot& slot : old) {
            if (slot.position == kEmpty) continue;
            std::size_t at = slot.hash & mask();
            while (slots_[at].position != kEmpty) at = (at + 1) & mask();
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// One open array or object. An object gathers its members in reading order straight
// into its ordered map's storage; past kIndexedFrom members it also indexes them by name.
struct Frame {
    explicit Frame(bool object) : isObject(object), value(object ? Json::object() : Json::array()) {}

    Members& members() { return static_cast<Members&>(value.get_ref<Json::object_t&>()); }

    // Appends a member. The storage grows by moving its values: the vector would copy
    // them whole (its elements' keys are const, so it cannot move them without risk).
    void append(Json value, BuildCost& cost) {
        Members& all = members();
        if (all.size() == all.capacity()) {
            Members larger;
            larger.reserve(std::max<std::size_t>(8, 2 * all.capacity()));
            for (auto& member : all) larger.emplace_back(std::move(member));
            all.swap(larger);
        }
        all.emplace_back(std::move(key), std::move(value));
        settleLastMember(all, cost);
    }

    // The member just appended, unless its key came before: then the earlier member
    // takes its value and keeps its place, as the library's reader does.
    void settleLastMember(Members& all, BuildCost& cost) {
        const std::size_t last = all.size() - 1;
        std::optional<std::size_t> earlier;
        if (all.size() <= kIndexedFrom) {
            for (std::size_t i = 0; i < last && !earlier; ++i) {
                if (all[i].first == all[last].first) earlier = i;
            }
            if (!earlier && all.size() == kIndexedFrom) {
                for (std::size_t i = 0; i < all.size(); ++i) index.findOrAdd(all, i, cost);
            }
        } else {
            earlier = index.findOrAdd(all, last, cost);
        }
        if (!earlier) return;
        all[*earlier].second = std::move(all[last].second);
        all.pop_back();
    }

    bool isObject;
    Json value;
    std::string key;  // the key whose value comes next
    NameIndex index;
};

// The parser's events, turned into one value.
class Builder {
public:
    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(Json(value)); }
    bool string(Json::string_t& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) {
        open_.emplace_back(true);
        return true;
    }
    bool key(Json::string_t& name) {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return closeInnermost(); }
    bool start_array(std::size_t) {
        open_.emplace_back(false);
        return true;
    }
    bool end_array() { return closeInnermost(); }

    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    Json take() { return std::move(root_); }
    const BuildCost& cost() const { return cost_; }

private:
    bool add(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = open_.back();
        if (frame.isObject) {
            frame.append(std::move(value), cost_);
        } else {
            frame.value.get_ref<Json::array_t&>().push_back(std::move(value));
        }
        return true;
    }

    bool closeInnermost() {
        Json value = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(value));
    }

    std::deque<Frame> open_;
    Json root_;
    BuildCost cost_;
};

}  // namespace

std::optional<Json> buildDocument(const QByteArray& bytes, BuildCost* cost) {
    Builder builder;
    bool read = false;
    try {
        read = Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &builder, nlohmann::json::input_format_t::json,
                               /*strict=*/true, /*ignore_comments=*/false);
    } catch (const nlohmann::json::exception&) {
        read = false;
    }
    if (cost) *cost = builder.cost();
    if (!read) return std::nullopt;
    return builder.take();
}

}  // namespace quillon::json
