#pragma once
// A question laid over the whole to-do panel: a dimmed layer (black at 13 %) with a
// card holding a title, a detail and two buttons, "取消" and the confirming one,
// both in the interface language (the title and detail are shown as given).
// The panel uses it for the session confirmation (completing the timed to-do,
// switching the menu-bar to-do while a timer runs) and for the timer question
// asked before a running session ends, where the confirming button is
// destructive. Return confirms, Esc cancels; clicks outside the card do nothing.
#include <QWidget>
#include <functional>

class QPushButton;

namespace quillon {

class TodoQuestionCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCardWidth = 315;

    struct Content {
        QString title;
        QString detail;
        QString confirmTitle;      // a Chinese key, shown in the interface language
        bool destructive = false;  // the confirming button ends something: drawn in red
        QString identifier;        // object-name prefix of the buttons: "-cancel", "-confirm"
    };
    struct Actions {
        std::function<void()> cancel;
        std::function<void()> confirm;
    };

    TodoQuestionCard(Content content, Actions actions, QWidget* parent);

    const Content& content() const { return content_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }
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
    QPushButton* cancel_;
    QPushButton* confirm_;
};

}  // namespace quillon
