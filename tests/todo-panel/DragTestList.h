#pragma once
// A small list page of real widgets for driving drags with mouse events: a panel
// content widget with a 62-point header band and a scrolling list below it, one row
// widget per listed to-do (its card and subtask rows stacked inside), laid out by
// hand at each row's resting place plus the drag's shift, reporting resting frames
// after every layout and scroll, with the drag gestures attached to every card and
// subtask row. The dragged row is drawn transparent, never hidden.
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <map>
#include <memory>
#include <tuple>

#include "core/store/AppStore.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/controller/TodoDragListPort.h"
#include "todo-panel/drag/view/TodoDragGesture.h"
#include "todo-panel/drag/view/TodoRowShifts.h"

namespace quillon::test {

class DragTestRow final : public QWidget {
public:
    DragTestRow(QString title, QColor color, QWidget* parent) : QWidget(parent), title_(std::move(title)), color_(color) {}
    bool transparent = false;
    bool picturing = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (transparent && !picturing) return;
        QPainter painter(this);
        painter.fillRect(rect().adjusted(16, 2, -16, -3), color_);
        painter.drawText(rect().adjusted(24, 0, 0, 0), Qt::AlignVCenter, title_);
    }

private:
    QString title_;
    QColor color_;
};

class DragTestList final : public TodoDragListPort {
public:
    static constexpr int kHeaderHeight = 62;
    static constexpr int kTaskHeight = 50;
    static constexpr int kSubtaskHeight = 30;

    // Frames are measured in `space` (the panel view), or in the list's own widget,
    // whose list then starts under a header band of `listTop`.
    DragTestList(AppStore& store, TodoDragController& controller, TodoRowShifts& shifts, int listHeight = 300,
                 QWidget* space = nullptr, int listTop = kHeaderHeight)
        : store_(store), controller_(controller), shifts_(shifts), space_(space ? space : &panel) {
        panel.resize(404, listTop + listHeight);
        scroll_ = new QScrollArea(&panel);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setGeometry(0, listTop, 404, listHeight);
        content_ = new QWidget;
        scroll_->setWidget(content_);
        QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, &panel, [this] { report(); });
        QObject::connect(&store_, &AppStore::snapshotChanged, &panel, [this] { rebuild(); });
        QObject::connect(&shifts_, &TodoRowShifts::shiftsChanged, &panel, [this] { place(); });
        controller_.setList(this);
        rebuild();
    }

    QWidget panel;

    // Lays the rows out again and reports their frames (after the panel is shown).
    void relayout() { place(); }

    QScrollBar* bar() const { return scroll_->verticalScrollBar(); }
    DragTestRow* row(const TodoDragAnchor& anchor) const {
        const auto found = rows_.find(anchor);
        return found == rows_.end() ? nullptr : found->second;
    }
    // The row's middle in the panel's coordinates.
    QPoint centre(const TodoDragAnchor& anchor) const {
        DragTestRow* widget = row(anchor);
        return widget ? widget->mapTo(space_, widget->rect().center()) : QPoint();
    }

    void scrollToRow(const TodoScrollRequest& request) override {
        const TodoDragAnchor anchor = anchorOf(request.rowID);
        const auto found = resting_.find(anchor);
        if (found == resting_.end()) return;
        const QRect& frame = found->second;
        bar()->setValue(request.anchor == TodoScrollAnchor::top ? frame.top()
                                                                : frame.bottom() + 1 - scroll_->viewport()->height());
    }

    QPixmap dragPicture(const TodoDragAnchor& anchor) override {
        DragTestRow* widget = row(anchor);
        if (!widget) return {};
        QPixmap picture(widget->size());
        picture.fill(Qt::transparent);
        widget->picturing = true;
        widget->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        widget->picturing = false;
        return picture;
    }

