#pragma once
// The delete control at the end of a subtask row: a grey trash glyph in a 30 × 28 frame.
// It shows (and takes clicks) only while its row is hovered, or while it holds the
// keyboard focus, so keyboard users reach it without a pointer. It only forwards the
// click; the panel asks for confirmation before anything is deleted.
#include <QAbstractButton>

namespace quillon {

class TodoSubtaskDeleteButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 30;
    static constexpr int kHeight = 28;

    explicit TodoSubtaskDeleteButton(QWidget* parent = nullptr);

    // The subtask's title, for the accessible name "删除子任务：" + title.
    void setTitle(const QString& title);
    // The row is hovered (and neither sorting nor editing).
    void setRevealed(bool revealed);
    bool isShown() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString title_;
    bool revealed_ = false;
};

}  // namespace quillon
