// The JSON form of mottos and of the motto state inside "mottos.json".
#include "mottos/model/MottoItem.h"
#include "mottos/model/MottoSnapshot.h"
#include "preferences/CaseCoding.h"

namespace quillon {

// The region goes out as its case name, so reordering the enum leaves stored files readable. The
// archive date is written only when set, and its presence alone marks the motto as archived.
Json MottoItem::toJson() const {
    Json object = Json::object();
    object["id"] = json::fromUuid(id);
    object["text"] = json::fromString(text);
    object["region"] = json::fromString(caseName(region));
    object["createdAt"] = json::fromDate(createdAt);
    if (archivedAt) object["archivedAt"] = json::fromDate(*archivedAt);
    return object;
}

MottoItem MottoItem::fromJson(const Json& object) {
    MottoItem item;
    item.id = json::uuidAt(object, "id");
    item.text = json::stringAt(object, "text");
    // Accepts current case names only, unlike the display mode, which also reads older ones.
    item.region = caseCoding::decode<MottoRegion>(json::require(object, "region"), "region", &mottoRegionNamed);
    item.createdAt = json::dateAt(object, "createdAt");
    if (const Json* archived = json::optional(object, "archivedAt")) item.archivedAt = json::toDate(*archived, "archivedAt");
    return item;
}

Json MottoSnapshot::toJson() const {
    Json list = Json::array();
    // The array order is the sole record of the order of the mottos, since no item carries an
    // index.
    for (const MottoItem& item : items) list.push_back(item.toJson());
    Json object = Json::object();
    object["items"] = std::move(list);
    object["mode"] = json::fromString(caseName(mode));
    object["interval"] = interval;
    object["showNewMottosInMenuBar"] = showNewMottosInMenuBar;
    return object;
}

MottoSnapshot MottoSnapshot::fromJson(const Json& object) {
    MottoSnapshot snapshot;
    // One entry that throws ends the whole decode, so no partial snapshot comes back.
    // `MottoRepository::decode` afterwards replaces this list with the mottos it gathered while
    // parsing.
    for (const Json& entry : caseCoding::array(json::require(object, "items"), "items")) snapshot.items.append(MottoItem::fromJson(entry));
    snapshot.mode = decodeMottoDisplayMode(json::stringAt(object, "mode"));
    // An interval of 7 passes here; range and step are judged later by `validate`.
    snapshot.interval = json::intAt(object, "interval");
    if (const Json* flag = json::optional(object, "showNewMottosInMenuBar")) {
        snapshot.showNewMottosInMenuBar = json::toBool(*flag, "showNewMottosInMenuBar");
    }
    return snapshot;
}

}  // namespace quillon
