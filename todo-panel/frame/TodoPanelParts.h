#pragma once
// The two interface-kit pieces the to-do panel shows over its content, taken
// through factories so that the panel does not depend on how they are drawn:
// the toast of the store's feedback and the inline deletion confirmation. The
// panel has plain versions of its own (TodoPlainToast, a destructive
// TodoQuestionCard) used when no factory is given.
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class QWidget;

namespace quillon {

struct TodoToastContent {
    QUuid id;                            // a new toast for every new feedback
    QString message;
    std::optional<QString> actionTitle;  // no title: no button
    std::function<void()> action;
    std::function<void()> dismiss;
    std::function<void(bool)> onInteractionChange;  // true while the pointer or focus rests on it
};
using TodoToastFactory = std::function<QWidget*(const TodoToastContent&, QWidget* parent)>;

struct TodoDeletionContent {
    QString title;
    QString detail;               // lines joined by a line feed
    QString accessibilityPrefix;  // "todo" or "subtask"
    std::function<void()> cancel;
    std::function<void()> confirm;
};
using TodoDeletionConfirmationFactory = std::function<QWidget*(const TodoDeletionContent&, QWidget* parent)>;

}  // namespace quillon
