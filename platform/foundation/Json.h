#pragma once
// Strict JSON reading and ordered writing for every stored file and log line.
// Writers keep key order as written and omit absent optionals; readers refuse a
// wrong type, a missing required key or an unknown enumeration value by throwing
// DecodingError, which the file's owner turns into its own "corrupt data" failure.
#include <QString>
#include <QUuid>
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/foundation/Date.h"

namespace quillon {

using Json = nlohmann::ordered_json;

class DecodingError : public std::runtime_error {
public:
    enum class Kind { keyNotFound, typeMismatch, valueNotFound, dataCorrupted };
    DecodingError(Kind kind, const std::string& description) : std::runtime_error(description), kind(kind) {}
    Kind kind;
};

namespace json {

// Parses without exceptions; nullopt for text that is not JSON.
std::optional<Json> parse(const QByteArray& bytes);
// The same, building only the members of the outermost object named in `kept`: the
// others are read but not built, so what a reader ignores costs it no memory.
std::optional<Json> parseKeeping(const QByteArray& bytes, std::initializer_list<const char*> kept);
QByteArray dump(const Json& value);

std::string utf8(const QString& text);
QString text(const std::string& utf8);

// Object access. `object` must be a JSON object or DecodingError(typeMismatch) is thrown.
const Json& require(const Json& object, const char* key);
const Json* optional(const Json& object, const char* key);  // nullptr when absent; null counts as absent

bool toBool(const Json& value, const char* what);
qint64 toInt64(const Json& value, const char* what);
int toInt(const Json& value, const char* what);
double toDouble(const Json& value, const char* what);
QString toString(const Json& value, const char* what);
QUuid toUuid(const Json& value, const char* what);
Date toDate(const Json& value, const char* what);

// Convenience: required key of each type.
bool boolAt(const Json& object, const char* key);
qint64 int64At(const Json& object, const char* key);
int intAt(const Json& object, const char* key);
double doubleAt(const Json& object, const char* key);
QString stringAt(const Json& object, const char* key);
QUuid uuidAt(const Json& object, const char* key);
Date dateAt(const Json& object, const char* key);

Json fromUuid(const QUuid& uuid);
Json fromDate(Date date);
Json fromString(const QString& text);

[[noreturn]] void corrupt(const std::string& description);

}  // namespace json
}  // namespace quillon
