/*
 * Combines a custom-painted disclosure button with a list of labels placed by hand. New content
 * goes to the button and the labels, is laid out, and is then measured; a changed height is
 * announced by signal, since the section does not resize itself. Layout also runs on every resize.
 * The painted parts read their colours at each paint, while the labels hold theirs in palettes
 * that must be refreshed when the panel's environment changes.
 */
#include "pomodoro/panel/PomodoroTodaySection.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kItemSpacing = 8;
constexpr QSizeF kChevronBox{12, 14};
constexpr double kChevronPointSize = 10;

QFont bodyFont() { return fontOfPixelSize(12); }
QFont digitsFont() { return MenuBarTypography::font(12); }

// Changes one role in a copy of the label's palette and sets it back, leaving the other roles as
// they were.
void setColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

PomodoroDisclosureRow::PomodoroDisclosureRow(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("pomodoro.today"));
    setFocusPolicy(Qt::TabFocus);
}

void PomodoroDisclosureRow::setContent(const QString& caption, const QString& totals, bool expanded) {
    // The caption is kept as the button's own text, which painting reads back.
    setText(caption);
    totals_ = totals;
    expanded_ = expanded;
    update();
}

void PomodoroDisclosureRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    const double middle = height() / 2.0;

    const QFontMetricsF caption(bodyFont());
    painter.setFont(bodyFont());
    painter.setPen(colors.ink);
    painter.drawText(QPointF(0, middle + (caption.ascent() - caption.descent()) / 2), text());

    // The chevron's box is fixed at the right edge, so the totals end at the same place whichever
    // way it points.
    const QRectF chevron(width() - kChevronBox.width(), middle - kChevronBox.height() / 2, kChevronBox.width(),
                         kChevronBox.height());
    const QString symbol = expanded_ ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right");
    // Without an image only the chevron is left out; the totals still keep clear of its box.
    if (const auto image = SystemSymbols::image(symbol, kChevronPointSize, SymbolWeight::medium, colors.secondary)) {
        const QSizeF size = image->size();
        // Drawn at its own size and centred in the box, so symbols of different proportions are
        // not stretched.
        image->paint(painter, QRectF(chevron.center() - QPointF(size.width() / 2, size.height() / 2), size),
                     colors.secondary);
    }

    const QFontMetricsF digits(digitsFont());
    painter.setFont(digitsFont());
    painter.setPen(colors.secondary);
    const double right = chevron.left() - kItemSpacing;
    // Right-aligned by measuring: the text starts its own width to the left of the limit.
    painter.drawText(QPointF(right - digits.horizontalAdvance(totals_), middle + (digits.ascent() - digits.descent()) / 2),
                     totals_);
}

PomodoroTodaySection::PomodoroTodaySection(QWidget* parent) : QWidget(parent) {
    disclosure_ = new PomodoroDisclosureRow(this);
    empty_ = new QLabel(this);
    empty_->setFont(bodyFont());
    empty_->hide();
    // Must come after the empty label is created, because it sets that label's colour.
    applyColors();
}

double PomodoroTodaySection::lineHeight() const { return std::ceil(QFontMetricsF(bodyFont()).height()); }

// Three rows of line height 15 give 0.5 + 48 + (3 * 15 + 2 * 10) + 16 = 129.5; the empty line
// gives 79.5.
double PomodoroTodaySection::measuredHeight() const {
    double height = kSeparatorHeight + PomodoroDisclosureRow::kHeight;
    if (!content_.expanded) return height;
    const qsizetype rows = content_.rows.size();
    const double list = rows == 0 ? lineHeight() : rows * lineHeight() + (rows - 1) * kRowSpacing;
    return height + list + kListBottom;
}

