/*
 * Edits the metric order and converts it, with the set of shown metrics, to and from JSON. Reading
 * starts from a default configuration, empties it and fills it name by name, so a name that fails
 * to decode abandons the whole result.
 */
#include "preferences/SystemMetricConfiguration.h"

#include <algorithm>

#include "preferences/CaseCoding.h"

namespace quillon {

void SystemMetricConfiguration::move(SystemMetric metric, std::optional<SystemMetric> target, bool shown) {
    if (std::find(order.begin(), order.end(), metric) == order.end()) return;
    // Must come before the erase: afterwards the target would no longer be found and the metric
    // would jump to the end.
    if (target == metric) return;
    std::erase(order, metric);
    // Searched after the erase, which invalidates earlier iterators. Moving disk before gpu in the
    // default order gives cpu, memory, disk, gpu, storage, network.
    auto position = target ? std::find(order.begin(), order.end(), *target) : order.end();
    order.insert(position, metric);
    if (shown) {
        displayed.insert(metric);
    } else {
        displayed.erase(metric);
    }
}

Json SystemMetricConfiguration::toJson() const {
    Json orderArray = Json::array();
    for (SystemMetric metric : order) orderArray.push_back(json::utf8(caseName(metric)));
    Json displayedArray = Json::array();
    // The set iterates in enum order, so the output does not depend on the order of insertion.
    for (SystemMetric metric : displayed) displayedArray.push_back(json::utf8(caseName(metric)));
    Json object = Json::object();
    object["order"] = std::move(orderArray);
    object["displayed"] = std::move(displayedArray);
    return object;
}

SystemMetricConfiguration SystemMetricConfiguration::fromJson(const Json& object) {
    SystemMetricConfiguration configuration;
    // Without this, the stored names would be appended to the six defaults.
    configuration.order.clear();
    for (const Json& name : caseCoding::array(json::require(object, "order"), "order")) {
        configuration.order.push_back(caseCoding::decode(name, "order", &systemMetricNamed));
    }
    const std::vector<SystemMetric> earlierDefault{SystemMetric::cpu,     SystemMetric::memory, SystemMetric::gpu,
                                                   SystemMetric::storage, SystemMetric::disk,   SystemMetric::network};
    if (configuration.order == earlierDefault) configuration.order = SystemMetricConfiguration().order;
    configuration.displayed.clear();
    for (const Json& name : caseCoding::array(json::require(object, "displayed"), "displayed")) {
        configuration.displayed.insert(caseCoding::decode(name, "displayed", &systemMetricNamed));
    }
    return configuration;
}

}  // namespace quillon
