#pragma once
// The first step of the first-task screen, shown while the user has no open to-do: the
// to-do glyph, "写下第一件待办", a line on what the to-do will do, a blue capsule
// "添加待办" that opens the composer, and an example title. The block sits centred in
// the widget; the panel frame places the widget inside its margins (24 at the sides, 62
// at the bottom), so the block stands a little above the middle of the panel body.
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace quillon {

class QuillonIconView;

class TodoFirstTaskInvitation final : public QWidget {
    Q_OBJECT

public:
    explicit TodoFirstTaskInvitation(std::function<void()> add, QWidget* parent = nullptr);

    QAbstractButton* addButton() const { return add_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void relayout();

    QuillonIconView* glyph_;
    QLabel* title_;
    QLabel* detail_;
    QAbstractButton* add_;
    QLabel* example_;
};

}  // namespace quillon
