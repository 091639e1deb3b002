/*
 * Converts the settings enums to fixed names and back, and supplies the module titles for display.
 * The caseName overloads are the single source of the names: the lookup functions go through
 * named, which compares the text with caseName of each listed value, so the two directions cannot
 * disagree. A new enumerator therefore needs both its name here and a place in its kAll array, or
 * it cannot be found by name.
 */
#include "preferences/SettingEnums.h"

#include <algorithm>

namespace quillon {

namespace {

// The element type of the array picks the caseName overload. The comparison is exact and
// case-sensitive, so "Dark" does not find AppAppearance::dark. An unknown name gives nullopt, and
// the caller decides whether that is an error.
template <typename E, std::size_t N>
std::optional<E> named(const std::array<E, N>& all, const QString& name) {
    for (E value : all) {
        if (caseName(value) == name) return value;
    }
    return std::nullopt;
}

}  // namespace

QString caseName(AppLanguage v) {
    switch (v) {
    case AppLanguage::system: return QStringLiteral("system");
    case AppLanguage::chinese: return QStringLiteral("chinese");
    case AppLanguage::english: return QStringLiteral("english");
    }
    return {};
}

QString caseName(AppAppearance v) {
    switch (v) {
    case AppAppearance::system: return QStringLiteral("system");
    case AppAppearance::light: return QStringLiteral("light");
    case AppAppearance::dark: return QStringLiteral("dark");
    }
    return {};
}

// Anything but simple reads as "frosted". A third theme would silently take that name, so it would
// need a switch like the ones above; the same holds for PanelTrigger and CompletionDisplay.
QString caseName(PanelTheme v) { return v == PanelTheme::simple ? QStringLiteral("simple") : QStringLiteral("frosted"); }

QString caseName(PanelTrigger v) { return v == PanelTrigger::click ? QStringLiteral("click") : QStringLiteral("hover"); }

QString caseName(SubtaskExpansion v) {
    switch (v) {
    case SubtaskExpansion::current: return QStringLiteral("current");
    case SubtaskExpansion::all: return QStringLiteral("all");
    case SubtaskExpansion::none: return QStringLiteral("none");
    }
    return {};
}

QString caseName(CompletionDisplay v) { return v == CompletionDisplay::next ? QStringLiteral("next") : QStringLiteral("entry"); }

// The diagnostic fields join these names with commas, so a name must not contain one.
QString caseName(SettingsModule v) {
    switch (v) {
    case SettingsModule::general: return QStringLiteral("general");
    case SettingsModule::menuBar: return QStringLiteral("menuBar");
    case SettingsModule::todo: return QStringLiteral("todo");
    case SettingsModule::pomodoro: return QStringLiteral("pomodoro");
    case SettingsModule::motto: return QStringLiteral("motto");
    case SettingsModule::quickLaunch: return QStringLiteral("quickLaunch");
    case SettingsModule::systemStatus: return QStringLiteral("systemStatus");
    case SettingsModule::about: return QStringLiteral("about");
    }
    return {};
}

// Each lookup ties one enum to the array of its values; a value left out of that array is reported
// as unknown even though caseName can name it.
std::optional<AppLanguage> appLanguageNamed(const QString& n) { return named(kAllAppLanguages, n); }
std::optional<AppAppearance> appAppearanceNamed(const QString& n) { return named(kAllAppAppearances, n); }
std::optional<PanelTheme> panelThemeNamed(const QString& n) { return named(kAllPanelThemes, n); }
std::optional<PanelTrigger> panelTriggerNamed(const QString& n) { return named(kAllPanelTriggers, n); }
std::optional<SubtaskExpansion> subtaskExpansionNamed(const QString& n) { return named(kAllSubtaskExpansions, n); }
std::optional<CompletionDisplay> completionDisplayNamed(const QString& n) { return named(kAllCompletionDisplays, n); }
std::optional<SettingsModule> settingsModuleNamed(const QString& n) { return named(kAllSettingsModules, n); }

// Membership in kFeatureModules is the whole test, so a module counts as a feature only once it is
// added to that list.
bool isFeatureModule(SettingsModule module) {
    return std::find(kFeatureModules.begin(), kFeatureModules.end(), module) != kFeatureModules.end();
}

QString localizedTitle(SettingsModule module, bool english) {
    switch (module) {
    case SettingsModule::general: return english ? QStringLiteral("General") : QStringLiteral("通用");
    case SettingsModule::menuBar: return english ? QStringLiteral("Menu Bar") : QStringLiteral("菜单栏");
    case SettingsModule::todo: return english ? QStringLiteral("To-Do Reminders") : QStringLiteral("待办提醒");
    case SettingsModule::pomodoro: return english ? QStringLiteral("Pomodoro") : QStringLiteral("番茄钟");
    case SettingsModule::motto: return english ? QStringLiteral("Motto") : QStringLiteral("座右铭");
    case SettingsModule::quickLaunch: return english ? QStringLiteral("Quick Launch") : QStringLiteral("快捷启动");
    case SettingsModule::systemStatus: return english ? QStringLiteral("System Status") : QStringLiteral("系统状态");
    case SettingsModule::about: return english ? QStringLiteral("About") : QStringLiteral("关于");
    }
    return {};
}

}  // namespace quillon
