/*
 * Turns bytes into JSON documents and reads typed values out of them strictly. The parsers check
 * nesting first and answer nullopt for bad text, while the readers throw DecodingError. A keyed
 * read such as intAt() finds the member with require(), then hands it to the converter of its
 * type, with the key as the name used in error messages. The from... functions make the values
 * that the converters read back.
 */
#include "platform/foundation/Json.h"

#include <cmath>
#include <limits>

#include "platform/foundation/JsonDocumentBuilder.h"
#include "platform/foundation/JsonNesting.h"
#include "platform/foundation/Uuid.h"

namespace quillon::json {

namespace {

[[noreturn]] void mismatch(const char* what, const char* expected) {
    throw DecodingError(DecodingError::Kind::typeMismatch, std::string("Expected ") + expected + " for " + what);
}

}  // namespace

// Text nested deeper than the bound reads as damaged, before anything recurses into it.
std::optional<Json> parse(const QByteArray& bytes) {
    if (!nestsWithin(bytes)) return std::nullopt;
    return buildDocument(bytes);
}

std::optional<Json> parseKeeping(const QByteArray& bytes, std::initializer_list<const char*> kept) {
    if (!nestsWithin(bytes)) return std::nullopt;
    // Only the outermost members named here are built; the nesting check above still covers the
    // whole text, ignored members included.
    BuildPlan plan;
    plan.keptMembers.assign(kept.begin(), kept.end());
    return buildDocument(bytes, plan);
}

std::optional<Json> parsePlanned(const QByteArray& bytes, const BuildPlan& plan) {
    if (!nestsWithin(bytes)) return std::nullopt;
    return buildDocument(bytes, plan);
}

QByteArray dump(const Json& value) {
    // Indent -1 keeps the output on one line, as a log line needs. Invalid UTF-8 in a string
    // becomes the replacement character; the library's default handler would throw instead.
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The length is passed explicitly, so a NUL character inside the string does not cut it short.
QString text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The result refers into `object` and is valid only while that value lives unchanged. A missing
// key and a null value fail with different kinds, so a caller can tell them apart.
const Json& require(const Json& object, const char* key) {
    if (!object.is_object()) mismatch(key, "an object");
    auto it = object.find(key);
    if (it == object.end()) throw DecodingError(DecodingError::Kind::keyNotFound, std::string("No value for key ") + key);
    if (it->is_null()) throw DecodingError(DecodingError::Kind::valueNotFound, std::string("Null value for key ") + key);
    return *it;
}

// A wrong container still throws; only an absent or null member gives nullptr. The pointer leads
// into `object`, which must outlive its use.
const Json* optional(const Json& object, const char* key) {
    if (!object.is_object()) mismatch(key, "an object");
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

bool toBool(const Json& value, const char* what) {
    if (!value.is_boolean()) mismatch(what, "a Boolean");
    return value.get<bool>();
}

qint64 toInt64(const Json& value, const char* what) {
    // Unsigned values come first because is_number_integer() is true for them too. Without the
    // range check 9223372036854775808, one above the largest qint64, would turn negative.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            throw DecodingError(DecodingError::Kind::dataCorrupted, std::string("Number out of range for ") + what);
        }
        return static_cast<qint64>(v);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole number written as a float is accepted: 3.0 gives 3, while 3.5 throws. The bounds
        // lie just inside the qint64 range of about 9.223e18, as casting a double beyond it is
        // undefined.
        if (std::isfinite(d) && std::floor(d) == d && d >= -9.2e18 && d <= 9.2e18) return static_cast<qint64>(d);
        throw DecodingError(DecodingError::Kind::dataCorrupted, std::string("Number is not an integer for ") + what);
    }
    mismatch(what, "an integer");
}

int toInt(const Json& value, const char* what) {
    const qint64 v = toInt64(value, what);
    // Checked before narrowing, so 2147483648 throws rather than wrapping to a negative int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, std::string("Number out of range for ") + what);
    }
    return static_cast<int>(v);
}

double toDouble(const Json& value, const char* what) {
    if (!value.is_number()) mismatch(what, "a number");
    // Integers are accepted as well; beyond 2^53 they may be rounded to the nearest double.
    return value.get<double>();
}

QString toString(const Json& value, const char* what) {
    if (!value.is_string()) mismatch(what, "a string");
    return text(value.get_ref<const std::string&>());
}

QUuid toUuid(const Json& value, const char* what) {
    const QString s = toString(value, what);
    auto uuid = parseUuid(s);
    // A value that is no string has already thrown typeMismatch in toString(); text that does not
    // parse as a UUID is dataCorrupted.
    if (!uuid) throw DecodingError(DecodingError::Kind::dataCorrupted, std::string("Attempted to decode UUID from invalid UUID string for ") + what);
    return *uuid;
}

Date toDate(const Json& value, const char* what) { return Date(toDouble(value, what)); }

bool boolAt(const Json& object, const char* key) { return toBool(require(object, key), key); }
qint64 int64At(const Json& object, const char* key) { return toInt64(require(object, key), key); }
int intAt(const Json& object, const char* key) { return toInt(require(object, key), key); }
double doubleAt(const Json& object, const char* key) { return toDouble(require(object, key), key); }
QString stringAt(const Json& object, const char* key) { return toString(require(object, key), key); }
QUuid uuidAt(const Json& object, const char* key) { return toUuid(require(object, key), key); }
Date dateAt(const Json& object, const char* key) { return toDate(require(object, key), key); }

Json fromUuid(const QUuid& uuid) { return utf8(uuidString(uuid)); }
// Written as a bare number of seconds since the 2001 reference date, the form toDate() reads.
Json fromDate(Date date) { return date.seconds; }
Json fromString(const QString& s) { return utf8(s); }

void corrupt(const std::string& description) { throw DecodingError(DecodingError::Kind::dataCorrupted, description); }

}  // namespace quillon::json
