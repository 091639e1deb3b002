#include "platform/foundation/JsonDocumentBuilder.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quillon::json {

namespace {

using Member = std::pair<std::string, Json>;

// Objects up to this size find a repeated key by walking their keys, which is cheaper
// than a hash for the small objects our files are made of.
constexpr std::size_t kIndexedFrom = 32;

// One open array or object. An object gathers its members in reading order; past
// kIndexedFrom members it also keeps a hash set of their positions, keyed by the
// member's name, so that finding a repeated key costs the same at any size.
struct Frame {
    struct NameHash {
        const std::vector<Member>* members;
        std::size_t operator()(std::size_t index) const { return std::hash<std::string>{}((*members)[index].first); }
    };
    struct SameName {
        const std::vector<Member>* members;
        bool operator()(std::size_t a, std::size_t b) const { return (*members)[a].first == (*members)[b].first; }
    };

    explicit Frame(bool object) : isObject(object), index(0, NameHash{&members}, SameName{&members}) {
        if (!object) array = Json::array();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The member just appended, unless its key came before: then the earlier member
    // takes its value and keeps its place, as the library's reader does.
    void settleLastMember() {
        const std::size_t last = members.size() - 1;
        if (members.size() <= kIndexedFrom) {
            for (std::size_t i = 0; i < last; ++i) {
                if (members[i].first != members[last].first) continue;
                members[i].second = std::move(members[last].second);
                members.pop_back();
                return;
            }
            if (members.size() == kIndexedFrom) {
                for (std::size_t i = 0; i < members.size(); ++i) index.insert(i);
            }
            return;
        }
        const auto [found, inserted] = index.insert(last);
        if (inserted) return;
        members[*found].second = std::move(members[last].second);
        members.pop_back();
    }

    Json close() {
        if (!isObject) return std::move(array);
        Json object = Json::object();
        auto& map = object.get_ref<Json::object_t&>();
        map.reserve(members.size());
        // Straight into the map's storage: the keys are already known to be distinct.
        auto& storage = static_cast<Json::object_t::Container&>(map);
        for (Member& member : members) storage.emplace_back(std::move(member.first), std::move(member.second));
        return object;
    }

    bool isObject;
    Json array;
    std::vector<Member> members;
    std::string key;  // the key whose value comes next
    std::unordered_set<std::size_t, NameHash, SameName> index;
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

private:
    bool add(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = open_.back();
        if (!frame.isObject) {
            frame.array.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        frame.members.emplace_back(std::move(frame.key), std::move(value));
        frame.settleLastMember();
        return true;
    }

    bool closeInnermost() {
        Json value = open_.back().close();
        open_.pop_back();
        return add(std::move(value));
    }

    // A deque, so that an open frame never moves: its hash set points at its members.
    std::deque<Frame> open_;
    Json root_;
};

}  // namespace

std::optional<Json> buildDocument(const QByteArray& bytes) {
    Builder builder;
    try {
        if (!Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &builder, nlohmann::json::input_format_t::json,
                             /*strict=*/true, /*ignore_comments=*/false)) {
            return std::nullopt;
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return builder.take();
}

}  // namespace quillon::json
