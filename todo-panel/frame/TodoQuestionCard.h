#pragma once
// A question laid over the whole to-do panel: a dimmed layer (black at 13 %) with a
// card holding a title, a detail and two capsule buttons (the kit's
// ConfirmationButton), "取消" in the interface language and the confirming one
// (title, detail and confirming text are shown as given, in both languages).
// The panel uses it for the session confirmation (completing the timed to-do,
// switching the menu-bar to-do while a timer runs) and for the timer question
// asked before a running session ends, where the confirming button is
// destructive. Return confirms, Esc cancels; clicks outside the card do nothing.
#include <QWidget>
#include <functional>

#include "ui-kit/confirmation/ConfirmationButton.h"


namespace quillon {

class TodoQuestionCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCardWidth = 315;

    struct Content {
        QString title;
        QString detail;
        QString confirmTitle;
        bool destructive = false;  // the confirming button ends something: drawn in red
        QString identifier;        // object-name prefix of the buttons: "-cancel", "-confirm"
    };
    struct Actions {
        std::function<void()> cancel;
        std::function<void()> confirm;
    };

    TodoQuestionCard(Content content, Actions actions, QWidget* parent);

    const Content& content() const { return content_; }
    ConfirmationButton* cancelButton() const { return cancel_; }
    ConfirmationButton* confirmButton() const { return confirm_; }
    // The card's rectangle, centred in the layer.
    QRectF cardRect() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void relayout();
    double detailHeight() const;

    Content content_;
    Actions actions_;
    ConfirmationButton* cancel_;
    ConfirmationButton* confirm_;
};

}  // namespace quillon
