/*
 * Derives what the panel says and shows about each metric from one snapshot: bar fraction, tone,
 * headline, detail line and activity rates. fraction() is the base that tone() and the text
 * functions build on. The limits 0.7 and 0.9 appear both in the colours and in the warning words,
 * so they have to change together. Memory takes its tone and headline from the pressure instead,
 * and disk and network have rates but no fraction.
 */
#include "system-status/panel/SystemMetricReadout.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Bilingual.h"
#include "system-status/model/SystemStatusFormat.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon::SystemMetricReadout {

namespace {

std::optional<std::uint64_t> storageUsed(const SystemStatusSnapshot& snapshot) {
    // A total of 0 counts as unknown, which also keeps fraction() from dividing by it.
    if (!snapshot.storageTotal || *snapshot.storageTotal == 0 || !snapshot.storageAvailable) return std::nullopt;
    // More available than the total is cut to the total, so used becomes 0 and the unsigned
    // difference cannot wrap.
    return *snapshot.storageTotal - std::min(*snapshot.storageAvailable, *snapshot.storageTotal);
}

// An unknown value reaches no threshold, so it brings no warning prefix.
bool atLeast(std::optional<double> value, double threshold) { return value && *value >= threshold; }

}  // namespace

bool isActivity(SystemMetric metric) { return metric == SystemMetric::disk || metric == SystemMetric::network; }

std::optional<double> fraction(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    switch (metric) {
    case SystemMetric::cpu: return snapshot.cpu;
    case SystemMetric::gpu: return snapshot.gpu;
    case SystemMetric::memory:
        if (!snapshot.memoryUsed) return std::nullopt;
        // A total of 0 is replaced by 1 to avoid a division by zero.
        return double(*snapshot.memoryUsed) / double(snapshot.memoryTotal == 0 ? 1 : snapshot.memoryTotal);
    case SystemMetric::storage: {
        const auto used = storageUsed(snapshot);
        if (!used) return std::nullopt;
        return double(*used) / double(*snapshot.storageTotal);
    }
    case SystemMetric::disk:
    case SystemMetric::network: return std::nullopt;
    }
    return std::nullopt;
}

BarTone tone(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    // With a known pressure the share plays no part: 95% used at normal pressure stays blue.
    if (metric == SystemMetric::memory) {
        if (!snapshot.memoryPressure) return BarTone::secondary;
        switch (*snapshot.memoryPressure) {
        case SystemMemoryPressure::normal: return BarTone::blue;
        case SystemMemoryPressure::warning: return BarTone::orange;
        case SystemMemoryPressure::critical: return BarTone::red;
        }
    }
    const auto share = fraction(metric, snapshot);
    // Disk and network end here, as does any share that could not be read.
    if (!share) return BarTone::secondary;
    // The higher limit has to be tested first. 460 of 500 GB used is 0.92 and red, 0.75 is orange,
    // 0.5 blue.
    if (*share >= 0.9) return BarTone::red;
    if (*share >= 0.7) return BarTone::orange;
    return BarTone::blue;
}

QColor toneColor(BarTone tone, ColorScheme scheme) {
    const VisualPalette& palette = VisualStyle::palette(scheme);
    switch (tone) {
    case BarTone::blue: return palette.blue;
    case BarTone::orange: return SystemColors::of(scheme).orange;
    case BarTone::red: return palette.red;
    case BarTone::secondary: return palette.secondary;
    }
    return palette.secondary;
}

