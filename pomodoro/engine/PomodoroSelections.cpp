/*
 * Edits the focus and rest length choices of a state. A custom length is typed into a draft that
 * beginCustom opens and editCustom replaces; commitCustom, closeEditor or cancelCustom then
 * settles it. Operations that settle a length for the state set hasSelections, while opening,
 * typing in or cancelling the editor leaves it alone.
 */
#include "pomodoro/engine/PomodoroSelections.h"

#include "core/todo/UserCharacters.h"

namespace quillon::PomodoroSelections {

void select(PomodoroState& state, qint64 minutes, PomodoroKind kind) {
    PomodoroDuration& duration = state.duration(kind);
    duration.minutes = minutes;
    duration.lastPresetMinutes = minutes;
    duration.customSelected = false;
    duration.draft.reset();
    state.hasSelections = true;
}

void beginCustom(PomodoroState& state, PomodoroKind kind) {
    PomodoroDuration& duration = state.duration(kind);
    // When a custom length is selected, the preset remembered earlier is kept.
    if (!duration.customSelected && isPreset(kind, duration.minutes)) duration.lastPresetMinutes = duration.minutes;
    // Without a custom value the draft becomes an empty string, not an absent one, so the editor
    // still counts as open.
    duration.draft = duration.customMinutes ? QString::number(*duration.customMinutes) : QString();
}

void editCustom(PomodoroState& state, const QString& text, PomodoroKind kind) {
    state.duration(kind).draft = userCharacterPrefix(text, PomodoroDuration::kDraftLimit);
}

void commitCustom(PomodoroState& state, PomodoroKind kind) {
    state.duration(kind).commit(presets(kind));
    state.hasSelections = true;
}

void cancelCustom(PomodoroState& state, PomodoroKind kind) { state.duration(kind).draft.reset(); }

void closeEditor(PomodoroState& state) {
    state.focus.commit(presets(PomodoroKind::focus));
    state.rest.commit(presets(PomodoroKind::rest));
    state.hasSelections = true;
}

void reset(PomodoroDuration& duration, qint64 minutes, PomodoroKind kind) {
    duration.minutes = minutes;
    if (isPreset(kind, minutes)) {
        // Unlike select, this drops the old custom value, so the next beginCustom opens empty.
        duration.customMinutes.reset();
        duration.customSelected = false;
    } else {
        duration.customMinutes = minutes;
        duration.customSelected = true;
    }
    duration.draft.reset();
    duration.lastPresetMinutes.reset();
}

void configureDefaults(PomodoroState& state, qint64 focusMinutes, qint64 restMinutes) {
    reset(state.focus, focusMinutes, PomodoroKind::focus);
    reset(state.rest, restMinutes, PomodoroKind::rest);
    state.hasSelections = true;
}

void setDefault(PomodoroState& state, qint64 minutes, PomodoroKind kind) {
    reset(state.duration(kind), minutes, kind);
    state.hasSelections = true;
}

}  // namespace quillon::PomodoroSelections
