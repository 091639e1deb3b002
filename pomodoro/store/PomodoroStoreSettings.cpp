// The duration choices and the preferences' default lengths of the Pomodoro
// store. The panel's operations apply only while no session exists; a guard
// that fails does nothing and records nothing.
#include "pomodoro/engine/PomodoroSelections.h"
#include "pomodoro/store/PomodoroStore.h"

namespace quillon {

// A length that isPreset refuses is dropped without a word; it has to come in as a custom draft or
// as a default instead.
void PomodoroStore::select(qint64 minutes, PomodoroKind kind) {
    if (state_.session || !isPreset(kind, minutes)) return;
    changeSettings([minutes, kind](PomodoroState& state) { PomodoroSelections::select(state, minutes, kind); },
                   QStringLiteral("select(_:for:)"));
}

void PomodoroStore::beginCustom(PomodoroKind kind) {
    // An existing draft is kept, so a second call neither replaces the typed text nor writes the
    // file again.
    if (state_.session || state_.duration(kind).draft) return;
    changeSettings([kind](PomodoroState& state) { PomodoroSelections::beginCustom(state, kind); },
                   QStringLiteral("beginCustom(_:)"));
}

void PomodoroStore::editCustom(const QString& text, PomodoroKind kind) {
    if (state_.session || !state_.duration(kind).draft) return;
    // The text is captured by value because changeSettings may keep this mutation for a retry that
    // runs after the caller's string is gone.
    changeSettings([text, kind](PomodoroState& state) { PomodoroSelections::editCustom(state, text, kind); },
                   QStringLiteral("editCustom(_:for:)"));
}

void PomodoroStore::commitCustom(PomodoroKind kind) {
    const PomodoroDuration& duration = state_.duration(kind);
    // An unusable draft stays open with its text, and the selection made earlier remains in force.
    if (state_.session || !duration.draft || !duration.isValid()) return;
    changeSettings([kind](PomodoroState& state) { PomodoroSelections::commitCustom(state, kind); },
                   QStringLiteral("commitCustom(_:)"));
}

void PomodoroStore::cancelCustom(PomodoroKind kind) {
    if (state_.session) return;
    changeSettings([kind](PomodoroState& state) { PomodoroSelections::cancelCustom(state, kind); },
                   QStringLiteral("cancelCustom(_:)"));
}

void PomodoroStore::closeEditor() {
    // One open draft is enough to go on; with neither open, closing the panel costs no write.
    if (state_.session || (!state_.focus.draft && !state_.rest.draft)) return;
    changeSettings(PomodoroSelections::closeEditor, QStringLiteral("closeEditor()"));
}

void PomodoroStore::configureDefaults(qint64 focusMinutes, qint64 restMinutes, bool replacingSelections) {
    // Both lengths are tested before either is applied, so 25 and 0 changes nothing at all, not
    // even the focus length.
    if (!PomodoroDuration::isInRange(focusMinutes) || !PomodoroDuration::isInRange(restMinutes)) return;
    // Selections already in the state win over the preferences unless the caller asks for
    // replacement.
    if (state_.hasSelections && !replacingSelections) return;
    changeSettings(
        [focusMinutes, restMinutes](PomodoroState& state) {
            PomodoroSelections::configureDefaults(state, focusMinutes, restMinutes);
        },
        QStringLiteral("configureDefaults(focus:rest:replacingSelections:)"));
}

void PomodoroStore::setDefault(qint64 minutes, PomodoroKind kind) {
    // There is no session guard here, so a default changed in the middle of a session goes through
    // the gate like any other.
    if (!PomodoroDuration::isInRange(minutes)) return;
    changeSettings([minutes, kind](PomodoroState& state) { PomodoroSelections::setDefault(state, minutes, kind); },
                   QStringLiteral("setDefault(_:for:)"));
}

}  // namespace quillon
