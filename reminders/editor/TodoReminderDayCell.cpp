#include "reminders/editor/TodoReminderDayCell.h"

#include <QPainter>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kCircle = 28;

}  // namespace

TodoReminderDayCell::TodoReminderDayCell(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TodoReminderDayCell::display(Date date, const Look& look, const QString& name) {
    date_ = date;
    setText(QString::number(look.dayNumber));
    setAccessibleName(name);
    setEnabled(!look.dimmed);
    if (look == look_) return;
    look_ = look;
    update();
}

QColor TodoReminderDayCell::numberColor() const {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    if (look_.selected) return Qt::white;
    if (look_.dimmed) return SystemColors::of(environment.scheme).tertiaryLabel;
    if (look_.today) return environment.colors().blue;
    return environment.colors().ink;
}

void TodoReminderDayCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(QRectF(rect()).center() - QPointF(kCircle / 2, kCircle / 2), QSizeF(kCircle, kCircle));
    if (look_.selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(PanelEnvironment::of(this).colors().blue);
        painter.drawEllipse(square);
    }
    painter.setFont(fontOfPixelSize(13, look_.selected ? QFont::Medium : QFont::Normal));
    painter.setPen(numberColor());
    painter.drawText(square, Qt::AlignCenter, text());
}

}  // namespace quillon
