/*
 * Builds the archive page once, in the constructor, from a snapshot of the store: the archived
 * mottos are split by local day, and each group that has any becomes a heading over rows of text
 * and restore button. Nothing here listens to the store, so the page keeps showing the state it
 * was built from until another page is made. A click on a restore button goes straight to the
 * store with the copy of the motto captured for that button. restoreButtons finds the buttons
 * again by the object name that group gives them, so the two names must stay the same.
 */
#include "motto-panel/MottoArchivePage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "motto-panel/MottoColor.h"
#include "motto-panel/MottoPanelTexts.h"
#include "mottos/store/MottoStore.h"
#include "mottos/style/MottoVisualStyle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

namespace {

// Turns seconds into whole milliseconds, so 1.5 becomes 1500, and takes the calendar day in the
// system's time zone.
QDate localDay(Date date) {
    return QDateTime::fromMSecsSinceEpoch(qint64(date.toUnix() * 1000.0)).toLocalTime().date();
}

// Sets both roles because labels draw their text in WindowText and push buttons in ButtonText.
void paint(QWidget& widget, const QColor& color) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::ButtonText, color);
    widget.setPalette(colours);
}

QWidget* group(MottoStore& store, const QString& title, const QList<MottoItem>& items, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 0, 24, 16);
    column->setSpacing(0);
    auto* heading = new QLabel(title, box);
    heading->setFont(fontOfPixelSize(11.5));
    const VisualPalette& colors = PanelEnvironment::of(parent).colors();
    paint(*heading, legibleInk(mottoColor(MottoVisualStyle::secondary(), parent), colors.surface, kSmallTextRatio));
    column->addWidget(heading);
    column->addSpacing(9);
    const bool english = PanelEnvironment::of(parent).english;
    for (const MottoItem& item : items) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 12, 0, 12);
        row->setSpacing(16);
        // The label lays out all it holds: a character of a million marks is shown (and
        // laid out) with its first marks only.
        const QString shown = TextHeadFit::shownHead(item.text);
        auto* text = new QLabel(shown, box);
        text->setFont(fontOfPixelSize(14.5));
        text->setWordWrap(true);
        text->setToolTip(shown);
        // In the panel's ink: the label would take the window's text colour, the desktop's.
        paint(*text, mottoColor(MottoVisualStyle::ink(), parent));
        // Read after setFont, since the limit comes from the label's own metrics: a line spacing
        // of 20 gives 41.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 1);  // at most two lines
        row->addWidget(text, 1, Qt::AlignLeft | Qt::AlignTop);
        auto* restore = new QPushButton(MottoPanelTexts::restore(english), box);
        restore->setObjectName(QStringLiteral("motto-restore"));
        restore->setFlat(true);
        restore->setFont(fontOfPixelSize(13));
        restore->setCursor(Qt::PointingHandCursor);
        restore->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
        paint(*restore, legibleInk(colors.blue, colors.surface, kSmallTextRatio));
        restore->setAccessibleName(MottoPanelTexts::restoreLabel(shown, english));
        MottoStore* target = &store;
        // The motto is captured by value because the loop's reference is gone by the time of a
        // click. The store is held by pointer and must outlive the button.
        QObject::connect(restore, &QPushButton::clicked, restore, [target, item] { target->restore(item); });
        row->addWidget(restore, 0, Qt::AlignTop);
        column->addLayout(row);
    }
    return box;
}

}  // namespace

MottoArchiveGroups MottoArchiveGroups::of(const QList<MottoItem>& archived, Date now) {
    MottoArchiveGroups groups;
    const QDate today = localDay(now);
    for (const MottoItem& item : archived) {
        // Compares calendar days, not elapsed hours: with now at 00:10, a motto archived at 23:50
        // is 20 minutes old and still goes to earlier. A motto without an archive time goes there
        // too.
        if (item.archivedAt && localDay(*item.archivedAt) == today) {
            groups.today.append(item);
        } else {
            groups.earlier.append(item);
        }
    }
    return groups;
}

MottoArchivePage::MottoArchivePage(MottoStore& store, Date now, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("motto-archive"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<MottoItem> archived = store.snapshot().archived();
    if (archived.isEmpty()) {
        column->addSpacing(100);
        return;
    }
    const MottoArchiveGroups groups = MottoArchiveGroups::of(archived, now);
    if (!groups.today.isEmpty()) column->addWidget(group(store, MottoPanelTexts::kToday, groups.today, this));
    if (!groups.earlier.isEmpty()) column->addWidget(group(store, MottoPanelTexts::kEarlier, groups.earlier, this));
}

// The order relies on group creating the rows from top to bottom, today's before the earlier ones.
QList<QAbstractButton*> MottoArchivePage::restoreButtons() const {
    QList<QAbstractButton*> result;
    for (auto* button : findChildren<QPushButton*>(QStringLiteral("motto-restore"))) result.append(button);
    return result;
}

}  // namespace quillon
