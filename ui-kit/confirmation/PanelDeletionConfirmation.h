#pragma once
// The modal card a panel shows before it deletes something: a bold question, an
// explanation and two capsule buttons, "取消" (cancel) and "删除" (delete). It
// covers its parent (the whole panel) with a faint dimming layer that swallows
// every click, so nothing behind it can be used while it is up; Escape cancels
// and Return deletes, whatever had the focus before. It keeps no state: the owner
// shows it, hides or deletes it, and decides what each answer does.
//
// While shown it holds the keyboard focus (Tab moves between its two buttons
// only) and hands it back to the widget that had it when it goes.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quillon {

class ConfirmationTextBlock;
class ConfirmationButton;

struct PanelDeletionConfirmationContent {
    QString title;                // the question; also the card's accessible name
    QString detail;               // one or more sentences under it
    QString accessibilityPrefix;  // the buttons are named prefix + "-delete-cancel" / "-delete-confirm"
    std::function<void()> cancel;
    std::function<void()> deleteItem;
};

class PanelDeletionConfirmation final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cardWidth = 280;
    static constexpr int minimumCardHeight = 174;
    static constexpr double dimmingOpacity = 0.055;

    // Lays itself over `parent`, following its size.
    explicit PanelDeletionConfirmation(PanelDeletionConfirmationContent content, QWidget* parent);
    ~PanelDeletionConfirmation() override;

    void setContent(PanelDeletionConfirmationContent content);
    const PanelDeletionConfirmationContent& content() const { return content_; }

    QWidget* card() const { return card_; }
    ConfirmationButton* cancelButton() const { return cancelButton_; }
    ConfirmationButton* deleteButton() const { return deleteButton_; }
    ConfirmationTextBlock* titleText() const { return title_; }
    ConfirmationTextBlock* detailText() const { return detail_; }

    // The card's height for the content: the padded content, at least 174.
    int cardHeight() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply();
    void applyLanguage();
    void layoutCard();
    int contentHeight() const;
    void returnFocus();

    PanelDeletionConfirmationContent content_;
    QWidget* card_;
    ConfirmationTextBlock* title_;
    ConfirmationTextBlock* detail_;
    ConfirmationButton* cancelButton_;
    ConfirmationButton* deleteButton_;
    QPointer<QWidget> previousFocus_;
};

}  // namespace quillon
