/*
 * Gathers facts about the app, system and screens once, then turns them into text fields for the
 * log. current() does the querying and stores plain values; fields() formats those values with a
 * moment supplied by the caller, so the same environment can be rendered for different times.
 */
#include "diagnostics/DiagnosticEnvironment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <cmath>

#include "diagnostics/DiagnosticIdentity.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/TextFormat.h"
#include "platform/motion/ReducedMotion.h"
#include "preferences/PreferencesStore.h"

namespace quillon {
namespace {

QString trueOrFalse(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// Chosen by the preprocessor, so it names the architecture the program was built for, not
// necessarily the machine's own: an x86_64 build run under emulation still reports x86_64. The
// fallback is likewise Qt's build-time value.
QString buildArchitecture() {
#if defined(__x86_64__)
    return QStringLiteral("x86_64");
#elif defined(__aarch64__)
    return QStringLiteral("arm64");
#elif defined(__i386__)
    return QStringLiteral("i386");
#else
    return QSysInfo::buildCpuArchitecture();
#endif
}

DiagnosticEnvironment DiagnosticEnvironment::current() {
    DiagnosticEnvironment environment;
    environment.bundleInfo = mainInfoDictionary();
    environment.bundleIdentifier = DiagnosticIdentity::infoText(environment.bundleInfo, "CFBundleIdentifier", QString());
    environment.bundled = Bundle::main().has_value();
    environment.operatingSystem = DiagnosticIdentity::operatingSystemVersion();
    environment.preferredLanguages = PreferencesStore::systemPreferredLanguages();
    environment.timeZone = QTimeZone::systemTimeZone();
    environment.reduceMotion = ReducedMotion::system().isReduced();
    // The primary screen carries the bar: it comes first.
    QList<QScreen*> screens = QGuiApplication::screens();
    // Removed before being prepended so that it appears once: screens A, B with B primary become
    // B, A, which makes B screen_0 in the fields. primaryScreen is null when there is no screen,
    // and the list then stays as it is.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (QScreen* screen : screens) environment.screens.push_back({QSizeF(screen->geometry().size()), screen->devicePixelRatio()});
    return environment;
}

// The UTC offset is taken at `now`, since daylight saving changes it: Europe/Berlin gives 3600 in
// January and 7200 in July. An empty bundle identifier or language list is written as "unknown".
LogFields DiagnosticEnvironment::fields(Date now) const {
    LogFields fields = {
        {"version", DiagnosticIdentity::appVersion(bundleInfo)},
        {"build", DiagnosticIdentity::buildVersion(bundleInfo)},
        {"bundle_id", bundleIdentifier.isEmpty() ? QStringLiteral("unknown") : bundleIdentifier},
        {"macos", operatingSystem},
        {"language", preferredLanguages.isEmpty() ? QStringLiteral("unknown") : preferredLanguages.first()},
        {"timezone", QString::fromUtf8(timeZone.id())},
        {"utc_offset_seconds", QString::number(timeZone.offsetFromUtc(now.toDateTime()))},
        {"reduce_motion", trueOrFalse(reduceMotion)},
        {"screen_count", QString::number(screens.size())},
        {"architecture", buildArchitecture()},
    };
    // Numbering starts at 0 and follows the stored order, so two screens give keys beginning with
    // screen_0_ and screen_1_; with none, only screen_count tells of it.
    for (size_t i = 0; i < screens.size(); ++i) {
        const QString prefix = QStringLiteral("screen_%1_").arg(i);
        // Cuts the fraction instead of rounding: 1512.8 by 982.5 points is written as 1512x982.
        const auto width = qint64(std::trunc(screens[i].points.width()));
        const auto height = qint64(std::trunc(screens[i].points.height()));
        fields[prefix + QStringLiteral("points")] = QStringLiteral("%1x%2").arg(width).arg(height);
        fields[prefix + QStringLiteral("scale")] = QString::fromStdString(shortestDecimal(screens[i].scale));
    }
    return fields;
}

}  // namespace quillon
