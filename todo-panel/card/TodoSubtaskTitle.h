#pragma once
// A subtask's title: its wrapped lines at 17 on 24 under the to-do the menu bar shows
// (15 on 19 under any other), grey and struck through once the subtask is complete. A
// single click reports where it fell; the row decides what it does.
#include <QStringList>
#include <QWidget>

namespace quillon {

class TodoSubtaskTitle final : public QWidget {
    Q_OBJECT

public:
    explicit TodoSubtaskTitle(QWidget* parent = nullptr);

    void setContent(const QString& title, const QStringList& lines, bool current, bool complete);
    QStringList lines() const { return lines_; }
    bool isComplete() const { return complete_; }

signals:
    void clicked(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList lines_;
    bool current_ = false;
    bool complete_ = false;
    bool pressed_ = false;
};

}  // namespace quillon
