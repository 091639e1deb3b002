/*
 * Builds the status item's text from a snapshot and a given time, changing neither. The title is
 * settled first, and the timer is appended afterwards, so it is never cut by the length limit.
 */
#include "core/store/MenuBarText.h"

#include "core/todo/UserCharacters.h"

namespace quillon {

QString todoMenuBarText(const TodoSnapshot& snapshot, Date now, bool showTimer) {
    // An unset flag counts as showing the title; only an explicit true hides it.
    if (snapshot.menuBarEntry == true) return {};
    const TodoItem* selected = snapshot.selectedItem();
    if (!selected) return {};

    QString text = selected->title;
    if (userCharacterCount(text) > kMenuBarTitleLength) {
        text = userCharacterPrefix(text, kMenuBarTitleLength) + QChar(0x2026);
    }

    const auto& session = snapshot.session;
    if (showTimer && session && session->itemID == selected->id) {
        // Minutes are not split into hours: 125 minutes read 125:00.
        const qint64 seconds = session->displayedSeconds(now);
        // Both parts are padded to two digits: 65 seconds read 01:05.
        text += QStringLiteral("  %1:%2")
                    .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                    .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        if (session->phase == ClockPhase::paused) text += QStringLiteral(" 暂停");
        if (session->phase == ClockPhase::expired) text += QStringLiteral(" 时间到");
    }
    return text;
}

}  // namespace quillon
