#pragma once
// A to-do's title on its card. Another to-do's title wraps onto at most two lines, cut
// at the tail. The current to-do's title puts as many characters on its first line as
// fit beside the small monitor that marks the to-do shown in the menu bar, and the rest,
// cut with "…", on a second line. While the title is edited in place the text is not
// drawn (the editor lies over it) but the block keeps its size, and the monitor stays
// beside the first line of the text being edited. Lines stand where the editors put
// theirs, so an editor opened over a title shows its text in the same place.
#include <QString>
#include <QWidget>

namespace quillon {

class TodoCurrentDisplayIcon;
class TodoTextMeasure;

struct TodoTitleContent {
    QString title;
    bool selected = false;
    bool prominent = false;
    double width = 0;        // the block's width
    double reserve = 0;      // room kept under the title for an in-place editor
    bool hidesText = false;  // an editor lies over the title
    QString editingText;     // while hidden: the editor's text (places the monitor)
    bool iconConcealed = false;  // the menu bar shows the app's own entry

    friend bool operator==(const TodoTitleContent&, const TodoTitleContent&) = default;
};

class TodoTitleView final : public QWidget {
    Q_OBJECT

public:
    TodoTitleView(const TodoTextMeasure& measure, QWidget* parent = nullptr);

    void setContent(const TodoTitleContent& content);
    const TodoTitleContent& content() const { return content_; }

    // The block's height: its top padding, its lines and the reserve.
    double blockHeight() const;
    // The lines drawn now (empty while hidden).
    QStringList shownLines() const { return lines_; }
    TodoCurrentDisplayIcon* icon() const { return icon_; }
    // The baseline of the first line and the middle of its capital letters, in the
    // block's coordinates; the row centres its controls there.
    double firstBaseline() const;
    double capMiddle() const;

    // The monitor's vertical offset for a first line: the middle of its letters' ink
    // (punctuation and spaces left out unless nothing else is there) + 9.5, to the half point.
    static double iconOffset(const QString& firstLine, bool prominent);
    // The lines a title takes on its card (1 or 2), as the panel's estimate counts them.
    static int titleLines(const QString& title, double width, bool selected, bool prominent,
                          const TodoTextMeasure& measure);

signals:
    // A single click on the block, in the block's coordinates.
    void clicked(QPointF at);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void relayout();
    // The texts that follow the interface language: the monitor's name.
    void refreshTexts();
    QFont font() const;
    double lineHeight() const;

    const TodoTextMeasure& measure_;
    TodoTitleContent content_;
    QStringList lines_;
    TodoCurrentDisplayIcon* icon_;
    bool pressed_ = false;
};

}  // namespace quillon
