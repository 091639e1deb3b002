#pragma once
// The question asked before a focus ends early ("提前结束本次专注？"), laid over the
// whole panel: a dimmed layer that swallows clicks and a card with the question,
// its explanation and two of the kit's capsule buttons, "取消" and the destructive
// "结束专注" (each label at least 4.5:1 on its capsule in Light and Dark). It is
// drawn inside the panel rather than as a window of its own so that it never
// takes the activation away from the panel. Escape and Return cancel.
#include <QWidget>
#include <functional>

#include "ui-kit/confirmation/ConfirmationButton.h"

class QLabel;

namespace quillon {

class PomodoroStopQuestion final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 280;

    PomodoroStopQuestion(std::function<void()> cancel, std::function<void()> confirm, QWidget* parent);

    QLabel* titleLabel() const { return title_; }
    QLabel* detailLabel() const { return detail_; }
    ConfirmationButton* cancelButton() const { return cancel_; }
    ConfirmationButton* confirmButton() const { return confirm_; }
    QRect cardRect() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyEnvironment();
    void relayout();

    std::function<void()> cancelAction_;
    std::function<void()> confirmAction_;
    QLabel* title_;
    QLabel* detail_;
    ConfirmationButton* cancel_;
    ConfirmationButton* confirm_;
};

}  // namespace quillon
