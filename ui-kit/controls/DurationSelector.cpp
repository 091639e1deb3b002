/*
 * Offers preset minutes and a custom length in one row, drawn as capsules on a shared track. The
 * owner passes a selection to setSelection, and refresh copies it into the chips, the closed
 * segment and the open field. User input goes out through the optional callbacks in actions_ and
 * the focus signal, so a click or a typed digit leaves selection_ as it is until the owner answers
 * with a new one. The static rectangle functions serve both layout and painting, which keeps the
 * parts and the track aligned.
 */
#include "ui-kit/controls/DurationSelector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui-kit/controls/DurationSelectorText.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

// Used for the size hint only; without a fixed option width, chipRects shares out the real width.
constexpr double kChipNaturalWidth = 44;
constexpr double kPencilSide = 16;
constexpr double kPencilSpacing = 3;
constexpr double kFieldPadding = 6;
constexpr double kFieldSpacing = 2;
constexpr double kSelectedInkRatio = 5.0;

QFont regularFont() { return fontOfPixelSize(13); }

// The capsule behind a selected entry: the control colour, half strength in dark,
// 2 points in from the top and the bottom.
// The track all entries sit in.
QColor trackFill(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? SystemColors::of(scheme).tertiaryFill : VisualStyle::palette(scheme).controlTrack;
}

QColor selectionFill(ColorScheme scheme) {
    QColor fill = VisualStyle::palette(scheme).controlSelection;
    // Scales the alpha the palette colour already has instead of replacing it: 0.4 becomes 0.2.
    if (scheme == ColorScheme::dark) fill.setAlphaF(fill.alphaF() * 0.5f);
    return fill;
}

// Leaves the painter without a pen and with the fill as its brush, so callers set their own pen
// before drawing text or an outline.
void paintSelectionCapsule(QPainter& painter, const QRectF& rect, ColorScheme scheme) {
    const QColor fill = selectionFill(scheme);
    const QRectF capsule = rect.adjusted(0, 2, 0, -2);
    // Taken after the inset, so the ends stay full half circles: a rectangle 28 high gives a
    // capsule of 24 and a radius of 12.
    const double radius = capsule.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, radius, radius);
}

// The selected entry's words: the accent blue, deepened (Light) or brightened (Dark)
// just enough to read at 4.5:1 on the capsule (over the track, over the panel), with
// room for the antialiased strokes of small digits.
QColor selectedInk(ColorScheme scheme) {
    const VisualPalette& colors = VisualStyle::palette(scheme);
    // Contrast needs an opaque ground, so the layers are flattened from the bottom up: the track
    // over the panel surface, then the capsule over that.
    const QColor ground = composedOver(selectionFill(scheme), composedOver(trackFill(scheme), colors.surface));
    return legibleInk(colors.blue, ground, kSelectedInkRatio);
}

}  // namespace

// One preset. Checkable only so that its selected state is announced; a click
// never toggles it, the owner's next selection decides.
class DurationChip : public QAbstractButton {
public:
    DurationChip(int preset, QWidget* parent) : QAbstractButton(parent), preset_(preset) {
        setCheckable(true);
        // Reached by Tab but not by click, so clicking a preset does not itself pull the focus out
        // of the custom field.
        setFocusPolicy(Qt::TabFocus);
        setText(DurationSelectorText::chipLabel(preset));
    }
    int preset() const { return preset_; }

protected:
    // QAbstractButton calls this on a click and would toggle the chip. Left empty, the checked
    // state changes only through setChecked in refresh.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const PanelEnvironment environment = PanelEnvironment::of(this);
        const bool selected = isChecked();
        if (selected) paintSelectionCapsule(painter, QRectF(rect()), environment.scheme);
        painter.setFont(selected ? DurationControlTypography::selectedFont() : regularFont());
        painter.setPen(selected ? selectedInk(environment.scheme) : environment.colors().ink);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }

private:
    int preset_;
};

