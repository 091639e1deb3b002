/*
 * Turns the retry state into JSON bytes and back, and moves those bytes in and out of the
 * settings. Decoding yields a whole state or nothing: one date of the wrong type discards the rest
 * too. `load` returns the dates as they were stored; bounding them by the current time is the
 * separate step `sanitised`.
 */
#include "updates/controller/RecoveryState.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

#include "platform/foundation/Json.h"

namespace quillon {

QByteArray RecoveryState::encode() const {
    Json object = Json::object();
    object["attempt"] = attempt;
    if (notBefore) object["notBefore"] = notBefore->seconds;
    if (lastSuccessfulCheck) object["lastSuccessfulCheck"] = lastSuccessfulCheck->seconds;
    return json::dump(object);
}

namespace {

// A missing key and an explicit null both mean no date; a value of another type throws instead of
// passing for an absent one.
std::optional<Date> optionalDate(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_number() || !std::isfinite(it->get<double>())) throw DecodingError(DecodingError::Kind::typeMismatch, key);
    return Date(it->get<double>());
}

}  // namespace

std::optional<RecoveryState> RecoveryState::decode(const QByteArray& bytes) {
    auto parsed = json::parse(bytes);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    try {
        auto attempt = parsed->find("attempt");
        if (attempt == parsed->end() || !attempt->is_number_integer()) return std::nullopt;
        RecoveryState state;
        const auto value = attempt->get<long long>();
        // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping to a
        // negative count.
        state.attempt = static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
        state.notBefore = optionalDate(*parsed, "notBefore");
        state.lastSuccessfulCheck = optionalDate(*parsed, "lastSuccessfulCheck");
        return state;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

RecoveryState RecoveryState::sanitised(Date now) const {
    RecoveryState copy = *this;
    if (copy.lastSuccessfulCheck && *copy.lastSuccessfulCheck > now) copy.lastSuccessfulCheck.reset();
    // With now at 1000, a due time of 100000 becomes 87400, while 50000 stays as it is.
    const Date latest = now.addingSeconds(86400);
    if (copy.notBefore && *copy.notBefore > latest) copy.notBefore = latest;
    return copy;
}

std::optional<RecoveryState> RecoveryState::load(QSettings& settings) {
    const QVariant value = settings.value(kKey);
    // Text under the key is refused here, since toByteArray would quietly convert it.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return decode(value.toByteArray());
}

void RecoveryState::save(QSettings& settings) const {
    settings.setValue(kKey, encode());
    settings.sync();
}

}  // namespace quillon
