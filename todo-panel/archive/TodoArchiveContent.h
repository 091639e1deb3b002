#pragma once
// The archive page's content: completed to-dos in two sections, "今天" and
// "更早", one row each with its title and a "恢复" button that puts it back
// into the list. Its height is exactly what the height model reserves for it.
#include <QList>
#include <QWidget>
#include <functional>

#include "core/todo/TodoItem.h"

class QAbstractButton;

namespace quillon {

class TodoArchiveContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kEmptyHeight = 100;

    explicit TodoArchiveContent(std::function<void(const TodoItem&)> restore, QWidget* parent = nullptr);

    // Rebuilds the sections; `now` decides which local day is today.
    void setItems(const QList<TodoItem>& archived, Date now);
    const QList<TodoItem>& items() const { return items_; }
    double contentHeight() const { return height_; }

    // The restore button of an archived to-do (object name "archive-restore-" + its UUID).
    QAbstractButton* restoreButton(const QUuid& itemID) const;
    // Section titles in display order.
    QStringList sectionTitles() const { return sectionTitles_; }
    bool hasDivider() const { return hasDivider_; }

    QSize sizeHint() const override { return {404, int(height_)}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    std::function<void(const TodoItem&)> restore_;
    QList<TodoItem> items_;
    Date now_;
    double height_ = kEmptyHeight;
    QStringList sectionTitles_;
    bool hasDivider_ = false;
    double dividerY_ = 0;
    QList<QPair<QString, double>> titlePositions_;  // section title and its top
    QList<QWidget*> rows_;
};

}  // namespace quillon