// The closed custom segment: its title and, once a custom length exists, a pencil.
class DurationCustomSegment : public QAbstractButton {
public:
    explicit DurationCustomSegment(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::TabFocus); }
    void setLook(bool selected, bool showsPencil) {
        selected_ = selected;
        pencil_ = showsPencil;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const PanelEnvironment environment = PanelEnvironment::of(this);
        if (selected_) paintSelectionCapsule(painter, QRectF(rect()), environment.scheme);
        const QColor color = selected_ ? selectedInk(environment.scheme) : environment.colors().ink;

        // One line that shrinks to 90 % of its size before it is cut short.
        QFont font = selected_ ? DurationControlTypography::selectedFont() : regularFont();
        // The pencil and its gap take 19 points: a segment 100 wide leaves 81 for the title.
        const double available = width() - (pencil_ ? kPencilSide + kPencilSpacing : 0);
        double textWidth = QFontMetricsF(font).horizontalAdvance(text());
        if (textWidth > available && textWidth > 0) {
            // With 81 available, a title of 90 gets the factor 0.9. One of 108 would need 0.75, is
            // held at 0.9, and is left to the elision below.
            font.setPointSizeF(font.pointSizeF() * std::max(0.9, available / textWidth));
            // Measured again because the width at the new size decides both the cut and the
            // centring.
            textWidth = QFontMetricsF(font).horizontalAdvance(text());
        }
        const QString shown = QFontMetricsF(font).elidedText(text(), Qt::ElideRight, available);
        textWidth = std::min(textWidth, available);
        const double total = textWidth + (pencil_ ? kPencilSpacing + kPencilSide : 0);
        // Title and pencil are centred as one group: in a width of 100, a title of 41 makes a
        // total of 60, starts at 20 and puts the pencil at 20 + 41 + 3 = 64.
        const double x = (width() - total) / 2;
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        if (pencil_) {
            // The room for the pencil is already reserved, so without an image the title keeps its
            // place.
            if (auto pencil = ActionIcons::image(ActionIcon::rename, std::nullopt, 1)) {
                const QRectF frame(x + textWidth + kPencilSpacing, (height() - kPencilSide) / 2, kPencilSide, kPencilSide);
                pencil->paint(painter, frame, color);
            }
        }
    }

private:
    bool selected_ = false;
    bool pencil_ = false;
};

// The open custom segment: the minutes field and the unit word on a selection
// capsule, outlined in blue while the field has the focus.
class DurationCustomField : public QWidget {
public:
    // The selector is both the Qt parent and the target of the callbacks, so the plain pointer
    // stays valid for the field's life. The selector's constructor must have set actions_ before
    // events arrive here.
    explicit DurationCustomField(DurationSelector* selector) : QWidget(selector), selector_(selector) {
        input_ = new QLineEdit(this);
        input_->setFrame(false);
        input_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        input_->setFont(regularFont());
        // The field paints its own focus outline, so the native macOS ring is switched off.
        input_->setAttribute(Qt::WA_MacShowFocusRect, false);
        input_->installEventFilter(this);
        unit_ = new QLabel(this);
        unit_->setFont(regularFont());
        unit_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(int(kFieldPadding), 0, int(kFieldPadding), 0);
        row->setSpacing(int(kFieldSpacing));
        row->addWidget(input_, 1);
        row->addWidget(unit_, 0);
        refreshColors();
    }
    QLineEdit* input() const { return input_; }
    QLabel* unit() const { return unit_; }
    bool focused() const { return input_->hasFocus(); }

    // Also renews the unit word, since colours and language come from the same environment;
    // refresh calls it whenever that may have changed.
    void refreshColors() {
        const PanelEnvironment environment = PanelEnvironment::of(this);
        QPalette inputPalette = input_->palette();
        // Lets the capsule painted by this widget show through the line edit.
        inputPalette.setColor(QPalette::Base, Qt::transparent);
        inputPalette.setColor(QPalette::Text, environment.colors().ink);
        input_->setPalette(inputPalette);
        QPalette unitPalette = unit_->palette();
        unitPalette.setColor(QPalette::WindowText, environment.colors().secondary);
        unit_->setPalette(unitPalette);
        unit_->setText(DurationSelectorText::minutesWord(environment.english));
    }

