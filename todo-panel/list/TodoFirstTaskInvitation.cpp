/*
 * Draws the invitation to write a first to-do as one centred column, with a button that runs the
 * callback given to the constructor. Texts and colours come from the panel environment in refresh,
 * which runs once at construction and again on each environment change, and ends in relayout. The
 * button paints itself and reads the environment at every paint, so it needs no colours passed to
 * it.
 */
#include "todo-panel/list/TodoFirstTaskInvitation.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "todo-panel/card/TodoListText.h"
#include "ui-kit/icons/QuillonIconView.h"
#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/Units.h"

namespace quillon {

namespace {

constexpr int kGlyph = 32;
constexpr int kButtonWidth = 164;
constexpr int kButtonHeight = 38;

// The call to action: a plus and "添加待办" in white on a blue capsule.
class CapsuleButton final : public QAbstractButton {
public:
    explicit CapsuleButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kButtonWidth, kButtonHeight);
        // Tab reaches the button, but a click does not give it the focus, so the ring drawn in
        // paintEvent follows keyboard use.
        setFocusPolicy(Qt::TabFocus);
        setFont(fontOfPixelSize(14, QFont::Medium));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VisualPalette& colors = PanelEnvironment::of(this).colors();
        // The blue deepened as far as its white words need to read on it.
        QColor fill = legibleInk(colors.blue, Qt::white, kSmallTextRatio);
        // darker(112) divides the brightness by 1.12, so a value of 224 becomes 200. The pressed
        // fill can only get deeper, which keeps the white words readable.
        if (isDown()) fill = fill.darker(112);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        if (hasFocus()) {
            painter.setPen(QPen(colors.ink, 1.5));
            painter.setBrush(Qt::NoBrush);
            // The ring is inset by 1 and its radius shrinks by the same 1, from 19 to 18, so it
            // runs parallel to the edge. Its 1.5 pen reaches 0.75 to each side of the path and so
            // stays inside the widget.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0 - 1, height() / 2.0 - 1);
        }
        // The symbol and the title, centred together.
        const double symbolPoints = 14;
        const double symbolSide = SystemSymbols::imageSide(symbolPoints);
        const double gap = 4;
        const QFontMetricsF metrics(font());
        const double textWidth = metrics.horizontalAdvance(text());
        // With a symbol 20 wide and a text 60 wide, left is (164 - 20 - 4 - 60) / 2 = 40, and the
        // text starts at 40 + 20 + 4 = 64.
        const double left = (width() - symbolSide - gap - textWidth) / 2;
        if (auto plus = SystemSymbols::image(QStringLiteral("plus"), symbolPoints, SymbolWeight::medium, Qt::white)) {
            plus->paint(painter, QRectF(left, (height() - symbolSide) / 2, symbolSide, symbolSide), Qt::white);
        }
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(QRectF(left + symbolSide + gap, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
    }
};

QLabel* makeLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

}  // namespace

TodoFirstTaskInvitation::TodoFirstTaskInvitation(std::function<void()> add, QWidget* parent)
    : QWidget(parent),
      glyph_(new QuillonIconView(QuillonIcon::todo, kGlyph, std::nullopt, this)),
      title_(makeLabel(this, fontOfPixelSize(18, QFont::DemiBold))),
      detail_(makeLabel(this, fontOfPixelSize(14, QFont::Medium))),
      add_(new CapsuleButton(this)),
      example_(makeLabel(this, fontOfPixelSize(11, QFont::Medium))) {
    glyph_->setAccessibleName(QString());
    connect(add_, &QAbstractButton::clicked, this, [add = std::move(add)] {
        if (add) add();
    });
    refresh();
}

void TodoFirstTaskInvitation::refresh() {
    const PanelEnvironment environment = PanelEnvironment::of(this);
    const VisualPalette& colors = environment.colors();
    const bool english = environment.english;
    title_->setText(todoListText(QStringLiteral("写下第一件待办"), english));
    detail_->setText(todoListText(QStringLiteral("它会在菜单栏里，提醒你继续。"), english));
    add_->setText(todoListText(QStringLiteral("添加待办"), english));
    // Copied from the label just set, so the two agree in either language.
    add_->setAccessibleName(add_->text());
    example_->setText(todoListText(QStringLiteral("例如：整理明天的会议提纲"), english));
    glyph_->setColor(colors.secondary);
    for (QLabel* label : {title_, detail_, example_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, label == title_ ? colors.ink : colors.secondary);
        label->setPalette(palette);
    }
    relayout();
}

bool TodoFirstTaskInvitation::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
    return QWidget::event(event);
}

void TodoFirstTaskInvitation::resizeEvent(QResizeEvent*) { relayout(); }

void TodoFirstTaskInvitation::relayout() {
    // glyph 32, 20 + title 23, 12 + line 20, 28 + button 38, 16 + example 14.
    const int blockHeight = kGlyph + 20 + 23 + 12 + 20 + 28 + kButtonHeight + 16 + 14;
    // The block is 203 high. In a widget 403 high it starts at 100; in one lower than 203 it
    // starts at 0 and runs past the bottom, so the glyph and title stay in view.
    const int inner = width();
    const int top = std::max(0, (height() - blockHeight) / 2);
    int y = top;
    glyph_->setGeometry((width() - kGlyph) / 2, y, kGlyph, kGlyph);
    // The steps of y repeat the terms of blockHeight in the same order; a size or gap changed in
    // one place must change in the other, or the block is no longer centred.
    y += kGlyph + 20;
    title_->setGeometry(0, y, inner, 23);
    y += 23 + 12;
    detail_->setGeometry(0, y, inner, 20);
    y += 20 + 28;
    add_->move((width() - kButtonWidth) / 2, y);
    y += kButtonHeight + 16;
    example_->setGeometry(0, y, inner, 14);
}

}  // namespace quillon
