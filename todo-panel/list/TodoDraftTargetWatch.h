#pragma once
// Closes a draft whose to-do or subtask is no longer open (completed, deleted or undone
// elsewhere while its editor was open). Its row is gone, and saving it could only fail,
// which would keep every later draft from opening.
#include <QObject>

namespace quillon {

class TodoListHost;
struct TodoSnapshot;

class TodoDraftTargetWatch final : public QObject {
    Q_OBJECT

public:
    explicit TodoDraftTargetWatch(TodoListHost& host, QObject* parent = nullptr);

    // Closes the open draft when its target is missing from `snapshot`; true when it did.
    bool check(const TodoSnapshot& snapshot);

private:
    TodoListHost& host_;
};

}  // namespace quillon