private:
    TodoDragAnchor anchorOf(const QUuid& id) const {
        for (const auto& [anchor, frame] : resting_) {
            if ((anchor.kind == TodoDragAnchor::Kind::row && anchor.id == id) ||
                (anchor.kind == TodoDragAnchor::Kind::child && anchor.childID == id)) {
                return anchor;
            }
        }
        return {};
    }

    void rebuild() {
        // Subtask rows go with their cards.
        for (auto& [anchor, widget] : rows_) {
            if (anchor.kind == TodoDragAnchor::Kind::row) delete widget;
        }
        rows_.clear();
        resting_.clear();
        int y = 0;
        for (const TodoItem& item : store_.snapshot().popoverItems()) {
            const TodoDragAnchor rowAnchor = TodoDragAnchor::row(item.id);
            const int height = kTaskHeight + kSubtaskHeight * int(item.subtasks.size());
            auto* card = new DragTestRow(item.title, QColor(230, 236, 245), content_);
            rows_[rowAnchor] = card;
            resting_[rowAnchor] = QRect(0, y, 404, height);
            TodoDragGesture::forTask(card, space_, controller_, store_, item.id, TodoDragGesture::kContentDistance,
                                     true);
            int childY = kTaskHeight;
            for (const TodoSubitem& subtask : item.subtasks) {
                const TodoDragAnchor childAnchor = TodoDragAnchor::child(item.id, subtask.id);
                auto* child = new DragTestRow(subtask.title, QColor(245, 240, 225), card);
                rows_[childAnchor] = child;
                resting_[childAnchor] = QRect(0, y + childY, 404, kSubtaskHeight);
                TodoDragGesture::forSubtask(child, space_, controller_, store_, item.id, subtask.id,
                                            TodoDragGesture::kContentDistance, true);
                childY += kSubtaskHeight;
            }
            y += height;
        }
        content_->resize(404, y);
        for (auto& [anchor, widget] : rows_) widget->show();
        place();
    }

    // Rows at their resting place plus the drag's shift; then the frames are reported.
    void place() {
        for (auto& [anchor, widget] : rows_) {
            QRect frame = resting_[anchor];
            if (anchor.kind == TodoDragAnchor::Kind::child) {
                // Inside its card: relative to the card's own resting top.
                frame.translate(0, -resting_[TodoDragAnchor::row(anchor.id)].top());
            }
            frame.translate(0, qRound(shifts_.offset(anchor)));
            widget->setGeometry(frame);
            // A lifted to-do takes its subtask rows with it.
            widget->transparent = shifts_.isHidden(anchor) || (anchor.kind == TodoDragAnchor::Kind::child &&
                                                                shifts_.isHidden(TodoDragAnchor::row(anchor.id)));
            widget->update();
        }
        report();
    }

    void report() {
        if (!space_->isAncestorOf(content_)) return;  // not in the panel yet
        TodoDragFrames frames;
        const QPoint origin = content_->mapTo(space_, QPoint(0, 0));
        for (const auto& [anchor, frame] : resting_) frames.insert(anchor, QRectF(frame.translated(origin)));
        frames.insert(TodoDragAnchor::viewport(),
                      QRectF(QRect(scroll_->viewport()->mapTo(space_, QPoint(0, 0)), scroll_->viewport()->size())));
        controller_.setFrames(frames);
    }

    AppStore& store_;
    TodoDragController& controller_;
    TodoRowShifts& shifts_;
    QWidget* space_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    std::map<TodoDragAnchor, DragTestRow*, bool (*)(const TodoDragAnchor&, const TodoDragAnchor&)> rows_{less};
    std::map<TodoDragAnchor, QRect, bool (*)(const TodoDragAnchor&, const TodoDragAnchor&)> resting_{less};

    static bool less(const TodoDragAnchor& a, const TodoDragAnchor& b) {
        return std::tie(a.kind, a.id, a.childID) < std::tie(b.kind, b.id, b.childID);
    }
};

}  // namespace quillon::test
