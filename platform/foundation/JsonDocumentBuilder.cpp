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

// The index's key, drawn once per process.
std::size_t secret() {
    static const std::size_t drawn = std::size_t(QRandomGenerator::system()->generate64());
    return drawn;
}

}  // namespace

std::uint32_t nameHash(const std::string& name, std::size_t key) {
    return std::uint32_t(qHashBits(name.data(), name.size(), key));
}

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

    static std::uint32_t hashOf(const std::string& name) { return nameHash(name, secret()); }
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
    // Answers whether the name came before.
    bool append(Json value, BuildCost& cost) {
        Members& all = members();
        if (all.size() == all.capacity()) {
            Members larger;
            larger.reserve(std::max<std::size_t>(8, 2 * all.capacity()));
            for (auto& member : all) larger.emplace_back(std::move(member));
            all.swap(larger);
        }
        all.emplace_back(std::move(key), std::move(value));
        return settleLastMember(all, cost);
    }

    // The member just appended, unless its key came before: then the earlier member
    // takes its value and keeps its place, as the library's reader does.
    bool settleLastMember(Members& all, BuildCost& cost) {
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
        if (!earlier) return false;
        all[*earlier].second = std::move(all[last].second);
        all.pop_back();
        return true;
    }

    bool isObject;
    const StreamedList* streamed = nullptr;  // when set, its elements are handed on, not kept
    Json value;
    std::string key;  // the key whose value comes next
    NameIndex index;
};

// What has been read so far against a budget.
struct Spent {
    std::size_t values = 0;
    std::size_t textBytes = 0;
    bool within(const ReadBudget& budget) const { return values <= budget.values && textBytes <= budget.textBytes; }
};

// The parser's events, turned into one value, as the plan says.
class Builder {
public:
    explicit Builder(const BuildPlan& plan) : plan_(plan), lists_(plan.streamedLists), keptSeen_(plan.keptMembers.size()) {
        if (plan.onElement) lists_.push_back(StreamedList{{plan.streamedMember}, plan.onElement, ReadBudget{}});
    }

    bool null() { return charge(0) && (skipped() || add(Json(nullptr))); }
    bool boolean(bool value) { return charge(0) && (skipped() || add(Json(value))); }
    bool number_integer(Json::number_integer_t value) { return charge(0) && (skipped() || add(Json(value))); }
    bool number_unsigned(Json::number_unsigned_t value) { return charge(0) && (skipped() || add(Json(value))); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return charge(0) && (skipped() || add(Json(value)));
    }
    bool string(Json::string_t& value) { return charge(value.size()) && (skipped() || add(Json(std::move(value)))); }
    bool binary(Json::binary_t& value) { return charge(value.size()) && (skipped() || add(Json::binary(std::move(value)))); }

    bool start_object(std::size_t) { return charge(0) && open(true); }
    bool key(Json::string_t& name) {
        if (!chargeText(name.size())) return false;
        if (skipDepth_ > 0) return true;
        if (open_.size() == 1 && !plan_.keptMembers.empty()) {
            const auto kept = std::find(plan_.keptMembers.cbegin(), plan_.keptMembers.cend(), name);
            if (kept == plan_.keptMembers.cend()) {
                skipNext_ = true;  // read, not built
                return true;
            }
            // A kept member named again: refused before its second value costs anything.
            const std::size_t at = std::size_t(kept - plan_.keptMembers.cbegin());
            if (keptSeen_[at] && plan_.refuseRepeatedNames) return false;
            keptSeen_[at] = true;
        }
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return charge(0) && open(false); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    Json take() { return std::move(root_); }
    const BuildCost& cost() const { return cost_; }

private:
    // One value read, with `textBytes` of text: charged to the element being streamed,
    // if any, else to the text's own budget.
    bool charge(std::size_t textBytes) { return spend(1, textBytes); }
    // A name: text, not a value.
    bool chargeText(std::size_t textBytes) { return spend(0, textBytes); }
    bool spend(std::size_t values, std::size_t textBytes) {
        Spent& spent = streams_.empty() ? spent_ : streams_.back().spent;
        spent.values += values;
        spent.textBytes += textBytes;
        return spent.within(streams_.empty() ? plan_.budget : streams_.back().list->elementBudget);
    }

    // A scalar inside a skipped member, or one that is the whole skipped member.
    bool skipped() {
        if (skipDepth_ > 0) return true;
        if (!skipNext_) return false;
        skipNext_ = false;
        return true;
    }
    bool open(bool object) {
        if (skipDepth_ > 0 || skipNext_) {
            skipNext_ = false;
            ++skipDepth_;
            return true;
        }
        if (open_.empty() && !object && plan_.objectAtTop) return false;
        const StreamedList* streamed = object ? nullptr : listOpeningHere();
        open_.emplace_back(object);
        if (streamed) {
            open_.back().streamed = streamed;
            streams_.push_back(Stream{streamed, open_.size(), {}});
        }
        return true;
    }
    // The streamed list whose path leads to the array opening now: from the outermost
    // object, or, inside an element being handed on, from that element.
    const StreamedList* listOpeningHere() const {
        const std::vector<StreamedList>& candidates = streams_.empty() ? lists_ : streams_.back().list->within;
        const std::size_t from = streams_.empty() ? 0 : streams_.back().elementDepth;
        for (const StreamedList& list : candidates) {
            if (from + list.path.size() != open_.size()) continue;
            bool matches = true;
            for (std::size_t i = 0; i < list.path.size() && matches; ++i) {
                matches = open_[from + i].isObject && open_[from + i].key == list.path[i];
            }
            if (matches) return &list;
        }
        return nullptr;
    }
    bool close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        return closeInnermost();
    }

    bool add(Json value) {
        ++cost_.valuesBuilt;
        if (open_.empty()) {
            if (plan_.objectAtTop && !value.is_object()) return false;
            root_ = std::move(value);
            return true;
        }
        Frame& frame = open_.back();
        if (frame.streamed) {
            streams_.back().spent = {};
            return frame.streamed->onElement(std::move(value));
        }
        if (frame.isObject) {
            if (frame.append(std::move(value), cost_) && plan_.refuseRepeatedNames) return false;
        } else {
            frame.value.get_ref<Json::array_t&>().push_back(std::move(value));
        }
        return true;
    }

    bool closeInnermost() {
        if (open_.back().streamed) streams_.pop_back();
        Json value = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(value));
    }

    const BuildPlan& plan_;
    std::vector<StreamedList> lists_;
    std::vector<bool> keptSeen_;  // which kept members of the outermost object were read
    std::deque<Frame> open_;
    Json root_;
    BuildCost cost_;
    Spent spent_;
    // The lists whose elements are being read, innermost last, and what each element
    // cost so far.
    struct Stream {
        const StreamedList* list;
        std::size_t elementDepth;  // where its element opens among the open values
        Spent spent;
    };
    std::vector<Stream> streams_;
    // Skipping a member that is not kept: its value comes next, or it is open this deep.
    bool skipNext_ = false;
    std::size_t skipDepth_ = 0;
};

}  // namespace

std::optional<Json> buildDocument(const QByteArray& bytes, BuildCost* cost) {
    return buildDocument(bytes, BuildPlan{}, cost);
}

std::optional<Json> buildDocument(const QByteArray& bytes, const BuildPlan& plan, BuildCost* cost) {
    Builder builder(plan);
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
