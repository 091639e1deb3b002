#pragma once
// The footer of the Pomodoro panel: a hairline, the disclosure row with today's
// focus minutes and completions, and, when expanded, up to three of today's
// records (or a line saying there are none). Its height is its content's:
// 48.5 collapsed; expanded it adds the list and 16 points below it.
#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include "pomodoro/model/PomodoroRecord.h"

class QLabel;

namespace quillon {

// The disclosure row: "今日专注", the totals and a chevron, clickable everywhere.
class PomodoroDisclosureRow final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;

    explicit PomodoroDisclosureRow(QWidget* parent = nullptr);
    void setContent(const QString& caption, const QString& totals, bool expanded);
    const QString& totals() const { return totals_; }
    bool isExpandedShown() const { return expanded_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString totals_;
    bool expanded_ = false;
};

class PomodoroTodaySection final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSeparatorHeight = 0.5;
    static constexpr double kRowSpacing = 10;
    static constexpr double kListBottom = 16;
    static constexpr double kTimeMinimumWidth = 52;

    explicit PomodoroTodaySection(QWidget* parent = nullptr);

    struct Content {
        QString caption;  // "今日专注"
        QString totals;   // "25 分钟 · 1 次"
        QString accessibilityLabel;
        bool expanded = false;
        // Each shown record: time of day, what happened, its length.
        struct Row {
            QString time;
            QString outcome;
            QString length;
        };
        QList<Row> rows;
        QString emptyText;  // shown expanded without rows
    };
    void setContent(const Content& content);
    const Content& content() const { return content_; }

    PomodoroDisclosureRow* disclosure() const { return disclosure_; }
    // The height the content needs.
    double measuredHeight() const;

signals:
    void measuredHeightChanged(double height);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    double lineHeight() const;
    void relayout();
    void applyColors();

    Content content_;
    PomodoroDisclosureRow* disclosure_;
    QList<QList<QLabel*>> rowLabels_;
    QLabel* empty_;
    double lastHeight_ = -1;
};

}  // namespace quillon