void PomodoroTodaySection::setContent(const Content& content) {
    // Compared before the old content is overwritten. Labels are rebuilt only when the count
    // differs, which keeps one label row for each content row, as the indexing below requires.
    const bool rowsChanged = content.rows.size() != content_.rows.size();
    content_ = content;
    disclosure_->setContent(content.caption, content.totals, content.expanded);
    disclosure_->setAccessibleName(content.accessibilityLabel);
    if (rowsChanged) {
        // The outer list holds only pointers, so the labels are deleted before it is cleared.
        for (const QList<QLabel*>& row : rowLabels_) qDeleteAll(row);
        rowLabels_.clear();
        for (qsizetype index = 0; index < content_.rows.size(); ++index) {
            QList<QLabel*> row;
            for (int column = 0; column < 3; ++column) {
                auto* label = new QLabel(this);
                label->setFont(column == 1 ? bodyFont() : digitsFont());
                row.append(label);
            }
            rowLabels_.append(row);
        }
        // New labels start with the default palette and need the panel's colours.
        applyColors();
    }
    for (qsizetype index = 0; index < content_.rows.size(); ++index) {
        const Content::Row& row = content_.rows[index];
        rowLabels_[index][0]->setText(row.time);
        rowLabels_[index][1]->setText(row.outcome);
        rowLabels_[index][2]->setText(row.length);
    }
    empty_->setText(content_.emptyText);
    // Runs after the texts are set, because column widths come from the labels' size hints; it
    // also shows or hides new labels.
    relayout();
    const double height = measuredHeight();
    // The last height starts at -1, so the first content is always announced. The signal comes
    // after layout, so a listener finds the section up to date.
    if (height != lastHeight_) {
        lastHeight_ = height;
        emit measuredHeightChanged(height);
    }
}

void PomodoroTodaySection::relayout() {
    // Rounds the 0.5-point separator up to 1, so the button starts below the hairline.
    const int rowTop = int(std::ceil(kSeparatorHeight));
    disclosure_->setGeometry(0, rowTop, width(), PomodoroDisclosureRow::kHeight);
    const double listTop = kSeparatorHeight + PomodoroDisclosureRow::kHeight;
    const bool showsRows = content_.expanded && !content_.rows.isEmpty();
    empty_->setVisible(content_.expanded && content_.rows.isEmpty());
    empty_->setGeometry(0, int(listTop), width(), int(lineHeight()));
    for (qsizetype index = 0; index < rowLabels_.size(); ++index) {
        const QList<QLabel*>& row = rowLabels_[index];
        // The fraction is dropped after the sum, so it does not build up from row to row: with
        // line height 15, row 1 is at 48.5 + 25 = 73.5, placed at 73.
        const int top = int(listTop + index * (lineHeight() + kRowSpacing));
        const int line = int(lineHeight());
        // A time narrower than 52 still takes 52, so the outcomes line up at 60; a wider one
        // pushes its own row's outcome right.
        const int timeWidth = std::max(int(kTimeMinimumWidth), row[0]->sizeHint().width());
        row[0]->setGeometry(0, top, timeWidth, line);
        row[1]->setGeometry(timeWidth + kItemSpacing, top, row[1]->sizeHint().width(), line);
        const int lengthWidth = row[2]->sizeHint().width();
        row[2]->setGeometry(width() - lengthWidth, top, lengthWidth, line);
        for (QLabel* label : row) label->setVisible(showsRows);
    }
}

void PomodoroTodaySection::applyColors() {
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    setColor(empty_, colors.secondary);
    for (const QList<QLabel*>& row : rowLabels_) {
        for (QLabel* label : row) setColor(label, colors.secondary);
    }
}

void PomodoroTodaySection::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), kSeparatorHeight), PanelEnvironment::of(this).colors().line);
}

void PomodoroTodaySection::resizeEvent(QResizeEvent*) { relayout(); }

// Label palettes are rewritten here and the hairline is repainted; the event then continues to the
// base class.
bool PomodoroTodaySection::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        applyColors();
        update();
    }
    return QWidget::event(event);
}

}  // namespace quillon
