/*
 * Reserves the space at the end of a section and paints its hint there. The setters and the
 * constructor all go through refresh, which keeps height, accessible name and picture in step with
 * the hint's state.
 */
#include "ui-kit/sections/PanelDisplaySectionTail.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/sections/PanelSectionGeometry.h"
#include "ui-kit/style/Units.h"

namespace quillon {

PanelDisplaySectionTail::PanelDisplaySectionTail(bool displayed, std::optional<QString> emptyText, bool concealed,
                                                 QWidget* parent)
    : QWidget(parent), displayed_(displayed), emptyText_(std::move(emptyText)), concealed_(concealed) {
    // The Minimum policy makes the hinted height a floor: a layout may stretch the tail taller,
    // and the hint stays centred in it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // A painter opened on the widget starts with the widget's font, so paintEvent sets none.
    setFont(fontOfPixelSize(12));
    refresh();
}

void PanelDisplaySectionTail::setEmptyText(std::optional<QString> text) {
    emptyText_ = std::move(text);
    refresh();
}

void PanelDisplaySectionTail::setConcealed(bool concealed) {
    concealed_ = concealed;
    refresh();
}

void PanelDisplaySectionTail::refresh() {
    // Depends on whether a hint exists, not on whether it shows: concealing the shown section's
    // hint keeps 36, while removing it drops to 4.
    setMinimumHeight(int(std::ceil(PanelSectionGeometry::tailMinimumHeight(displayed_, emptyText_.has_value()))));
    // The name is emptied while the hint is concealed, so that assistive tools do not read out
    // text nobody sees.
    setAccessibleName(showsHint() ? *emptyText_ : QString());
    updateGeometry();
    update();
}

QSize PanelDisplaySectionTail::sizeHint() const { return minimumSizeHint(); }

QSize PanelDisplaySectionTail::minimumSizeHint() const {
    return {int(2 * PanelSectionGeometry::horizontalPadding),
            int(std::ceil(PanelSectionGeometry::tailMinimumHeight(displayed_, emptyText_.has_value())))};
}

void PanelDisplaySectionTail::paintEvent(QPaintEvent*) {
    if (!showsHint()) return;
    QPainter painter(this);
    painter.setPen(PanelEnvironment::of(this).colors().secondary);
    const double padding = PanelSectionGeometry::horizontalPadding;
    painter.drawText(QRectF(padding, 0, width() - 2 * padding, height()), Qt::AlignCenter | Qt::TextWordWrap,
                     *emptyText_);
}

}  // namespace quillon
