#pragma once
// The toast of the store's feedback, taken through a factory so that the panel does
// not depend on how it is drawn; the panel's plain version (TodoPlainToast) is used
// when no factory is given.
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


}  // namespace quillon
