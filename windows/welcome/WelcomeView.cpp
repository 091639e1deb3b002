/*
 * Builds the welcome window's widgets once, then brings all of them up to date in a single pass
 * whenever a preference, the style, the message or the recovery changes. That pass sets texts,
 * colours and visibility and ends in the layout, which measures the new texts and places
 * everything by hand. Clicks go the other way, into the presentation, whose signals lead back to
 * the same pass. The painted parts look up their colours while painting, so a new colour scheme
 * needs only a repaint there.
 */
#include "windows/welcome/WelcomeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

#include "preferences/PreferencesStore.h"
#include "ui-kit/icons/QuillonBrandIcon.h"
#include "ui-kit/style/StyleSettings.h"
#include "windows/welcome/WelcomeButtons.h"
#include "windows/welcome/WelcomeColors.h"
#include "windows/welcome/WelcomeLayout.h"
#include "windows/welcome/WelcomePresentation.h"
#include "windows/welcome/WelcomeTexts.h"

namespace quillon {

namespace {

// A widget drawn by a function; used for the grid's background and lines.
class Painted final : public QWidget {
public:
    Painted(std::function<void(QPainter&, const QRect&)> paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

// A scroll area that scrolls only when its content is taller than itself.
class GridScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void wheelEvent(QWheelEvent* event) override {
        // The bar's maximum is the part of the content that does not fit, zero when all of it
        // does. The range is kept even though the bar itself is switched off, so the wheel still
        // works on a long grid.
        if (verticalScrollBar()->maximum() > 0) QScrollArea::wheelEvent(event);
    }
};

QPushButton* linkButton(const QString& identifier, QWidget* parent, int pixels) {
    auto* button = new QPushButton(parent);
    button->setObjectName(identifier);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(welcomeFont(pixels));
    // A focused link then does not take Return as a press of its own, and the key can go on to the
    // view, which starts.
    button->setAutoDefault(false);
    return button;
}

void setLinkColor(QPushButton* button, const QColor& color) {
    // darker(130) divides the colour's brightness by 1.3, so a value of 195 becomes 150 while the
    // link is held down.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; color: %1; }"
                                         "QPushButton:pressed { color: %2; }")
                              .arg(color.name(), color.darker(130).name()));
}

}  // namespace

WelcomeView::WelcomeView(PreferencesStore& preferences, WelcomePresentation& presentation,
                         std::vector<SettingsModule> modules, StyleSettings* style, QWidget* parent)
    : QWidget(parent), preferences_(preferences), presentation_(presentation), modules_(std::move(modules)),
      style_(style) {
    setObjectName(QStringLiteral("welcome-view"));
    // It takes the keys its controls leave (Escape), but is never a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);

    icon_ = new QuillonBrandIcon(72, this);
    greeting_ = new QLabel(this);
    greeting_->setFont(welcomeFont(26, QFont::Bold));
    greeting_->setAlignment(Qt::AlignCenter);
    tagline_ = new QLabel(this);
    tagline_->setFont(welcomeFont(15));
    tagline_->setAlignment(Qt::AlignCenter);

    grid_ = new GridScrollArea(this);
    grid_->setFrameShape(QFrame::NoFrame);
    // The grid's container is never a Tab stop: a screen reader would meet an unnamed filler.
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout() fixes the content's size itself; a resizable widget would be fitted to the
    // viewport instead.
    grid_->setWidgetResizable(false);
    gridContent_ = new Painted(
        [this](QPainter& painter, const QRect& area) {
            const WelcomeColors colors = WelcomeColors::of(scheme());
            painter.fillRect(area, colors.gridBackground);
            // Every row but the first has a hairline at its top.
            for (int row = 1; row * WelcomeLayout::rowHeight < area.height(); ++row) {
                // The strict comparison keeps a line off the bottom edge: an area of three rows
                // gets lines at rows 1 and 2 only.
                painter.fillRect(QRectF(0, row * WelcomeLayout::rowHeight, area.width(), 0.5), colors.gridLine);
            }
        },
        nullptr);
    for (SettingsModule module : modules_) {
        auto* entry = new WelcomeEntryButton(module, gridContent_);
        entry->setObjectName(QStringLiteral("welcome-") + caseName(module));
        // The module is captured by value, while the language is read at the click, so a failure
        // message comes in the language then in use.
        connect(entry, &QAbstractButton::clicked, this, [this, module] { presentation_.use(module, english()); });
        entries_.push_back(entry);
    }
    // The content was made without a parent; the scroll area takes ownership of it here, and of
    // the entries with it.
    grid_->setWidget(gridContent_);
    // The centre line over the grid, and the grid's rounded corners (the window's
    // colour painted outside a 12-point rounded rectangle); neither takes clicks.
    gridLines_ = new Painted(
        [this](QPainter& painter, const QRect& area) {
            const WelcomeColors colors = WelcomeColors::of(scheme());
            painter.setRenderHint(QPainter::Antialiasing);
            // Half a pixel wide and shifted by a quarter to sit on the centre: in an area 600 wide
            // it runs from 299.75 to 300.25.
            painter.fillRect(QRectF(area.width() / 2.0 - 0.25, 0, 0.5, area.height()), colors.gridLine);
            QPainterPath outside;
            outside.addRect(QRectF(area));
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(area), 12, 12);
            painter.fillPath(outside.subtracted(rounded), colors.windowBackground);
        },
        this);
    gridLines_->setAttribute(Qt::WA_TransparentForMouseEvents);

    messageArea_ = new QWidget(this);
    message_ = new QLabel(messageArea_);
    message_->setObjectName(QStringLiteral("welcome-recovery"));
    message_->setFont(welcomeFont(12));
    message_->setWordWrap(true);
    recover_ = linkButton(QStringLiteral("welcome-recover"), messageArea_, 12);
    retry_ = linkButton(QStringLiteral("welcome-retry"), messageArea_, 12);
    // The callback is looked up at the click, not stored now, so one assigned to the presentation
    // after the view is built is still the one called.
    connect(recover_, &QPushButton::clicked, this, [this] { presentation_.recover(); });
    connect(retry_, &QPushButton::clicked, this, [this] {
        // Taken as a copy because use() clears the presentation's recovery while this handler is
        // still running. A recovery of kind `disabled` matches neither branch and does nothing;
        // refresh() hides this button for it.
        const std::optional<WelcomeRecovery> recovery = presentation_.recovery();
        if (!recovery) return;
        if (recovery->kind == WelcomeRecovery::Kind::outsideVisibleArea && recovery->module) {
            presentation_.use(*recovery->module, english());
        } else if (recovery->kind == WelcomeRecovery::Kind::menuBarUnavailable) {
            presentation_.start();
        }
    });

    customize_ = linkButton(QStringLiteral("welcome-customize"), this, 13);
    customize_->setFixedHeight(WelcomeLayout::footerHeight);
    connect(customize_, &QPushButton::clicked, this, [this] { presentation_.customize(); });
    start_ = new WelcomeStartButton(this);
    start_->setObjectName(QStringLiteral("welcome-start"));
    connect(start_, &QAbstractButton::clicked, this, [this] { presentation_.start(); });

    connect(&preferences_, &PreferencesStore::valueChanged, this, &WelcomeView::refresh);
    connect(&presentation_, &WelcomePresentation::messageChanged, this, &WelcomeView::refresh);
    connect(&presentation_, &WelcomePresentation::recoveryChanged, this, &WelcomeView::refresh);
    if (style_) connect(style_.data(), &StyleSettings::changed, this, &WelcomeView::refresh);
    refresh();
}