    // The border colour now: blue while the field has the focus, else the line colour.
    QColor borderColor() const {
        const VisualPalette& colors = PanelEnvironment::of(this).colors();
        return focused() ? colors.blue : colors.line;
    }

protected:
    // Sees the line edit's events before the line edit does. Returning false passes them on, so
    // typing and focus handling stay with it; true consumes the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != input_) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();
            // Losing the focus neither commits nor cancels; the owner hears of it and decides.
            emit selector_->customFieldFocusChanged(event->type() == QEvent::FocusIn);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Plain Return is consumed even when there is no commit callback. Escape is consumed
            // only if a cancel callback exists and otherwise travels on.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
                if (selector_->actions_.commit) selector_->actions_.commit();
                return true;
            }
            if (key->key() == Qt::Key_Escape && selector_->actions_.cancel) {
                selector_->actions_.cancel();
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintSelectionCapsule(painter, QRectF(rect()), PanelEnvironment::of(this).scheme);
        // The capsule is inset by 2 at the top and bottom; the extra 0.5 is half the pen, so the
        // outer edge of the stroke meets the capsule's edge. At a height of 28 the path is 23 high
        // and the stroke spans 2 to 26.
        const QRectF outline = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
        const double radius = outline.height() / 2;
        painter.setPen(QPen(borderColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, radius, radius);
    }

private:
    DurationSelector* selector_;
    QLineEdit* input_;
    QLabel* unit_;
};

// Creates every part before refresh and layoutParts run, because both reach into all of them. The
// parts are children of this widget, and Qt deletes them with it.
DurationSelector::DurationSelector(Configuration configuration, Actions actions, QWidget* parent)
    : QWidget(parent), configuration_(std::move(configuration)), actions_(std::move(actions)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(int(height));
    setFont(regularFont());
    for (int preset : configuration_.presets) {
        auto* chip = new DurationChip(preset, this);
        chip->setAccessibleName(DurationSelectorText::chipAccessibleName(configuration_.accessibilityPrefix, preset));
        connect(chip, &QAbstractButton::clicked, this, [this, preset] {
            if (actions_.select) actions_.select(preset);
        });
        chips_.push_back(chip);
    }
    segment_ = new DurationCustomSegment(this);
    segment_->setObjectName(DurationSelectorText::customIdentifier(configuration_.identifierPrefix));
    connect(segment_, &QAbstractButton::clicked, this, [this] {
        // An open draft is not begun again, which would ask the owner to start over in the middle
        // of typing.
        if (!selection_.draft && actions_.begin) actions_.begin();
    });
    field_ = new DurationCustomField(this);
    field_->input()->setObjectName(DurationSelectorText::customInputIdentifier(configuration_.identifierPrefix));
    field_->input()->setAccessibleName(
        DurationSelectorText::customInputAccessibleName(configuration_.accessibilityPrefix));
    // textEdited reports the user's edits only. With textChanged, the setText in refresh would
    // send the owner's own draft back to it.
    connect(field_->input(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (actions_.draftChanged) actions_.draftChanged(text);
    });
    refresh();
    layoutParts();
}

QAbstractButton* DurationSelector::customSegment() const { return segment_; }
QLineEdit* DurationSelector::customInput() const { return field_->input(); }

void DurationSelector::setSelection(const DurationSelectionState& selection) {
    selection_ = selection;
    refresh();
}

// Brings every part in line with selection_ and the panel environment. It calls no action, so the
// owner may call setSelection from inside a callback.
void DurationSelector::refresh() {
    const bool english = PanelEnvironment::of(this).english;
    for (DurationChip* chip : chips_) chip->setChecked(DurationSelectorText::isPresetSelected(selection_, chip->preset()));

    const QString prefix = configuration_.accessibilityPrefix;
    segment_->setText(DurationSelectorText::customTitle(selection_.customMinutes, english));
    segment_->setToolTip(DurationSelectorText::customToolTip(prefix));
    segment_->setAccessibleName(DurationSelectorText::customAccessibleName(prefix, selection_.customMinutes));
    segment_->setLook(selection_.customSelected, selection_.customMinutes.has_value());
    field_->refreshColors();

    const bool open = selection_.draft.has_value();
    // Text that already matches is left alone, because setText moves the cursor to the end.
    // Inserting a 4 before a 5 makes the owner return the draft 45, and the cursor stays after the
    // 4.
    if (open && field_->input()->text() != *selection_.draft) field_->input()->setText(*selection_.draft);
    // The field and the segment share one place, so exactly one of them is left unhidden.
    field_->setVisible(open);
    segment_->setVisible(!open);
    update();
}

