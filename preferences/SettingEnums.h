/*
 * Declares the fixed choices the settings offer, with functions that turn each into text and back.
 * A value goes out through the `caseName` overload for its type and comes back through the
 * matching lookup, whose optional result tells an unknown name apart from a real choice. The
 * arrays give code something to loop over, because C++ cannot list an enum's cases by itself. A
 * case added to an enum must be added to its array by hand, since the compiler accepts an
 * incomplete one.
 */
#pragma once
// The setting enumerations declared with the preferences record. Each is stored
// in JSON by its case name; `allCases` order is the order listed here.
#include <QString>
#include <array>
#include <optional>

namespace quillon {

enum class AppLanguage { system, chinese, english };
enum class AppAppearance { system, light, dark };
enum class PanelTheme { simple, frosted };
enum class PanelTrigger { click, hover };
enum class SubtaskExpansion { current, all, none };
enum class CompletionDisplay { next, entry };
// `general`, `menuBar` and `about` are absent from `kFeatureModules`, so loops over panels need
// that array and not `kAllSettingsModules`.
enum class SettingsModule { general, menuBar, todo, pomodoro, motto, quickLaunch, systemStatus, about };

// Element type and length are deduced from the initialiser, so a longer list needs no count
// changed.
inline constexpr std::array kAllAppLanguages{AppLanguage::system, AppLanguage::chinese, AppLanguage::english};
inline constexpr std::array kAllAppAppearances{AppAppearance::system, AppAppearance::light, AppAppearance::dark};
inline constexpr std::array kAllPanelThemes{PanelTheme::simple, PanelTheme::frosted};
inline constexpr std::array kAllPanelTriggers{PanelTrigger::click, PanelTrigger::hover};
inline constexpr std::array kAllSubtaskExpansions{SubtaskExpansion::current, SubtaskExpansion::all, SubtaskExpansion::none};
inline constexpr std::array kAllCompletionDisplays{CompletionDisplay::next, CompletionDisplay::entry};
inline constexpr std::array kAllSettingsModules{SettingsModule::general, SettingsModule::menuBar, SettingsModule::todo,
                                                SettingsModule::pomodoro, SettingsModule::motto, SettingsModule::quickLaunch,
                                                SettingsModule::systemStatus, SettingsModule::about};
// The modules that have a status item and a panel, in their default order.
inline constexpr std::array kFeatureModules{SettingsModule::todo, SettingsModule::pomodoro, SettingsModule::motto,
                                            SettingsModule::quickLaunch, SettingsModule::systemStatus};

QString caseName(AppLanguage value);
QString caseName(AppAppearance value);
QString caseName(PanelTheme value);
QString caseName(PanelTrigger value);
QString caseName(SubtaskExpansion value);
QString caseName(CompletionDisplay value);
QString caseName(SettingsModule value);

// Each lookup needs its own name because C++ cannot overload on the return type alone; `caseName`
// can share one because its parameter differs.
std::optional<AppLanguage> appLanguageNamed(const QString& name);
std::optional<AppAppearance> appAppearanceNamed(const QString& name);
std::optional<PanelTheme> panelThemeNamed(const QString& name);
std::optional<PanelTrigger> panelTriggerNamed(const QString& name);
std::optional<SubtaskExpansion> subtaskExpansionNamed(const QString& name);
std::optional<CompletionDisplay> completionDisplayNamed(const QString& name);
std::optional<SettingsModule> settingsModuleNamed(const QString& name);

bool isFeatureModule(SettingsModule module);
// The settings page title: "To-Do Reminders" / "待办提醒", ...
QString localizedTitle(SettingsModule module, bool english);

}  // namespace quillon
