/*
 * Paints a centred capsule with an icon and a label inside it, sized by constants and coloured
 * from the panel's environment. The language setter supplies the words, and painting measures them
 * afresh each time, so the icon and label stay centred together whichever language is set.
 */
#include "pomodoro/panel/PomodoroStopRingingButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include "pomodoro/layout/PomodoroStopReminderGlyph.h"
#include "pomodoro/panel/PomodoroPanelText.h"
#include "pomodoro/panel/PomodoroStopReminderIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"

namespace quillon {

PomodoroStopRingingButton::PomodoroStopRingingButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("pomodoro.stop-reminder"));
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    setFont(fontOfPixelSize(12, QFont::Medium));
    // Gives the button its words from the start; a later call replaces them.
    setEnglish(false);
}

void PomodoroStopRingingButton::setEnglish(bool english) {
    setText(PomodoroPanelText::text(QStringLiteral("停止响铃"), english));
    // Reads the label just set, so the spoken name matches the words on show.
    setAccessibleName(text());
    setToolTip(PomodoroPanelText::text(QStringLiteral("停止声音和菜单栏提醒，不影响当前计时"), english));
    update();
}

void PomodoroStopRingingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PanelEnvironment environment = PanelEnvironment::of(this);
    // A height of 32 leaves (32 - 28) / 2 = 2 points above and below the capsule.
    const QRectF capsule(0, (height() - kCapsuleHeight) / 2, width(), kCapsuleHeight);
    painter.setPen(Qt::NoPen);
    // The blue deepened as far as its white words need to read on it.
    painter.setBrush(legibleInk(environment.colors().blue, Qt::white, kSmallTextRatio));
    painter.drawRoundedRect(capsule, kCapsuleHeight / 2, kCapsuleHeight / 2);

    const QFontMetricsF metrics(font());
    const double glyph = PomodoroStopReminderGlyph::kSize;
    const double textWidth = metrics.horizontalAdvance(text());
    // Centres glyph, gap and words as one group: words 48 wide make it 16 + 6 + 48 = 70, so it
    // starts at 48 - 35 = 13.
    const double left = capsule.center().x() - (glyph + kSpacing + textWidth) / 2;
    paintPomodoroStopReminderIcon(painter, QPointF(left, capsule.center().y() - glyph / 2), kGlyphLineWidth, Qt::white);
    painter.setFont(font());
    painter.setPen(Qt::white);
    // Centres the font's ascent and descent on the capsule: with 11 and 3 the baseline is 4 below
    // the middle.
    const double baseline = capsule.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(left + glyph + kSpacing, baseline), text());
}

}  // namespace quillon
