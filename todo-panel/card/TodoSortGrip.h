#pragma once
// The drag grip of a card or subtask row in sort mode. Besides the pointer drag the
// reorder feature recognises on it, it offers assistive tools two named actions,
// "上移" and "下移", which move its to-do or subtask one place, and it keeps the
// accessible name and tooltip its row gives it.
#include <QString>
#include <functional>

#include "ui-kit/controls/PanelSortGrip.h"

namespace quillon {

class TodoSortGrip final : public PanelSortGrip {
    Q_OBJECT

public:
    explicit TodoSortGrip(QWidget* parent = nullptr);

    // The accessible name (kept when the panel's language or scheme changes).
    void setName(const QString& name);
    // What the two actions do: move by −1 or +1.
    void setMove(std::function<void(int offset)> move) { move_ = std::move(move); }
    // The actions' names in the interface language.
    QStringList actionNames() const;
    // Runs the action named `name`; false for an unknown name or while the grip (or the
    // panel around it) is disabled.
    bool perform(const QString& name);

protected:
    bool event(QEvent* event) override;

private:
    QString name_;
    std::function<void(int)> move_;
};

}  // namespace quillon
