#pragma once
// How the to-do panel's toast presents the store's feedback: which text it shows,
// what its button says and what the button does. The store's feedback texts are
// Chinese only, and the choices compare against them exactly.
#include <QString>
#include <optional>

namespace quillon {

struct TodoFeedbackPresentation {
    enum class Action { none, undo, showList };

    QString message;
    std::optional<QString> actionTitle;
    Action action = Action::none;

    static TodoFeedbackPresentation of(const QString& title, const QString& detail, bool offersUndo);

    friend bool operator==(const TodoFeedbackPresentation&, const TodoFeedbackPresentation&) = default;
};

}  // namespace quillon