bool WelcomeView::english() const {
    return preferences_.isEnglish();
}

ColorScheme WelcomeView::scheme() const {
    // The pointer turns null if the style object is destroyed, and the view then falls back to
    // light, as it does when none was given.
    return style_ ? style_->colorScheme() : ColorScheme::light;
}

WelcomeEntryButton* WelcomeView::entry(SettingsModule module) const {
    for (WelcomeEntryButton* found : entries_) {
        if (found->module() == module) return found;
    }
    return nullptr;
}

int WelcomeView::contentHeight() const {
    // Only the presence of a message counts, not its length, since the message area has a fixed
    // height.
    return WelcomeLayout::height(int(modules_.size()), presentation_.message().has_value());
}

void WelcomeView::refresh() {
    const bool en = english();
    const WelcomeColors colors = WelcomeColors::of(scheme());
    QPalette primary = palette();
    primary.setColor(QPalette::WindowText, colors.primary);
    greeting_->setPalette(primary);
    QPalette secondary = palette();
    secondary.setColor(QPalette::WindowText, colors.secondary);
    tagline_->setPalette(secondary);
    message_->setPalette(secondary);

    greeting_->setText(WelcomeTexts::greeting(en));
    // The keyboard rests here as the window opens (Return starts): the reader hears the greeting.
    setAccessibleName(greeting_->text());
    tagline_->setText(WelcomeTexts::tagline(en));
    for (WelcomeEntryButton* entry : entries_) {
        entry->setTexts(localizedTitle(entry->module(), en), WelcomeTexts::detail(entry->module(), en),
                        WelcomeTexts::tryIt(en));
        entry->setToolTip(WelcomeTexts::entryToolTip(entry->module(), en));
        entry->setColors(colors);
    }
    customize_->setText(WelcomeTexts::customize(en));
    setLinkColor(customize_, colors.accent);
    start_->setText(WelcomeTexts::start(en));
    start_->setAccessibleName(WelcomeTexts::start(en));
    start_->setColors(colors);

    // The message keeps the language it was built in; the buttons follow the current one.
    const std::optional<QString>& text = presentation_.message();
    messageArea_->setVisible(text.has_value());
    message_->setText(text.value_or(QString()));
    const std::optional<WelcomeRecovery>& recovery = presentation_.recovery();
    // Both are required because the presentation changes them one after the other: unavailable()
    // sets the recovery first, so with no earlier message the first pass finds a recovery without
    // a text and keeps the buttons hidden.
    recover_->setVisible(text && recovery);
    retry_->setVisible(text && recovery && recovery->kind != WelcomeRecovery::Kind::disabled);
    if (recovery) {
        recover_->setText(recovery->kind == WelcomeRecovery::Kind::disabled ? WelcomeTexts::turnOnAndOpen(en)
                                                                            : WelcomeTexts::adjustMenuBar(en));
    }
    retry_->setText(WelcomeTexts::tryAgain(en));
    setLinkColor(recover_, colors.accent);
    setLinkColor(retry_, colors.accent);
    // Must follow the texts, link styles and visibility set above: the layout measures size hints
    // and skips hidden buttons, so run earlier it would place the widgets for the previous
    // language or message.
    relayout();
    update();
    gridContent_->update();
    gridLines_->update();
}

