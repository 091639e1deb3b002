/*
 * Keeps the chosen countdown length apart from the text being typed, and passes both through the
 * same parser. Beginning opens a draft, writes replace its text, and committing, cancelling or
 * picking a preset ends it. Until a commit the chosen minutes stay untouched, so a cancelled edit
 * needs no restoring.
 */
#include "todo-panel/model/TodoCountdownSelection.h"

#include <algorithm>

#include "core/todo/UserCharacters.h"

namespace quillon {

bool TodoCountdownSelection::isPreset(int minutes) {
    return std::find(presets.begin(), presets.end(), minutes) != presets.end();
}

TodoCountdownSelection TodoCountdownSelection::seeded(int minutes) {
    TodoCountdownSelection selection;
    selection.minutes = minutes;
    // A preferred length of 30 is no preset, so it also becomes the custom value and reopens in
    // the field later.
    if (!isPreset(minutes)) {
        selection.customMinutes = minutes;
        selection.customSelected = true;
    }
    return selection;
}

std::optional<int> TodoCountdownSelection::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    long long value = 0;
    for (const QChar character : trimmed) {
        const char16_t unit = character.unicode();
        if (unit < u'0' || unit > u'9') return std::nullopt;
        value = value * 10 + (unit - u'0');
        // Past the range already: more digits only make it larger, and stopping
        // here keeps a 30-digit number from overflowing.
        if (value > kMaximumMinutes) return std::nullopt;
    }
    // Zero passes the digit loop, as "0" or "000", and is turned away here; "025" runs through 0,
    // 2 and 25 and is accepted.
    if (value < kMinimumMinutes) return std::nullopt;
    return int(value);
}

int TodoCountdownSelection::currentValue() const {
    // With 25 chosen, a draft of "90" gives 90, while "abc" or an empty draft falls back to 25.
    return parse(draft ? *draft : QString::number(minutes)).value_or(minutes);
}

QString TodoCountdownSelection::preview() const {
    return QString::asprintf("%02d:00", currentValue());
}

bool TodoCountdownSelection::startEnabled() const {
    return parse(draft ? *draft : QString::number(minutes)).has_value();
}

void TodoCountdownSelection::writeDraft(const QString& text) {
    if (!draft) return;
    draft = userCharacterPrefix(text, kDraftCharacterLimit);
}

void TodoCountdownSelection::select(int preset) {
    if (!isPreset(preset)) return;
    minutes = preset;
    customSelected = false;
    draft.reset();
}

void TodoCountdownSelection::begin() {
    draft = customMinutes ? QString::number(*customMinutes) : QString();
}

bool TodoCountdownSelection::commit() {
    if (!startEnabled()) return false;
    // Without a draft, valid chosen minutes still return true and nothing changes.
    if (draft) {
        if (const std::optional<int> value = parse(*draft)) {
            minutes = *value;
            customMinutes = *value;
            customSelected = true;
            draft.reset();
        }
    }
    return true;
}

std::optional<TodoCountdownSelection::Hint> TodoCountdownSelection::hint() const {
    if (!draft) return std::nullopt;
    // An empty field shows the neutral range, though start is disabled; blanks alone already count
    // as an error.
    if (!draft->isEmpty() && !parse(*draft)) return Hint{QStringLiteral("请输入 1–480 分钟的整数"), true};
    return Hint{QStringLiteral("1–480 分钟"), false};
}

}  // namespace quillon
