#pragma once
// The selected length of one Pomodoro kind, with the state of its
// custom-minutes editor: the editor is open exactly while `draft` is present.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>

namespace quillon {

struct PomodoroDuration {
    // The range of every length the user may choose, in minutes.
    static constexpr qint64 kMinimumMinutes = 1;
    static constexpr qint64 kMaximumMinutes = 480;
    // The longest text the custom-minutes editor keeps.
    static constexpr qsizetype kDraftLimit = 8;

    qint64 minutes = 15;                     // what the next session of this kind runs for
    std::optional<qint64> customMinutes;     // the user's own value, kept while a preset is selected
    bool customSelected = false;             // the selection is the custom value, not a preset
    std::optional<QString> draft;            // the text being typed; absent: editor closed
    std::optional<qint64> lastPresetMinutes; // where clearing the custom value returns to

    // A plain selection of `minutes`: no custom value, editor closed.
    static PomodoroDuration selecting(qint64 minutes) {
        PomodoroDuration duration;
        duration.minutes = minutes;
        return duration;
    }

    static bool isInRange(qint64 minutes) { return minutes >= kMinimumMinutes && minutes <= kMaximumMinutes; }

    // The custom minutes `text` denotes: plain ASCII digits (leading zeros allowed)
    // around optional white space, 1 to 480; nullopt for anything else.
    static std::optional<qint64> parse(const QString& text);

    // Whether the draft may be committed: no draft, a blank draft, or a parsable one.
    bool isValid() const;

    // Applies the draft to the selection and closes the editor. A blank draft drops the
    // custom value (returning a custom selection to the last preset, or the first of
    // `presets`); an unusable draft changes nothing at all.
    void commit(std::span<const qint64> presets);

    friend bool operator==(const PomodoroDuration&, const PomodoroDuration&) = default;
};

}  // namespace quillon
