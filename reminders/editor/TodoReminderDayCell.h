#pragma once
// One day of the reminder editor's month grid: the day's number, in a blue circle
// when it is the chosen day, dimmed for past days and the neighbouring months'
// days (which cannot be chosen), blue for today. Its accessible name is the full
// date ("2026年12月15日").
#include <QAbstractButton>

#include "platform/foundation/Date.h"

namespace quillon {

class TodoReminderDayCell final : public QAbstractButton {
    Q_OBJECT

public:
    struct Look {
        int dayNumber = 1;
        bool selected = false;
        bool dimmed = false;  // another month, or a day before today
        bool today = false;
        friend bool operator==(const Look&, const Look&) = default;
    };

    explicit TodoReminderDayCell(QWidget* parent = nullptr);

    // `date` is the day (at its start) the cell stands for; `name` its spoken form.
    void display(Date date, const Look& look, const QString& name);
    Date date() const { return date_; }
    const Look& look() const { return look_; }
    // The number's colour for the current look.
    QColor numberColor() const;
    // The number's font for the current look.
    QFont numberFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Date date_;
    Look look_;
};

}  // namespace quillon
