/*
 * Turns a snapshot into the menu bar's short strings: figures for drawing, keys for comparing and
 * sentences for reading aloud. cpu, memory and gpu get their value from share(), storage from a
 * capacity formatter, disk and network from ratePair(), and an absent reading ends as a dash, not
 * a zero. Drawn rates and capacities use menuRate() and menuCapacity(), while spoken ones use
 * SystemStatusFormat, so the two can round differently. The group functions join the single-metric
 * results in the order of the list they get.
 */
#include "system-status/menubar/SystemStatusMenuText.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "system-status/model/SystemMetricText.h"
#include "system-status/model/SystemStatusFormat.h"

namespace quillon::SystemStatusMenuText {

namespace {

const QString kDash = QStringLiteral("—");

QString fixed(double value, int precision) { return QString::asprintf("%.*f", precision, value); }

std::optional<double> memoryShare(const SystemStatusSnapshot& snapshot) {
    if (!snapshot.memoryUsed) return std::nullopt;
    // A total of 0 is raised to 1 so that the division stays finite.
    return double(*snapshot.memoryUsed) / double(std::max<std::uint64_t>(snapshot.memoryTotal, 1));
}

std::optional<double> share(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    switch (metric) {
    case SystemMetric::cpu: return snapshot.cpu;
    case SystemMetric::gpu: return snapshot.gpu;
    case SystemMetric::memory: return memoryShare(snapshot);
    default: return std::nullopt;
    }
}

// Any metric but disk yields the network pair, so the callers first switch on disk and network.
std::optional<SystemRatePair> ratePair(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    return metric == SystemMetric::disk ? snapshot.disk : snapshot.network;
}

std::optional<double> first(const std::optional<SystemRatePair>& pair) {
    return pair ? std::optional<double>(pair->first) : std::nullopt;
}
std::optional<double> second(const std::optional<SystemRatePair>& pair) {
    return pair ? std::optional<double>(pair->second) : std::nullopt;
}

}  // namespace

// Scales by 1000 until at most three digits print: 1234567 becomes 1234.567, then 1.234567, and
// returns ("1.23", "MB/s").
std::pair<QString, QString> menuRate(std::optional<double> bytesPerSecond) {
    static const std::array<QString, 7> units{"B/s", "KB/s", "MB/s", "GB/s", "TB/s", "PB/s", "EB/s"};
    // Without this test infinity would climb to "MAX" and NaN would be printed as text.
    if (!bytesPerSecond || !std::isfinite(*bytesPerSecond) || *bytesPerSecond < 0) return {kDash, QString()};
    double value = *bytesPerSecond;
    std::size_t unit = 0;
    // The limit is 999.5 and not 1000 because 999.5 without decimals would print as "1000";
    // divided once more it reads "1.00" in the next unit.
    while (value >= 999.5) {
        if (unit + 1 == units.size()) return {QStringLiteral("MAX"), units.back()};
        value /= 1000;
        ++unit;
    }
    // The limits sit where rounding would add a digit: 9.996 with two decimals would read "10.00",
    // with one it reads "10.0". Likewise 99.96 prints "100" and not "100.0".
    const int precision = value < 9.995 ? 2 : value < 99.95 ? 1 : 0;
    return {fixed(value, precision), units[unit]};
}

std::pair<QString, QString> menuCapacity(std::optional<std::uint64_t> bytes) {
    static const std::array<QString, 4> units{"GB", "TB", "PB", "EB"};
    if (!bytes) return {kDash, QString()};
    double value = double(*bytes) / 1e9;
    std::size_t unit = 0;
    // Ending at EB needs no "MAX" case, as the largest 64-bit count is only about 18.4 EB.
    while (value >= 999.5 && unit + 1 < units.size()) {
        value /= 1000;
        ++unit;
    }
    return {fixed(value, value < 99.95 ? 1 : 0), units[unit]};
}

QString percentage(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    const std::optional<double> fraction = share(metric, snapshot);
    if (!fraction || !std::isfinite(*fraction)) return kDash;
    // The clamp turns 1.2 into "100%", while 0.424 gives "42%". NaN has to be gone before the
    // conversion to long, which is undefined for it.
    const double clamped = std::clamp(*fraction, 0.0, 1.0);
    return QString::number(long(std::round(clamped * 100))) + QStringLiteral("%");
}

QString summary(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    if (metric == SystemMetric::storage) return SystemStatusFormat::capacity(snapshot.storageAvailable);
    const std::optional<double> fraction = share(metric, snapshot);
    if (!fraction || !std::isfinite(*fraction)) return kDash;
    return SystemStatusFormat::percent(fraction);
}

QString renderKey(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    switch (metric) {
    case SystemMetric::cpu:
    case SystemMetric::memory:
    case SystemMetric::gpu: return summary(metric, snapshot);
    case SystemMetric::storage: {
        const auto [value, unit] = menuCapacity(snapshot.storageAvailable);
        return value + unit;
    }
    case SystemMetric::disk:
    case SystemMetric::network: {
        const auto pair = ratePair(metric, snapshot);
        const auto [firstValue, firstUnit] = menuRate(first(pair));
        const auto [secondValue, secondUnit] = menuRate(second(pair));
        return firstValue + firstUnit + QStringLiteral("/") + secondValue + secondUnit;
    }
    }
    return {};
}

namespace {

// "1.23" → "1.2", "12.3" → "12", "494" stays; the unit's first letter follows.
QString shortFigure(const QString& value, const QString& unit) {
    if (value == kDash) return kDash;
    QString figure = value;
    // Cuts without rounding, so "1.99" gives "1.9"; "75.3" is first cut to "75." and then loses
    // the bare point.
    if (figure.contains(u'.') && figure.size() > 3) figure.truncate(3);
    if (figure.endsWith(u'.')) figure.chop(1);
    return unit.isEmpty() ? figure : figure + unit.front();
}

}  // namespace

QString squareFigure(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    switch (metric) {
    case SystemMetric::cpu:
    case SystemMetric::memory:
    case SystemMetric::gpu: {
        QString share = percentage(metric, snapshot);
        if (share.endsWith(u'%')) share.chop(1);
        return share;
    }
    case SystemMetric::storage: {
        const auto [value, unit] = menuCapacity(snapshot.storageAvailable);
        return shortFigure(value, unit);
    }
    case SystemMetric::disk:
    case SystemMetric::network: {
        const auto pair = ratePair(metric, snapshot);
        // One figure stands for both directions: 1.23 MB/s down and 0 up become "1.2M".
        const std::optional<double> faster =
            pair ? std::optional<double>(std::max(pair->first, pair->second)) : std::nullopt;
        const auto [value, unit] = menuRate(faster);
        return shortFigure(value, unit);
    }
    }
    return kDash;
}

QString groupRenderKey(const std::vector<SystemMetric>& metrics, const SystemStatusSnapshot& snapshot) {
    QStringList parts;
    // The name before each figure keeps a cpu and a gpu at the same 42% apart. An empty list gives
    // an empty key.
    for (SystemMetric metric : metrics) parts << caseName(metric) + QStringLiteral(":") + renderKey(metric, snapshot);
    return parts.join(QStringLiteral("|"));
}

QString accessibility(SystemMetric metric, const SystemStatusSnapshot& snapshot, bool english) {
    // This full-width comma serves both languages, as in "CPU，42%"; only the storage text switches
    // to ", " in English.
    const QString comma = QStringLiteral("，");
    const QString name = title(metric, english);
    switch (metric) {
    case SystemMetric::cpu:
    case SystemMetric::memory:
    case SystemMetric::gpu: return name + comma + summary(metric, snapshot);
    case SystemMetric::storage:
        return name + (english ? QStringLiteral(", available ") : QStringLiteral("，可用 ")) + summary(metric, snapshot);
    case SystemMetric::disk:
    case SystemMetric::network: {
        const bool disk = metric == SystemMetric::disk;
        const QString firstLabel = english ? (disk ? "Read" : "Download") : (disk ? "读取" : "下载");
        const QString secondLabel = english ? (disk ? "Write" : "Upload") : (disk ? "写入" : "上传");
        // The first half is read or received, the second written or sent, and the labels above
        // follow that order. An unknown pair is spoken as two dashes.
        const auto pair = ratePair(metric, snapshot);
        return name + comma + firstLabel + " " + SystemStatusFormat::rateText(first(pair)) + comma + secondLabel +
               " " + SystemStatusFormat::rateText(second(pair));
    }
    }
    return name;
}

QString groupAccessibility(const std::vector<SystemMetric>& metrics, const SystemStatusSnapshot& snapshot,
                           bool english) {
    // Without this case an empty list would leave the item with an empty label.
    if (metrics.empty()) return english ? QStringLiteral("System Status") : QStringLiteral("系统状态");
    QStringList parts;
    for (SystemMetric metric : metrics) parts << accessibility(metric, snapshot, english);
    return parts.join(QStringLiteral("; "));
}

}  // namespace quillon::SystemStatusMenuText
