#pragma once
// The duration choices as pure changes of a Pomodoro state: preset chips, the
// custom-minutes editor, and the lengths the preferences seed and change. The
// store checks each operation's guard (no session, an open editor, ...) before
// it applies one of these.
#include <QString>

#include "pomodoro/model/PomodoroState.h"

namespace quillon::PomodoroSelections {

// Picks a preset; the custom value stays for the custom chip.
void select(PomodoroState& state, qint64 minutes, PomodoroKind kind);
// Opens the editor on the current custom value (or empty), remembering the preset to return to.
void beginCustom(PomodoroState& state, PomodoroKind kind);
// Replaces the draft with the first characters of `text` (at most the draft limit).
void editCustom(PomodoroState& state, const QString& text, PomodoroKind kind);
// Commits the draft against the kind's presets.
void commitCustom(PomodoroState& state, PomodoroKind kind);
// Closes the editor without changing the selection.
void cancelCustom(PomodoroState& state, PomodoroKind kind);
// Commits both drafts (an unusable one stays open, unchanged).
void closeEditor(PomodoroState& state);

// Makes `minutes` the selection of `kind` from outside the panel (the preferences):
// a preset when it is one, else the custom value; the editor closes and the
// remembered preset is forgotten.
void reset(PomodoroDuration& duration, qint64 minutes, PomodoroKind kind);
// Seeds both selections from the preferences.
void configureDefaults(PomodoroState& state, qint64 focusMinutes, qint64 restMinutes);
void setDefault(PomodoroState& state, qint64 minutes, PomodoroKind kind);

}  // namespace quillon::PomodoroSelections