void WelcomeView::relayout() {
    const int left = WelcomeLayout::sideMargin;
    const int width = WelcomeLayout::contentWidth;
    const int center = left + width / 2;
    // The minimum height grows and shrinks with the message, so the space for it is asked for only
    // while it shows.
    setMinimumSize(WelcomeLayout::width, contentHeight());

    // The icon is centred on y 84 and so covers 48 to 120. The greeting and tagline are likewise
    // centred on 159 and 198, which keeps their middles in place when a font or language changes
    // their height.
    icon_->setGeometry(center - 36, 84 - 36, 72, 72);
    const int greetingHeight = greeting_->sizeHint().height();
    greeting_->setGeometry(left, 159 - greetingHeight / 2, width, greetingHeight);
    const int taglineHeight = tagline_->sizeHint().height();
    tagline_->setGeometry(left, 198 - taglineHeight / 2, width, taglineHeight);

    const int count = int(modules_.size());
    // Rounds up, so five modules take three rows and the last row's right cell stays empty.
    const int rows = (count + 1) / 2;
    const int gridHeight = WelcomeLayout::gridHeight(count);
    int y = WelcomeLayout::headerHeight;
    grid_->setGeometry(left, y, width, gridHeight);
    // The content is never shorter than the area, so the background fills it; when the rows need
    // more than gridHeight, the content is taller and the area scrolls.
    gridContent_->setFixedSize(width, std::max(rows * WelcomeLayout::rowHeight, gridHeight));
    for (int index = 0; index < count; ++index) {
        // Entries were created in the order of modules_, one for each, so one index serves both.
        // Index 3 gives column 1, row 1: the right cell of the second row.
        entries_[size_t(index)]->setGeometry((index % 2) * WelcomeLayout::entryWidth,
                                             (index / 2) * WelcomeLayout::rowHeight, WelcomeLayout::entryWidth,
                                             WelcomeLayout::rowHeight);
    }
    gridLines_->setGeometry(grid_->geometry());
    // The overlay has to stay above the scroll area, or the entries would cover the centre line
    // and the rounded corners.
    gridLines_->raise();
    y += gridHeight;

    if (presentation_.message()) {
        messageArea_->setGeometry(left, y, width, WelcomeLayout::messageHeight);
        const int textHeight = message_->heightForWidth(width);
        message_->setGeometry(0, 12, width, textHeight);
        int x = 0;
        // Twelve above the text and eight below it: a text 30 high puts the buttons at 50.
        const int buttonsY = 12 + textHeight + 8;
        for (QPushButton* button : {recover_, retry_}) {
            // isVisible() would be false for both until the window is shown; this asks only
            // whether the button is hidden within the message area, so the first layout is right
            // too. A skipped button leaves no gap.
            if (!button->isVisibleTo(messageArea_)) continue;
            const QSize hint = button->sizeHint();
            button->setGeometry(x, buttonsY, hint.width(), hint.height());
            x += hint.width() + 16;
        }
        y += WelcomeLayout::messageHeight;
    }
    y += WelcomeLayout::footerGap;
    const int customizeWidth = customize_->sizeHint().width();
    customize_->setGeometry(left, y, customizeWidth, WelcomeLayout::footerHeight);
    // Aligned by its right edge with the grid, using the width the button already has.
    start_->move(left + width - start_->width(), y);
}

void WelcomeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WelcomeColors::of(scheme()).windowBackground);
}

void WelcomeView::keyPressEvent(QKeyEvent* event) {
    // "Get Started" is the default action.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Goes through the button instead of calling the presentation, so the key and the mouse
        // take the same path. Other keys pass to the base class, which lets them travel on to the
        // parent.
        start_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WelcomeView::mousePressEvent(QMouseEvent* event) {
    // Presses the buttons do not take (the header, the texts, the grid's empty cells,
    // the margins) arrive here: the window follows the pointer, as by its title bar.
    QWindow* handle = window()->windowHandle();
    // The handle is null until the window has a native one, and startSystemMove() is false where
    // the platform cannot move windows this way; in either case the press gets the ordinary
    // handling below.
    if (event->button() == Qt::LeftButton && handle && handle->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace quillon
