/*
 * Builds the to-do item's strings from a snapshot and a given moment, keeping no state.
 * menuBarText() appends the result of timeText() unchanged, so a caller can pass that same string
 * to StatusItemTitles as the trailing timer, provided both come from the same snapshot and moment.
 */
#include "shell/menubar/TodoStatusText.h"

#include <algorithm>

#include "core/todo/UserCharacters.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

QString TodoStatusText::clockText(qint64 seconds) {
    // Without the clamp a negative remainder would print a minus sign inside the clock text.
    seconds = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QString> TodoStatusText::timeText(const TodoSnapshot& snapshot, Date now, bool showTodoTime) {
    if (!showTodoTime || !snapshot.session) return std::nullopt;
    const TodoItem* selected = snapshot.selectedItem();
    // A session running on another to-do gives no timer, so its time never appears beside the
    // wrong title.
    if (!selected || snapshot.session->itemID != selected->id) return std::nullopt;
    const ClockSession& session = *snapshot.session;
    QString text = clockText(session.displayedSeconds(now));
    switch (session.phase) {
    case ClockPhase::running: break;
    case ClockPhase::paused: text += kPausedMark; break;
    case ClockPhase::expired: text += kExpiredMark; break;
    }
    return text;
}

QString TodoStatusText::menuBarText(const TodoSnapshot& snapshot, Date now, bool showTodoTime) {
    if (snapshot.menuBarEntry.value_or(false)) return QString();
    const TodoItem* selected = snapshot.selectedItem();
    if (!selected) return QString();
    // Only the characters the bar can show are read (each as shown), however long the title.
    QString text = TextHeadFit::shownHead(selected->title, kTitleCharacters + 1);
    if (userCharacterCount(text) > kTitleCharacters) {
        text = userCharacterPrefix(text, kTitleCharacters) + QStringLiteral("\u2026");
    }
    if (const std::optional<QString> time = timeText(snapshot, now, showTodoTime)) {
        text += QStringLiteral("  ") + *time;
    }
    return text;
}

QString TodoStatusText::toolTip(const QStringList& pendingTitles, const std::optional<QString>& reminderText) {
    if (!pendingTitles.isEmpty()) {
        return QString::number(pendingTitles.size()) + QStringLiteral(" 条提醒待处理：") +
               pendingTitles.join(QStringLiteral("、"));
    }
    // A reminder text that is present but empty is still returned, and does not fall back to the
    // default.
    if (reminderText) return *reminderText;
    return kDefaultToolTip;
}

QString TodoStatusText::accessibilityLabel(const QString& toolTip, const QString& menuBarText) {
    if (menuBarText.isEmpty()) return toolTip;
    return toolTip + QStringLiteral("；") + menuBarText;
}

}  // namespace quillon
