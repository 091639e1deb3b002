/*
 * Plays a status item and its button for tests: overridden change hooks become lines in the bar's
 * call log, and test calls such as click or enter become the button's signals. The optional
 * window_ is the state behind the geometry: bounds, screen conversion and the hover signals read
 * it. Until a test sets a window or a frame, conversion gives nothing and hover reports window
 * number 0.
 */
#include "platform/menubar/fake/FakeStatusItem.h"

#include "platform/menubar/fake/FakeStatusBar.h"

namespace quillon {

namespace {

QString aspectName(StatusButton::Aspect aspect) {
    switch (aspect) {
    case StatusButton::Aspect::image: return QStringLiteral("setImage");
    case StatusButton::Aspect::imagePosition: return QStringLiteral("setImagePosition");
    case StatusButton::Aspect::title: return QStringLiteral("setTitle");
    case StatusButton::Aspect::font: return QStringLiteral("setFont");
    case StatusButton::Aspect::toolTip: return QStringLiteral("setToolTip");
    case StatusButton::Aspect::accessibility: return QStringLiteral("setAccessibility");
    case StatusButton::Aspect::highlight: return QStringLiteral("setHighlighted");
    case StatusButton::Aspect::contentView: return QStringLiteral("setContentView");
    case StatusButton::Aspect::marquee: return QStringLiteral("setMarquee");
    case StatusButton::Aspect::marqueeColumn: return QStringLiteral("setMarqueeColumn");
    }
    // The switch has no default, so a compiler can warn when an aspect lacks a name here.
    return {};
}

}  // namespace

FakeStatusButton::FakeStatusButton(FakeStatusBar& bar, FakeStatusItem& item)
    : StatusButton(bar.thickness(), &item), bar_(bar), item_(item) {}

QRectF FakeStatusButton::bounds() const {
    const double width = window_ ? window_->frame.width() : item_.occupiedWidth();
    return QRectF(0, 0, width, barThickness());
}

std::optional<QRectF> FakeStatusButton::convertToScreen(const QRectF& rect) const {
    if (!window_) return std::nullopt;
    // The rect is relative to the window's top left corner: x 5 in a window at x 100 becomes 105.
    return rect.translated(window_->frame.topLeft());
}

void FakeStatusButton::setFrame(const QRectF& frame) {
    StatusItemWindow window = window_.value_or(StatusItemWindow{});
    window.visible = true;
    window.frame = frame;
    // Only the first frame fills in these defaults; a later one keeps what the window already has,
    // including values given through setWindow.
    if (!window_) {
        window.number = 1;
        window.screen = bar_.mainScreen();
        window.level = kStatusWindowLevel;
    }
    window_ = window;
}

void FakeStatusButton::click(StatusClick::Kind kind, Qt::KeyboardModifiers modifiers) {
    emit clicked(StatusClick{kind, modifiers});
}

void FakeStatusButton::enter() {
    emit hoverEntered(window_ ? window_->number : 0);
}

void FakeStatusButton::exit() {
    emit hoverExited(window_ ? window_->number : 0);
}

int FakeStatusButton::changeCount(Aspect aspect) const {
    // The aspect's value is the index, and changes_ has ten elements for the ten aspects named
    // above; adding an aspect means enlarging the array too.
    return changes_[int(aspect)];
}

void FakeStatusButton::changed(Aspect aspect) {
    ++changes_[int(aspect)];
    QString detail;
    switch (aspect) {
    case Aspect::title: detail = title().text; break;
    case Aspect::toolTip: detail = toolTip(); break;
    case Aspect::highlight: detail = isHighlighted() ? QStringLiteral("true") : QStringLiteral("false"); break;
    case Aspect::imagePosition:
        detail = imagePosition() == ImagePosition::imageOnly ? QStringLiteral("imageOnly") : QStringLiteral("imageLeading");
        break;
    default: break;
    }
    // Aspects without a case leave the detail empty, as in "setImage(name, )". Passing the three
    // strings in one arg call replaces the markers together, so a title that contains "%1" is
    // logged as it stands.
    bar_.record(QStringLiteral("%1(%2, %3)").arg(aspectName(aspect), item_.autosaveName(), detail));
}

FakeStatusItem::FakeStatusItem(FakeStatusBar& bar, const QString& autosaveName, double length)
    : StatusItem(autosaveName, length), bar_(bar), button_(new FakeStatusButton(bar, *this)) {}

void FakeStatusItem::autosaveNameChanged(const QString& previous) {
    bar_.record(QStringLiteral("setAutosaveName(%1, %2)").arg(previous, autosaveName()));
}

void FakeStatusItem::visibilityChanged() {
    bar_.record(QStringLiteral("setVisible(%1, %2)").arg(autosaveName(), isVisible() ? "true" : "false"));
}

void FakeStatusItem::lengthChanged() {
    bar_.record(QStringLiteral("setLength(%1, %2)").arg(autosaveName()).arg(length()));
}

}  // namespace quillon
