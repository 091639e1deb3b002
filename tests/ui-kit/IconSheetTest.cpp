// Renders every module glyph, action icon, symbol and shared control offscreen in
// light and dark at scales 1 and 2 and checks what each picture must be. With
// QUILLON_ICON_SHEETS naming a folder, the pictures are also laid out on PNG
// sheets there for a person to look at.
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "platform/appearance/FakeDesktopAppearance.h"
#include "ui-kit/controls/DurationSelector.h"
#include "ui-kit/controls/InlineKeyboardKeycap.h"
#include "ui-kit/controls/InputValidationMessage.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/controls/PanelAddIcon.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/icons/ModuleIconBadge.h"
#include "ui-kit/icons/MottoEmptyQuotation.h"
#include "ui-kit/icons/QuillonBrand.h"
#include "ui-kit/icons/QuillonBrandIcon.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/icons/QuillonIconView.h"
#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackTitle.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/sections/PanelDisplaySectionDivider.h"
#include "ui-kit/sections/PanelDisplaySectionHeading.h"
#include "ui-kit/sections/PanelDisplaySectionTail.h"
#include "ui-kit/sections/PanelDragCardBackground.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// One combination that the tests run in. The name, such as "dark@2x", goes into sheet file names,
// failure messages and test names, so it must be unique. The scale is cut to a whole number there:
// 1.5 would be named "1x" and collide with scale 1.
struct Variant {
    ColorScheme scheme;
    double scale;
    std::string name() const { return (scheme == ColorScheme::dark ? "dark@" : "light@") + std::to_string(int(scale)) + "x"; }
};

const Variant kVariants[] = {
    {ColorScheme::light, 1}, {ColorScheme::light, 2}, {ColorScheme::dark, 1}, {ColorScheme::dark, 2}};

// Pictures laid out in labelled rows, saved only when a sheet folder is given.
class Sheet {
public:
    // Must be called before the first `add`, which appends to the last row and has no row to use
    // when the list is empty.
    void startRow(const QString& title) { rows_.push_back({title, {}}); }
    void add(const QString& label, const QImage& image) { rows_.back().items.push_back({label, image}); }