void DurationSelector::focusCustomField() {
    // A field counts as visible only when its ancestors are shown too, so set a selection with a
    // draft and show the selector first; before that the call does nothing.
    if (field_->isVisible()) field_->input()->setFocus(Qt::OtherFocusReason);
}

bool DurationSelector::customFieldHasFocus() const { return field_->isVisible() && field_->focused(); }

// With an option width, chips have that width whatever the room. Without one they share what the
// padding and the custom segment leave: 150 left for three chips gives 50 each, at offsets 0, 50
// and 100 after the padding. A count of zero returns early, before the division, and too narrow a
// width gives empty chips instead of negative ones.
std::vector<QRectF> DurationSelector::chipRects(size_t count, std::optional<double> optionWidth, double width) {
    std::vector<QRectF> rects;
    if (count == 0) return rects;
    const double chipWidth =
        optionWidth ? *optionWidth : std::max(0.0, (width - 2 * trackPadding - customWidth) / double(count));
    for (size_t i = 0; i < count; ++i) rects.emplace_back(trackPadding + double(i) * chipWidth, 0, chipWidth, height);
    return rects;
}

// Follows the last chip, so with a fixed option width it does not move when the widget grows. With
// no chips it starts right after the padding.
QRectF DurationSelector::customRect(size_t count, std::optional<double> optionWidth, double width) {
    const auto chips = chipRects(count, optionWidth, width);
    const double x = chips.empty() ? trackPadding : chips.back().right();
    return {x, 0, customWidth, height};
}

QSize DurationSelector::sizeHint() const {
    const double chip = configuration_.optionWidth.value_or(kChipNaturalWidth);
    const double width = 2 * trackPadding + double(chips_.size()) * chip + customWidth;
    // Rounded up so that a fractional option width does not cut the last points off.
    return {int(std::ceil(width)), int(height)};
}

QSize DurationSelector::minimumSizeHint() const {
    // Fixed chips cannot shrink, so the hint is also the minimum. Shared ones may go down to 24
    // each: four chips need 96 instead of their natural 176.
    if (configuration_.optionWidth) return sizeHint();
    return {int(2 * trackPadding + customWidth + double(chips_.size()) * 24), int(height)};
}

void DurationSelector::layoutParts() {
    const auto chips = chipRects(chips_.size(), configuration_.optionWidth, width());
    for (size_t i = 0; i < chips_.size(); ++i) chips_[i]->setGeometry(chips[i].toRect());
    // The segment and the field get the same rectangle, so opening the field shifts nothing in the
    // row.
    const QRect custom = customRect(chips_.size(), configuration_.optionWidth, width()).toRect();
    segment_->setGeometry(custom);
    field_->setGeometry(custom);
}

void DurationSelector::resizeEvent(QResizeEvent*) { layoutParts(); }

bool DurationSelector::event(QEvent* event) {
    // The environment is looked up through this widget, so a new parent may bring another scheme
    // or language without a change event.
    if (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange) refresh();
    return QWidget::event(event);
}

void DurationSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const ColorScheme scheme = PanelEnvironment::of(this).scheme;
    const QColor track = trackFill(scheme);
    const QRectF custom = customRect(chips_.size(), configuration_.optionWidth, width());
    // Ends one padding after the custom segment and not at the widget's edge, so with a fixed
    // option width the spare room on the right stays unpainted.
    const QRectF capsule(0, 0, custom.right() + trackPadding, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}

}  // namespace quillon
