/*
 * Flattens a preferences record into text pairs for logging: enum settings become their case
 * names, switches "true" or "false", numbers decimal text, and the two module lists comma-joined
 * strings. It only reads the record, so the preferences store can call it before and after a
 * change and compare the two maps.
 */
#include "preferences/PreferencesDiagnosticFields.h"

#include <QStringList>
#include <algorithm>

namespace quillon::DiagnosticFields {

namespace {

QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

LogFields preferences(const Preferences& value) {
    QStringList order;
    for (SettingsModule module : value.moduleOrder) order.append(caseName(module));
    QStringList hidden;
    for (SettingsModule module : value.hiddenModules) hidden.append(caseName(module));
    // Code-point order, whatever order the set keeps its cases in.
    std::sort(hidden.begin(), hidden.end());

    // An imported sound shows up only as "local" and in the count. built_in_music is filled in
    // even when music_source is "local", so the two fields have to be read together.
    return {
        {QStringLiteral("language"), caseName(value.language)},
        {QStringLiteral("appearance"), caseName(value.appearance)},
        {QStringLiteral("quick_launch_display"), caseName(value.quickLaunchDisplay)},
        {QStringLiteral("panel_theme"), caseName(value.panelTheme)},
        {QStringLiteral("panel_trigger"), caseName(value.panelTrigger)},
        {QStringLiteral("show_app_icon"), flag(value.showAppIcon)},
        {QStringLiteral("keep_in_dock"), flag(value.keepInDock)},
        {QStringLiteral("module_order"), order.join(QLatin1Char(','))},
        {QStringLiteral("hidden_modules"), hidden.join(QLatin1Char(','))},
        {QStringLiteral("show_todo_time"), flag(value.showTodoTime)},
        {QStringLiteral("subtask_expansion"), caseName(value.subtaskExpansion)},
        {QStringLiteral("completion_display"), caseName(value.completionDisplay)},
        {QStringLiteral("todo_minutes"), QString::number(value.todoMinutes)},
        {QStringLiteral("focus_minutes"), QString::number(value.focusMinutes)},
        {QStringLiteral("rest_minutes"), QString::number(value.restMinutes)},
        {QStringLiteral("notify_pomodoro"), flag(value.notifyPomodoro)},
        {QStringLiteral("play_sound"), flag(value.playPomodoroSound)},
        {QStringLiteral("music_source"), value.selectedLocalMusicID ? QStringLiteral("local") : QStringLiteral("built_in")},
        {QStringLiteral("built_in_music"), caseName(value.music)},
        {QStringLiteral("local_music_count"), QString::number(value.localMusic.size())},
        {QStringLiteral("ringing_mode"), caseName(value.ringingMode)},
    };
}

}  // namespace quillon::DiagnosticFields
