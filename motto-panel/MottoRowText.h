#pragma once
// The text column of a motto row as input and assistive tools meet it. The row draws the
// text and handles the pointer; this widget gives the column its hit area and its
// accessible node: a button named after the motto, hinted "点击编辑，拖拽排序", whose press
// begins editing and which offers "上移" and "下移" while the row can move that way.
#include <QAction>
#include <QList>
#include <QWidget>
#include <functional>

namespace quillon {

class MottoRowText final : public QWidget {
    Q_OBJECT

public:
    // `edit` begins editing the motto without a click location; `moves` lists the moves
    // possible now (actions titled "上移", "下移").
    MottoRowText(std::function<void()> edit, std::function<QList<QAction*>()> moves, QWidget* parent);

    // The accessible actions: press (editing), then the moves possible now.
    QStringList actionNames() const;
    // Runs the action of that name; false when it is not offered now or input is blocked.
    bool perform(const QString& name);

private:
    std::function<void()> edit_;
    std::function<QList<QAction*>()> moves_;
};

}  // namespace quillon
