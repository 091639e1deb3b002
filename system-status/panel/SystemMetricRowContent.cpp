/*
 * Builds the two kinds of readout and fills them from snapshots. The usage row stacks its lines in
 * a layout, while the activity row has none and places its texts by hand on a shared baseline
 * whenever it is resized. Both get their wording in showReading(), not in the constructor, so a
 * new row needs a first reading before it says anything about its metric. Figures and phrases come
 * from SystemMetricReadout; the code here decides where they go.
 */
#include "system-status/panel/SystemMetricRowContent.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "system-status/model/SystemMetricText.h"
#include "system-status/model/SystemStatusFormat.h"
#include "system-status/panel/SystemMetricReadout.h"
#include "system-status/panel/SystemStatusText.h"
#include "system-status/panel/SystemUsageTrack.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr double kRateMinimumScale = 0.8;
constexpr double kHeadlineMinimumScale = 0.85;

}  // namespace

SystemMetricRowContent* SystemMetricRowContent::make(SystemMetric metric, QWidget* parent) {
    if (SystemMetricReadout::isActivity(metric)) return new SystemActivityRow(metric, parent);
    return new SystemUsageRow(metric, parent);
}

SystemUsageRow::SystemUsageRow(SystemMetric metric, QWidget* parent) : SystemMetricRowContent(parent), metric_(metric) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, topPadding, 0, 0);
    column->setSpacing(0);

    // Headline line: the two texts share the title's first baseline.
    title_ = new SystemStatusText(fontOfPixelSize(15, QFont::Medium), SystemStatusText::Tone::ink);
    // The title keeps the width showReading() gives it, and the headline, added with stretch,
    // takes what remains.
    title_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    headline_ = new SystemStatusText(fontOfPixelSize(14), SystemStatusText::Tone::ink, kHeadlineMinimumScale);
    headline_->setAlignment(Qt::AlignRight);
    headline_->setFixedHeight(title_->height());
    // With the title's height and baseline, the smaller 14-pixel headline stands on the same line
    // as the 15-pixel title.
    headline_->setBaseline(title_->baseline());
    auto* headlineLine = new QHBoxLayout;
    headlineLine->setSpacing(0);
    headlineLine->addWidget(title_);
    headlineLine->addSpacing(6);
    headlineLine->addWidget(headline_, 1);
    column->addLayout(headlineLine);

    // Bar line: 8 points of the column; the percentage beside it is taller and
    // overhangs equally above and below, which the spacing around the line absorbs.
    track_ = new SystemUsageTrack;
    auto* barLine = new QWidget;
    auto* bar = new QHBoxLayout(barLine);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(8);
    bar->addWidget(track_, 1, Qt::AlignVCenter);
    int barHeight = SystemUsageTrack::bandHeight;
    // Cpu and gpu leave percentage_ null, which showReading() checks before using it.
    if (metric == SystemMetric::memory || metric == SystemMetric::storage) {
        percentage_ = new SystemStatusText(fontOfPixelSize(13), SystemStatusText::Tone::secondary);
        percentage_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        bar->addWidget(percentage_, 0, Qt::AlignVCenter);
        barHeight = percentage_->height();
    }
    barLine->setFixedHeight(barHeight);
    // With a band of 8 and a percentage 17 tall, the overhang is 4: spacing 4 above and 8 - (17 -
    // 8 - 4) = 3 below. 4 + 17 + 3 is 24, the same as a bare band with 8 on either side, so the
    // detail line sits at the same height for every usage metric. The odd pixel goes below.
    const int overhang = (barHeight - SystemUsageTrack::bandHeight) / 2;
    column->addSpacing(lineSpacing - overhang);
    column->addWidget(barLine);
    column->addSpacing(lineSpacing - (barHeight - SystemUsageTrack::bandHeight - overhang));

    detail_ = new SystemStatusText(fontOfPixelSize(13), SystemStatusText::Tone::secondary);
    column->addWidget(detail_);
    if (metric == SystemMetric::storage) {
        fourth_ = new SystemStatusText(fontOfPixelSize(13), SystemStatusText::Tone::secondary);
        column->addSpacing(lineSpacing);
        column->addWidget(fourth_);
    }
    // Takes up spare height at the bottom, so the lines stay packed at the top of the fixed-height
    // row.
    column->addStretch(1);
}