    // Works in two passes, because the height must be known before the image can be created. The
    // first pass only adds up heights and the second draws. Both wrap with the same cell width and
    // the same condition, so a change to one must be made in the other, or pictures run off the
    // bottom.
    void saveIfAsked(const QString& name, const QColor& background, const QColor& text) const {
        const QString folder = qEnvironmentVariable("QUILLON_ICON_SHEETS");
        // Unset and empty are treated alike: nothing is written and the checks in the tests stand
        // on their own.
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        const int cellPadding = 10, labelHeight = 14, titleHeight = 18, width = 1100;
        QFont labelFont;
        labelFont.setPixelSize(10);
        // Measure.
        int height = cellPadding;
        for (const auto& row : rows_) {
            height += titleHeight;
            int x = cellPadding, rowHeight = 0;
            for (const auto& item : row.items) {
                const QSize size = logicalSize(item.image);
                // A cell is as wide as the wider of picture and label, so a long label under an
                // 18-point glyph does not run into its neighbour.
                const int cell = std::max(size.width(), QFontMetrics(labelFont).horizontalAdvance(item.label)) + cellPadding;
                // Wraps before an item that would cross the right edge: at x = 1040 a cell of 70
                // ends at 1110, past 1100, and moves to the next line. The second condition keeps
                // an item wider than the sheet on the line it starts, where wrapping would only
                // add an empty line.
                if (x + cell > width && x > cellPadding) {
                    height += rowHeight + labelHeight + cellPadding;
                    x = cellPadding;
                    rowHeight = 0;
                }
                x += cell;
                rowHeight = std::max(rowHeight, size.height());
            }
            height += rowHeight + labelHeight + cellPadding;
        }
        // Takes the scale from the first picture, which speaks for the whole sheet because a test
        // renders its pictures at a single scale. An empty sheet falls back to 1.
        const double scale = rows_.empty() || rows_.front().items.empty()
                                 ? 1 : rows_.front().items.front().image.devicePixelRatio();
        // The layout is in logical units, so the pixel size is multiplied by the scale. Setting
        // the same ratio on the image lets the painting below keep using logical coordinates.
        QImage sheet(QSize(width, height) * scale, QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(scale);
        sheet.fill(background);
        QPainter painter(&sheet);
        painter.setPen(text);
        int y = cellPadding;
        for (const auto& row : rows_) {
            QFont titleFont;
            titleFont.setPixelSize(12);
            titleFont.setBold(true);
            painter.setFont(titleFont);
            painter.drawText(QPoint(cellPadding, y + 12), row.title);
            y += titleHeight;
            int x = cellPadding, rowHeight = 0;
            painter.setFont(labelFont);
            for (const auto& item : row.items) {
                const QSize size = logicalSize(item.image);
                const int cell = std::max(size.width(), QFontMetrics(labelFont).horizontalAdvance(item.label)) + cellPadding;
                if (x + cell > width && x > cellPadding) {
                    y += rowHeight + labelHeight + cellPadding;
                    x = cellPadding;
                    rowHeight = 0;
                }
                painter.drawImage(QPoint(x, y), item.image);
                // Text is placed by its baseline: 11 below the picture keeps the label within the
                // 14 reserved for it.
                painter.drawText(QPoint(x, y + size.height() + 11), item.label);
                x += cell;
                rowHeight = std::max(rowHeight, size.height());
            }
            y += rowHeight + labelHeight + cellPadding;
        }
        // Painting has to be finished before the image is saved.
        painter.end();
        // A failed assertion returns from this function only. It marks the test as failed, but
        // does not stop the caller.
        ASSERT_TRUE(sheet.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG"));
    }

private:
    // Converts device pixels to layout units: 36 by 36 pixels at ratio 2 take up 18 by 18 on the
    // sheet.
    static QSize logicalSize(const QImage& image) {
        return (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    }
    struct Item {
        QString label;
        QImage image;
    };
    struct Row {
        QString title;
        std::vector<Item> items;
    };
    std::vector<Row> rows_;
};

// A glyph picture must have ink, and none of it cut off by the edges: glyphs may
// reach into the outermost pixels, but never cover one of them fully.
void expectInkInside(const QImage& image, const QString& what) {
    // The threshold of 16 ignores faint antialiasing, so a picture with nothing but a barely
    // visible haze fails.
    EXPECT_GT(inkOf(image, 16).pixels, 0) << what.toStdString();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Counts border pixels that are almost or fully opaque. Corners are visited by both loops and
    // count twice, which does not matter because the only accepted total is zero.
    int cut = 0;
    for (int x = 0; x < argb.width(); ++x)
        for (int y : {0, argb.height() - 1}) cut += qAlpha(argb.pixel(x, y)) >= 250 ? 1 : 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x : {0, argb.width() - 1}) cut += qAlpha(argb.pixel(x, y)) >= 250 ? 1 : 0;
    EXPECT_EQ(cut, 0) << what.toStdString();
}

// A template renders black on transparent; tinted, it keeps its coverage in the tint.
void expectTemplate(const VectorImage& image, double scale, const QColor& tint, const QString& what) {
    // On failure this leaves the helper, not the test, so the caller goes on to its next picture.
    ASSERT_TRUE(image.isTemplate()) << what.toStdString();
    const QImage mask = image.render(scale);
    EXPECT_EQ(mask.devicePixelRatio(), scale);
    EXPECT_TRUE(inkOf(mask).onlyBlack) << what.toStdString();
    expectInkInside(mask, what);
    const QImage tinted = image.renderTinted(tint, scale).convertToFormat(QImage::Format_ARGB32);
    const QImage maskArgb = mask.convertToFormat(QImage::Format_ARGB32);
    // The tinted alpha must be the mask's alpha scaled by the tint's: with a tint alpha of 128, a
    // mask pixel of 200 should give 200 * 128 / 255 = 100. A difference of up to 2 is accepted for
    // rounding.
    int mismatches = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (std::abs(qAlpha(tinted.pixel(x, y)) - qAlpha(maskArgb.pixel(x, y)) * tint.alpha() / 255) > 2) ++mismatches;
    EXPECT_EQ(mismatches, 0) << what.toStdString();
    QColor opaqueTint = tint;
    opaqueTint.setAlpha(255);
    // `inkIsColor` looks only at pixels with alpha 128 or more and returns false if it finds none.
    // A tint of alpha 100 could never produce such a pixel, so the colour check is kept for nearly
    // opaque tints.
    if (tint.alpha() > 200) {
        EXPECT_TRUE(inkIsColor(tinted, opaqueTint)) << what.toStdString();
    }
}

QImage renderWidget(QWidget& widget, double scale) {
    QImage image(QSize(int(std::ceil(widget.width() * scale)), int(std::ceil(widget.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // Leaves out the window background, so the image stays transparent where the widget draws
    // nothing and the ink checks measure the widget's own drawing.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

// Shared setup for tests that run once per variant. `panelPicture` is the way a widget becomes a
// picture in the right scheme; images that need no widget are rendered directly with the variant's
// scale and `colors()`.
class IconSheet : public ::testing::TestWithParam<Variant> {
protected:
    // Runs before the test body, so a PanelHost built later already finds the scheme in the
    // settings.
    void SetUp() override {
        settings.setAppearance(GetParam().scheme == ColorScheme::dark ? AppAppearance::dark : AppAppearance::light);
    }
    const VisualPalette& colors() const { return VisualStyle::palette(GetParam().scheme); }
    QString sheetName(const char* kind) const {
        return QStringLiteral("%1-%2").arg(QString::fromLatin1(kind), QString::fromStdString(GetParam().name()));
    }

    // Puts `widget` into a panel of this variant's scheme (which then owns it),
    // renders it and checks it has ink.
    QImage panelPicture(QWidget* widget, const QString& what, std::optional<QSize> size = std::nullopt) {
        // The host is local and owns the widget, so the widget is destroyed on return. Callers
        // must pass one created with `new`, set its state beforehand and not touch the pointer
        // afterwards; only the returned image outlives the call.
        PanelHost host(settings, widget);
        // The host is never shown: take the widget out of its layout (it stays inside the
        // host, and so in its environment) and size it directly.
        host.layout()->removeWidget(widget);
        // Without a given size the widget gets its own size hint. Nothing else sizes it once it
        // has left the layout.
        widget->resize(size.value_or(widget->sizeHint()));
        const QImage image = renderWidget(*widget, GetParam().scale);
        EXPECT_GT(inkOf(image).pixels, 0) << what.toStdString() << " in " << GetParam().name();
        return image;
    }

    // GoogleTest builds a new fixture for each test, so the appearance set for one variant does
    // not carry over to the next.
    StyleSettings settings;
};

TEST_P(IconSheet, GlyphsAndIcons) {
    const double scale = GetParam().scale;
    const QColor ink = colors().ink;
    Sheet sheet;

    sheet.startRow(QStringLiteral("Module glyphs: template images at 18 and 40, tinted with ink"));
    for (QuillonIcon icon : kAllQuillonIcons) {
        for (double size : {18.0, 40.0}) {
            // Checked straight from the image, with no widget involved, so a failure here lies in
            // the glyph or its rendering and not in the view tested below.
            const VectorImage image = QuillonIcons::image(icon, size, QuillonIcons::name(icon));
            const QString what = QStringLiteral("%1 %2").arg(QuillonIcons::name(icon)).arg(size);
            expectTemplate(image, scale, ink, what);
            sheet.add(what, image.renderTinted(ink, scale));
        }
    }

    sheet.startRow(QStringLiteral("Module glyph views at 16, 20 and 24 (snapped), badges at 32"));
    for (QuillonIcon icon : kAllQuillonIcons) {
        for (double size : {16.0, 20.0, 24.0}) {
            auto* view = new QuillonIconView(icon, size);
            const QString what = QStringLiteral("%1 view %2").arg(QuillonIcons::name(icon)).arg(size);
            // The widget is given exactly the glyph's size. The picture's border is then the
            // glyph's frame, which makes the edge check that follows meaningful.
            const QImage image = panelPicture(view, what, QSize(int(size), int(size)));
            expectInkInside(image, what);
            // `inkIsColor` compares red, green and blue and ignores the alpha of its reference
            // colour. The tolerance here is 40 per channel in place of the default 12.
            EXPECT_TRUE(inkIsColor(image, QColor(ink.red(), ink.green(), ink.blue()), 40)) << what.toStdString();
            sheet.add(what, image);
        }
    }
    for (SettingsModule module : kAllSettingsModules) {
        auto* badge = new ModuleIconBadge(module, 32);
        sheet.add(QStringLiteral("badge ") + caseName(module), panelPicture(badge, caseName(module)));
    }

    sheet.startRow(QStringLiteral("Action icons at 16: template, then coloured"));
    for (ActionIcon icon : kAllActionIcons) {
        const auto image = ActionIcons::image(icon, std::nullopt, 1);
        // The result can be empty, so this ends the test before the value is dereferenced. The
        // sheet is then not written, since saving comes last.
        ASSERT_TRUE(image);
        expectTemplate(*image, scale, ink, ActionIcons::name(icon));
        sheet.add(ActionIcons::name(icon), image->renderTinted(ink, scale));
        // With a colour given, the image carries that colour itself: it is no template, and is
        // drawn with `render` instead of being tinted.
        const auto red = ActionIcons::image(icon, colors().red, 1.5);
        ASSERT_TRUE(red);
        EXPECT_FALSE(red->isTemplate());
        const QImage redPicture = red->render(scale);
        EXPECT_TRUE(inkIsColor(redPicture, colors().red)) << ActionIcons::name(icon).toStdString();
        sheet.add(ActionIcons::name(icon) + QStringLiteral(" red 1.5"), redPicture);
    }

    sheet.startRow(QStringLiteral("Symbols at 18 points"));
    // Goes through the names that SystemSymbols itself lists, so a newly listed symbol is checked
    // without a change here.
    for (const QString& name : SystemSymbols::names()) {
        const auto image = SystemSymbols::image(name, 18, SymbolWeight::regular);
        ASSERT_TRUE(image);
        expectTemplate(*image, scale, ink, name);
        sheet.add(name, image->renderTinted(ink, scale));
    }

    sheet.startRow(QStringLiteral("Brand and empty state"));
    expectTemplate(QuillonBrand::menuBarIcon(), scale, ink, QStringLiteral("menu-bar mark"));
    sheet.add(QStringLiteral("menu-bar mark"), QuillonBrand::menuBarIcon().renderTinted(ink, scale));
    auto* brand = new QuillonBrandIcon(64);
    // Asks only for some ink. The edge check is left out, so this picture may fill its frame to
    // the border.
    sheet.add(QStringLiteral("app icon 64"), panelPicture(brand, QStringLiteral("app icon"), QSize(64, 64)));
    auto* quotation = new MottoEmptyQuotation;
    sheet.add(QStringLiteral("empty quotation"), panelPicture(quotation, QStringLiteral("quotation"), QSize(48, 48)));

    sheet.saveIfAsked(sheetName("glyphs"), colors().surface, colors().secondary);
}

TEST_P(IconSheet, Controls) {
    Sheet sheet;
    // The label also serves as the failure text, so a picture on the sheet and a message in the
    // log can be matched.
    auto add = [&](const QString& label, QWidget* widget, std::optional<QSize> size = std::nullopt) {
        sheet.add(label, panelPicture(widget, label, size));
    };

    sheet.startRow(QStringLiteral("Small glyphs, keycap, validation line"));
    add(QStringLiteral("add"), new PanelAddIcon);
    add(QStringLiteral("sort grip 32"), new PanelSortGrip(32));
    // The keycap is an image chosen by scheme, not a widget, so it skips `panelPicture` and its
    // ink is checked here. As it is no template, it is drawn without a tint.
    const VectorImage& keycap = InlineKeyboardKeycap::forScheme(GetParam().scheme);
    EXPECT_FALSE(keycap.isTemplate());
    EXPECT_GT(inkOf(keycap.render(GetParam().scale)).pixels, 0);
    sheet.add(QStringLiteral("keycap"), keycap.render(GetParam().scale));
    add(QStringLiteral("validation"), new InputValidationMessage(QStringLiteral("标题不能为空")));

    sheet.startRow(QStringLiteral("Header controls"));
    add(QStringLiteral("header glyph"), new HeaderIcon(std::nullopt, QuillonIcon::archive, std::nullopt, 18, QStringLiteral("Archive")));
    add(QStringLiteral("header symbol"), new HeaderIcon(QStringLiteral("xmark"), std::nullopt, std::nullopt, 18, QStringLiteral("Close")));
    add(QStringLiteral("back title"), new PanelBackTitle(QStringLiteral("归档"), QStringLiteral("返回")));

    sheet.startRow(QStringLiteral("More button: idle, hovered, menu open, tile pressed, disabled"));
    // State 0 is the untouched button. Each round needs a new one, because `panelPicture` destroys
    // the button it was given.
    for (int state = 0; state < 5; ++state) {
        auto* button = new ItemMoreButton;
        if (state == 1) {
            // The button is never shown, so no real pointer can enter it. Sending the event
            // directly puts it into its hovered state before it is rendered.
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(button, &enter);
        }
        if (state == 2) button->setMenuOpen(true);
        if (state == 3) {
            // This picture needs both settings: the feedback mode and the button being held down.
            button->setQuickLaunchFeedback(true);
            button->setDown(true);
        }
        if (state == 4) button->setEnabled(false);
        add(QStringLiteral("more %1").arg(state), button, QSize(28, 30));
    }

    sheet.startRow(QStringLiteral("Duration selector: preset, custom, open draft"));
    // In the order of the row title: 25, which is among the presets 15, 25 and 45; then 40, which
    // is not, as a custom value; then a field being edited that holds the text "12".
    const DurationSelectionState states[] = {{25, std::nullopt, false, std::nullopt},
                                             {25, 40, true, std::nullopt},
                                             {25, 40, false, QStringLiteral("12")}};
    for (const auto& state : states) {
        auto* selector = new DurationSelector({{15, 25, 45}, QStringLiteral("倒计时 "), QStringLiteral("todo.countdown"),
                                               std::nullopt},
                                              {});
        // Must come before `add`, which renders the selector and then destroys it.
        selector->setSelection(state);
        add(QStringLiteral("selector"), selector, QSize(300, 34));
    }

    sheet.startRow(QStringLiteral("Timer buttons"));
    add(QStringLiteral("开始"), new TimerActionButton(QStringLiteral("开始"), QStringLiteral("play.fill"), TimerActionStyle::primary(), true, false));
    add(QStringLiteral("暂停"), new TimerActionButton(QStringLiteral("暂停"), QStringLiteral("pause.fill"), TimerActionStyle::primary(), true, false));
    add(QStringLiteral("结束"), new TimerActionButton(QStringLiteral("结束"), QStringLiteral("stop.fill"), TimerActionStyle::secondary(), true, false));
    auto* disabled = new TimerActionButton(QStringLiteral("继续"), QStringLiteral("play.fill"), TimerActionStyle::primary(), false, false);
    // Disabled on the widget before rendering, so the picture shows the disabled look.
    disabled->setEnabled(false);
    add(QStringLiteral("继续 disabled"), disabled);

    sheet.startRow(QStringLiteral("Display sections and drag card"));
    // From here the sizes are given explicitly, so the pictures do not depend on the widgets' size
    // hints.
    add(QStringLiteral("heading"), new PanelDisplaySectionHeading(QStringLiteral("菜单栏展示"), QStringLiteral("3 项")), QSize(300, 26));
    auto* divider = new PanelDisplaySectionDivider;
    add(QStringLiteral("divider"), divider, QSize(300, 17));
    add(QStringLiteral("tail"), new PanelDisplaySectionTail(false, QStringLiteral("拖入此处，暂不展示"), false), QSize(300, 48));
    auto* card = new PanelDragCardBackground(1);
    add(QStringLiteral("drag card"), card, QSize(216, 52));

    sheet.saveIfAsked(sheetName("controls"), colors().surface, colors().secondary);
}

INSTANTIATE_TEST_SUITE_P(SchemesAndScales, IconSheet, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             std::string name = info.param.name();
                             for (char& c : name)
                                 if (c == '@') c = '_';
                             return name;
                         });
