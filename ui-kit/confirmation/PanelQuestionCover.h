#pragma once
// What a modal question covers in a panel: the header and the page, which stay
// drawn, dimmed, behind the question. While covered they take no clicks, no keys
// and no accessibility actions, and a screen reader meets none of them; when the
// question is answered they are given back and the keyboard focus returns to the
// control that held it before the question was asked (the panel itself when that
// control is gone).
//
// Every panel's questions go through one of these: the panel adds its content as it
// is built (before it is first shown, so assistive tools are given the withdrawable
// node from the start), covers it before the question takes the focus and uncovers
// it once the question is answered. Main thread only.
#include <QAccessible>
#include <QList>
#include <QPointer>

class QWidget;

namespace quillon {

class PanelQuestionCover final {
public:
    // `panel` is the panel's root: the question lies over it, and it takes the focus back
    // when the control that had it is gone.
    explicit PanelQuestionCover(QWidget* panel) : panel_(panel) {}

    // `content` is covered with the rest from now on; `role` is its accessible role.
    void add(QWidget* content, QAccessible::Role role = QAccessible::Client);

    // Call before the question takes the focus: the focus it holds now is the one given back.
    void cover();
    void uncover();
    bool isCovered() const { return covered_; }

private:
    void apply(bool covered);

    QPointer<QWidget> panel_;
    struct Content {
        QPointer<QWidget> widget;
        bool passesClicks = false;  // mouse-transparent of its own, covered or not
    };
    QList<Content> content_;
    QPointer<QWidget> focusBefore_;
    bool covered_ = false;
};

}  // namespace quillon