QString headline(SystemMetric metric, const SystemStatusSnapshot& snapshot, bool english) {
    if (metric == SystemMetric::storage)
        return pick(english, "Available ", "可用 ") + SystemStatusFormat::capacity(snapshot.storageAvailable);
    if (metric == SystemMetric::memory) {
        if (!snapshot.memoryPressure) return pick(english, "Memory pressure unavailable", "内存压力暂不可用");
        switch (*snapshot.memoryPressure) {
        case SystemMemoryPressure::normal: return pick(english, "Memory pressure normal", "内存压力正常");
        case SystemMemoryPressure::warning: return pick(english, "Memory pressure elevated", "内存压力较高");
        case SystemMemoryPressure::critical: return pick(english, "Memory pressure critical", "内存压力过高");
        }
    }
    const auto share = fraction(metric, snapshot);
    // Also the answer for disk and network, which have no fraction.
    if (!share) return pick(english, "Unavailable", "暂不可用");
    return pick(english, "Usage ", "使用率 ") + SystemStatusFormat::percent(share);
}

QString temperatureText(const QString& label, std::optional<double> celsius, bool english) {
    // Only an absent value gets this wording; a NaN goes on to the formatter and comes back as a
    // dash.
    if (!celsius) return label + " " + pick(english, "temperature unavailable", "温度暂不可用");
    return label + " " + pick(english, "temperature ", "温度 ") + SystemStatusFormat::temperature(celsius);
}

QString detail(SystemMetric metric, const SystemStatusSnapshot& snapshot, bool english) {
    const QString used = pick(english, "Used ", "已用 ");
    switch (metric) {
    case SystemMetric::storage:
        return used + SystemStatusFormat::capacity(storageUsed(snapshot)) + " / " +
               SystemStatusFormat::capacity(snapshot.storageTotal);
    case SystemMetric::memory:
        // Memory is counted in units of 2^30 and storage in units of 10^9, though both print "GB".
        return used + SystemStatusFormat::memoryCapacity(snapshot.memoryUsed) + " / " +
               SystemStatusFormat::memoryCapacity(snapshot.memoryTotal);
    case SystemMetric::cpu:
    case SystemMetric::gpu: {
        const bool cpu = metric == SystemMetric::cpu;
        // Starts at the share where tone() turns orange: a cpu at 0.72 and 65 degrees reads "High
        // usage · CPU temperature 65°C".
        const QString prefix = atLeast(fraction(metric, snapshot), 0.7) ? pick(english, "High usage · ", "占用较高 · ")
                                                                        : QString();
        return prefix + temperatureText(cpu ? "CPU" : "GPU", cpu ? snapshot.cpuTemperature : snapshot.gpuTemperature,
                                        english);
    }
    case SystemMetric::disk:
    case SystemMetric::network: return {};
    }
    return {};
}

QString storageTemperatureLine(const SystemStatusSnapshot& snapshot, bool english) {
    // Starts where tone() turns red, so the words and the bar colour change at the same share.
    const QString prefix = atLeast(fraction(SystemMetric::storage, snapshot), 0.9)
                               ? pick(english, "Low space · ", "空间紧张 · ")
                               : QString();
    return prefix + temperatureText("SSD", snapshot.ssdTemperature, english);
}

QString besideBar(SystemMetric metric, const SystemStatusSnapshot& snapshot) {
    // cpu and gpu already carry their percentage in the headline.
    if (metric != SystemMetric::memory && metric != SystemMetric::storage) return {};
    return SystemStatusFormat::percent(fraction(metric, snapshot));
}

// The order must match activityRates(): the first label belongs to the read or received half.
std::pair<QString, QString> activityLabels(SystemMetric metric, bool english) {
    if (metric == SystemMetric::disk) return {pick(english, "Read", "读取"), pick(english, "Write", "写入")};
    return {pick(english, "Download", "下载"), pick(english, "Upload", "上传")};
}

std::pair<std::optional<double>, std::optional<double>> activityRates(SystemMetric metric,
                                                                      const SystemStatusSnapshot& snapshot) {
    // Whatever is not disk is answered with the network pair, so isActivity() tells for which
    // metrics the result has a meaning.
    const auto& pair = metric == SystemMetric::disk ? snapshot.disk : snapshot.network;
    if (!pair) return {std::nullopt, std::nullopt};
    return {pair->first, pair->second};
}

}  // namespace quillon::SystemMetricReadout
