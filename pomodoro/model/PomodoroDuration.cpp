/*
 * Reads the custom-minutes text and applies it to the selection. isValid and commit both go
 * through parse, so they agree on which drafts are usable.
 */
#include "pomodoro/model/PomodoroDuration.h"

#include <algorithm>
#include <limits>

namespace quillon {

std::optional<qint64> PomodoroDuration::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : trimmed) {
        if (c.unicode() < u'0' || c.unicode() > u'9') return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined and a long row of digits
        // would reach it.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (!isInRange(value)) return std::nullopt;
    return value;
}

bool PomodoroDuration::isValid() const {
    if (!draft || draft->trimmed().isEmpty()) return true;
    return parse(*draft).has_value();
}

void PomodoroDuration::commit(std::span<const qint64> presets) {
    if (!draft) return;
    if (!draft->trimmed().isEmpty()) {
        const auto value = parse(*draft);
        if (!value) return;
        minutes = *value;
        customMinutes = *value;
        customSelected = true;
        draft.reset();
        return;
    }
    customMinutes.reset();
    // A preset selection keeps its minutes. A custom 40 with last preset 25 returns to 25; if 25
    // is not in `presets`, the first one is used, and with no presets 40 stays.
    if (customSelected) {
        const bool lastIsPreset =
            lastPresetMinutes && std::find(presets.begin(), presets.end(), *lastPresetMinutes) != presets.end();
        if (lastIsPreset) {
            minutes = *lastPresetMinutes;
        } else if (!presets.empty()) {
            minutes = presets.front();
        }
    }
    customSelected = false;
    draft.reset();
}

}  // namespace quillon
