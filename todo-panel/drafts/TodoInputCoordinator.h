#pragma once
// The coordinator of both to-do title editors (the inline editor of the list and the
// first-task composer). A title may hold at most 30 user-perceived characters: a longer
// text is kept in the editor and still reaches the draft, so the panel can show the
// length message, but Return never submits it. Everything else (composition, Return,
// Escape, save buttons) is the base's.
#include "ui-kit/text/CompositionInputCoordinator.h"

namespace quillon {

// What a title editor reports to the panel and what it asks of it.
struct TodoTitleEditorCallbacks {
    TextBinding text;  // the draft's committed text
    CompositionInputCoordinator::CompositionReport composition;
    std::function<void()> submit;
    std::function<void()> cancel;
};

class TodoInputCoordinator : public CompositionInputCoordinator {
    Q_OBJECT

public:
    TodoInputCoordinator(TodoTitleEditorCallbacks callbacks, TextAttributes attributes, QObject* parent = nullptr);

protected:
    bool acceptsValue(const QString& candidate, const QString& accepted) const override;
};

}  // namespace quillon
