/*
 * Draws one of five fixed pictures as a push button and runs a stored action when it is clicked.
 * Qt's button base class supplies the pressed, enabled and click behaviour; the hover flag is kept
 * here and triggers a repaint whenever it changes. Painting reads these states and the panel
 * colours afresh each time. If a focus hook is set, both keyboard paths hand Tab to it, otherwise
 * Qt's own focus order applies.
 */
#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "ui-kit/style/Contrast.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/icons/PixelGrid.h"

namespace quillon {

QuickLaunchActionButton::QuickLaunchActionButton(Drawing drawing, const QRect& rect, const QString& name,
                                                 std::function<void()> run, QWidget* parent)
    : QAbstractButton(parent), drawing_(drawing), run_(std::move(run)) {
    setGeometry(rect);
    setText(QString());
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, drawing_.picture == Picture::rename);
    connect(this, &QAbstractButton::clicked, this, &QuickLaunchActionButton::invoke);
}

// The action is looked up at the moment of the call, so one given later through setRun applies
// from the next click; an empty action does nothing.
void QuickLaunchActionButton::invoke() {
    if (run_) run_();
}

// Pressed is tested before hovered, since the pointer is usually over a button being pressed and
// the stronger 0.14 must win.
std::optional<double> QuickLaunchActionButton::renameBackgroundAlpha() const {
    if (drawing_.picture != Picture::rename || !isEnabled()) return std::nullopt;
    if (isDown()) return 0.14;
    if (hovered_) return 0.07;
    return std::nullopt;
}

// Qt offers a plain Tab to focusNextPrevChild first, but one held with Ctrl or Alt comes straight
// here, so both places consult the hook.
void QuickLaunchActionButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && advanceFocus_) {
        advanceFocus_(event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool QuickLaunchActionButton::focusNextPrevChild(bool next) {
    if (advanceFocus_) {
        // Qt passes "forward" and the hook expects "backward", hence the negation. Returning true
        // keeps Qt from moving the focus a second time.
        advanceFocus_(!next);
        return true;
    }
    return QAbstractButton::focusNextPrevChild(next);
}

void QuickLaunchActionButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void QuickLaunchActionButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void QuickLaunchActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuickLaunchPanelColors colors = QuickLaunchPanelColors::of(this);
    // The blue of its words, moved just as far as they need to read on the panel.
    const QColor ink = isEnabled() ? legibleInk(colors.blue, colors.surface, kSmallTextRatio) : colors.disabledText;
    switch (drawing_.picture) {
    case Picture::icon: {
        // Scaling is applied first, then the shift: the point (24, 24) goes to (20, 20) and ends
        // at (24, 25).
        const QTransform place = QTransform::fromScale(20.0 / 24, 20.0 / 24) * QTransform::fromTranslate(4, 5);
        // Until the window has a native handle there is no ratio to ask for, so 2 is assumed.
        const double scale = window() && window()->windowHandle() ? window()->windowHandle()->devicePixelRatio() : 2.0;
        const GlyphPath path = PixelGrid::alignedLinearSubpaths(QuillonIcons::path(drawing_.icon).transformed(place), 1.5, scale);
        painter.setPen(QPen(colors.label, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path.toPainterPath());
        break;
    }
    case Picture::add:
        strokePolyline(painter, {{5, 15}, {15, 15}}, ink, 2);
        strokePolyline(painter, {{10, 10}, {10, 20}}, ink, 2);
        drawPanelText(painter, QStringLiteral("添加快捷项"), QRectF(29, 5, 130, 23), quickLaunchFont(15, QFont::Medium), ink,
                      Qt::AlignLeft);
        break;
    case Picture::save: strokePolyline(painter, {{10, 16}, {14, 20}, {22, 11}}, ink, 2); break;
    case Picture::cancel:
        strokePolyline(painter, {{11, 11}, {21, 21}}, colors.secondaryLabel, 2);
        strokePolyline(painter, {{21, 11}, {11, 21}}, colors.secondaryLabel, 2);
        break;
    case Picture::rename: {
        if (const auto alpha = renameBackgroundAlpha()) {
            QColor fill = colors.label;
            fill.setAlphaF(*alpha);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        const QColor pencil = isEnabled() ? colors.secondaryLabel : colors.disabledText;
        if (const auto image = ActionIcons::image(ActionIcon::rename, pencil, 0)) {
            const QRectF bounds(rect());
            // Centres a 16 by 16 square: in a button 30 wide it runs from 7 to 23.
            image->draw(painter, QRectF(bounds.center().x() - 8, bounds.center().y() - 8, 16, 16));
        }
        break;
    }
    }
    // Drawn last so that the picture cannot cover it, and one unit inside the edge so that the
    // widget does not clip it.
    if (hasFocus()) drawFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 5, colors.blue);
}

}  // namespace quillon
