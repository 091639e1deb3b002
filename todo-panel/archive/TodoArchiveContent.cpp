/*
 * Lays out archived to-dos as child row widgets beneath painted section titles and works out its
 * own height as it goes. setItems stores the list and the reference time; rebuild then moves a
 * running y downwards, creating the rows and recording the title and divider positions that
 * paintEvent reads later. A click on a row's button passes that row's to-do to the restore
 * callback. A change of panel environment runs rebuild again from the stored items.
 */
#include "todo-panel/archive/TodoArchiveContent.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>

#include "todo-panel/frame/TodoTextButton.h"
#include "todo-panel/model/TodoArchiveSections.h"
#include "todo-panel/model/TodoPanelText.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

namespace {

constexpr double kHorizontal = 23;
constexpr double kArchiveTop = 14;
constexpr double kArchiveBottom = 16;
constexpr double kTitleTop = 6;
constexpr double kArchiveTitleHeight = 15;
constexpr double kTitleBottom = 9;
constexpr double kArchiveRowHeight = 44;
constexpr double kDividerPadding = 14;
constexpr double kDividerHeight = 0.5;
constexpr double kRowSpacing = 8;

// One archived to-do: its title on one line, elided, and the restore button at the trailing edge.
class ArchiveRow final : public QWidget {
public:
    ArchiveRow(const TodoItem& item, bool english, const std::function<void(const TodoItem&)>& restore, QWidget* parent)
        : QWidget(parent), title_(item.title) {
        button_ = new TodoTextButton(todoPanelText(QStringLiteral("恢复"), english), fontOfPixelSize(13),
                                     &VisualPalette::blue, this);
        // restoreButton looks the button up by this exact name, so the prefix, the missing braces
        // and the upper case must stay the same in both places.
        button_->setObjectName(QStringLiteral("archive-restore-") + item.id.toString(QUuid::WithoutBraces).toUpper());
        // English puts a space between the verb and the title; Chinese runs them together.
        button_->setAccessibleName(todoPanelText(QStringLiteral("恢复"), english) + (english ? QStringLiteral(" ") : QString()) +
                                   item.title);
        // The lambda keeps its own copies of the callback and the to-do, so a click does not
        // depend on the list the row was built from.
        QObject::connect(button_, &QAbstractButton::clicked, this, [restore, item] {
            if (restore) restore(item);
        });
        // The title is painted, not held in a label, so assistive tools get it from here.
        setAccessibleName(item.title);
    }

    QAbstractButton* button() const { return button_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The button keeps its preferred size, flush with the right edge and centred vertically.
        const QSize hint = button_->sizeHint();
        button_->setGeometry(width() - hint.width(), (height() - hint.height()) / 2, hint.width(), hint.height());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const QFont font = fontOfPixelSize(14.5);
        const QFontMetricsF metrics(font);
        // The title may use what the button leaves, less a gap of 8 so that the two never touch.
        const double room = width() - button_->sizeHint().width() - kRowSpacing;
        painter.setFont(font);
        painter.setPen(PanelEnvironment::of(this).colors().ink);
        // drawText takes a baseline, so the font's height is centred first and its ascent added to
        // the top.
        const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        // Elided from all the line can show of the title, never from the whole title.
        const QString shown = TextHeadFit::overflowingHead(
            title_, room, [&metrics](const QString& head) { return metrics.horizontalAdvance(head); });
        painter.drawText(QPointF(0, baseline), metrics.elidedText(shown, Qt::ElideRight, room));
    }

private:
    QString title_;
    TodoTextButton* button_;
};

}  // namespace

TodoArchiveContent::TodoArchiveContent(std::function<void(const TodoItem&)> restore, QWidget* parent)
    : QWidget(parent), restore_(std::move(restore)) {
    rebuild();
}

void TodoArchiveContent::setItems(const QList<TodoItem>& archived, Date now) {
    items_ = archived;
    now_ = now;
    rebuild();
}

void TodoArchiveContent::rebuild() {
    qDeleteAll(rows_);
    rows_.clear();
    sectionTitles_.clear();
    titlePositions_.clear();
    hasDivider_ = false;

    // With nothing archived there are no titles, rows or divider, and the page keeps a fixed
    // height of 100. The constructor takes this path too, since no items have been set yet.
    if (items_.isEmpty()) {
        height_ = kEmptyHeight;
        setFixedHeight(int(height_));
        setAccessibleName(QString());
        update();
        return;
    }

    const bool english = PanelEnvironment::of(this).english;
    const TodoArchiveSections sections = TodoArchiveSections::of(items_, now_);
    double y = kArchiveTop;
    // Adds one section at the current y and moves y past it; an empty section adds neither title
    // nor space. One to-do today puts the title at 20, the row at 44 and y at 88. A divider then
    // sits at 102 and moves y to 116.5, so one earlier to-do has its row at 146.5, placed at 147,
    // and the total height is 206.5.
    auto addSection = [&](const QString& title, const QList<TodoItem>& items, bool divider) {
        if (items.isEmpty()) return;
        sectionTitles_ << title;
        titlePositions_.append({title, y + kTitleTop});
        y += kTitleTop + kArchiveTitleHeight + kTitleBottom;
        for (const TodoItem& item : items) {
            auto* row = new ArchiveRow(item, english, restore_, this);
            // Only the widget's position is rounded; y keeps its fraction, so rounding does not
            // add up from row to row. The width is 404 less both margins, 358.
            row->setGeometry(int(kHorizontal), int(std::lround(y)), 404 - int(2 * kHorizontal), int(kArchiveRowHeight));
            // Children created after their parent is already visible stay hidden until shown.
            row->show();
            rows_.append(row);
            y += kArchiveRowHeight;
        }
        if (divider) {
            hasDivider_ = true;
            dividerY_ = y + kDividerPadding;
            y += kDividerPadding * 2 + kDividerHeight;
        }
    };
    addSection(TodoArchiveSections::todayTitle(), sections.today, sections.todayHasDivider());
    addSection(TodoArchiveSections::earlierTitle(), sections.earlier, false);
    height_ = y + kArchiveBottom;
    // Rounded up so that a fractional height such as 206.5 does not cut off the bottom.
    setFixedHeight(int(std::ceil(height_)));
    update();
}

QAbstractButton* TodoArchiveContent::restoreButton(const QUuid& itemID) const {
    return findChild<QAbstractButton*>(QStringLiteral("archive-restore-") +
                                       itemID.toString(QUuid::WithoutBraces).toUpper());
}

bool TodoArchiveContent::event(QEvent* event) {
    // The rows receive their language when they are built, so a change of language needs new rows
    // and not just a repaint.
    if (event->type() == PanelEnvironmentChangeEvent::type()) rebuild();
    return QWidget::event(event);
}

void TodoArchiveContent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    const QFont font = fontOfPixelSize(12);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(legibleInk(colors.secondary, colors.surface, kSmallTextRatio));
    for (const auto& [title, top] : titlePositions_) {
        painter.drawText(QPointF(kHorizontal, top + (kArchiveTitleHeight - metrics.height()) / 2 + metrics.ascent()), title);
    }
    if (hasDivider_) painter.fillRect(QRectF(kHorizontal, dividerY_, width() - 2 * kHorizontal, kDividerHeight), colors.line);
}

}  // namespace quillon