void SystemUsageRow::showReading(const SystemStatusSnapshot& snapshot, bool english) {
    namespace Readout = SystemMetricReadout;
    // Qualified because the member title() would otherwise hide the free function.
    title_->setText(quillon::title(metric_, english));
    // Measured after the text is set, since the width differs between metrics and languages.
    title_->setFixedWidth(title_->sizeHint().width());
    headline_->setText(Readout::headline(metric_, snapshot, english));
    // The tone becomes a concrete colour here, using the scheme in force at this reading.
    track_->setValue(Readout::fraction(metric_, snapshot),
                     Readout::toneColor(Readout::tone(metric_, snapshot), PanelEnvironment::of(this).scheme));
    if (percentage_) {
        percentage_->setText(Readout::besideBar(metric_, snapshot));
        // Refitted for each reading, so a longer percentage takes its extra width from the bar.
        percentage_->setFixedWidth(percentage_->sizeHint().width());
    }
    detail_->setText(Readout::detail(metric_, snapshot, english));
    if (fourth_) fourth_->setText(Readout::storageTemperatureLine(snapshot, english));
}

SystemActivityRow::SystemActivityRow(SystemMetric metric, QWidget* parent)
    : SystemMetricRowContent(parent), metric_(metric) {
    // The texts are direct children with no layout; resizeEvent() gives them their geometry.
    title_ = new SystemStatusText(fontOfPixelSize(15, QFont::Medium), SystemStatusText::Tone::ink, 1.0, this);
    for (int i = 0; i < 2; ++i) {
        labels_[i] = new SystemStatusText(fontOfPixelSize(12), SystemStatusText::Tone::secondary, 1.0, this);
        values_[i] = new SystemStatusText(fontOfPixelSize(14, QFont::Medium), SystemStatusText::Tone::ink,
                                          kRateMinimumScale, this);
    }
}

double SystemActivityRow::commonBaseline() const {
    // Taking the largest baseline keeps the title, labels and divider from starting above
    // topPadding. One label stands for both, as they share a font; the rates hang below the labels
    // and do not count.
    return std::max({title_->baseline(), labels_[0]->baseline(), dividerBaseline});
}

QRectF SystemActivityRow::dividerRect() const {
    // The divider hangs from the common baseline: if that is 15, its top is 14 + 15 - 12 = 17. Its
    // left edge is at 126 + 102 = 228.
    const double top = topPadding + commonBaseline() - dividerBaseline;
    return QRectF(titleWidth + firstValueWidth, top, 0.5, dividerHeight);
}

void SystemActivityRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double baseline = topPadding + commonBaseline();
    auto place = [](SystemStatusText* text, double x, double top, double width) {
        // The width is rounded down so that a text does not spill past its column.
        text->setGeometry(int(std::round(x)), int(std::round(top)), int(std::floor(width)), text->height());
    };
    place(title_, 0, baseline - title_->baseline(), titleWidth);
    // 126 + 102 + 0.5 + 22.5 puts the second column at exactly 251, on a whole pixel.
    const double secondX = titleWidth + firstValueWidth + 0.5 + spaceAfterDivider;
    const double xs[2] = {titleWidth, secondX};
    // The second column takes the rest: 89 in a row 340 wide. A row narrower than 251 gives 0 and
    // not a negative width.
    const double widths[2] = {firstValueWidth, std::max(0.0, width() - secondX)};
    for (int i = 0; i < 2; ++i) {
        const double labelTop = baseline - labels_[i]->baseline();
        place(labels_[i], xs[i], labelTop, widths[i]);
        place(values_[i], xs[i], labelTop + labels_[i]->height() + 6, widths[i]);
    }
}

void SystemActivityRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(dividerRect(), PanelEnvironment::of(this).colors().line);
}

void SystemActivityRow::showReading(const SystemStatusSnapshot& snapshot, bool english) {
    title_->setText(quillon::title(metric_, english));
    // Labels and rates come as pairs in the same order, so index 0 is the column left of the
    // divider in both. Positions depend on fonts and row width, so new texts need no new
    // placement.
    const auto [firstLabel, secondLabel] = SystemMetricReadout::activityLabels(metric_, english);
    const auto [first, second] = SystemMetricReadout::activityRates(metric_, snapshot);
    labels_[0]->setText(firstLabel);
    labels_[1]->setText(secondLabel);
    values_[0]->setText(SystemStatusFormat::rateText(first));
    values_[1]->setText(SystemStatusFormat::rateText(second));
}

}  // namespace quillon
