/*
 * Checks how a status item ends up as a tray icon: the drawing helpers, the parser for click
 * positions, and the bar and item built on them. The artwork tests call the helpers directly with
 * black pictures and compare the inked columns. The item tests share a fixture and drive it by
 * hand: they change the button, let the rig's clock run with settle, then look at the icon. Clicks
 * are imitated by writing a position line to Qt's tray logging category and then calling
 * activated, in that order and within one event.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "platform/menubar/tray/TrayReportedPosition.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/menubar/tray/TrayStatusItem.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "tests/platform-menubar/TrayTestRig.h"

// The category Qt's status-notifier adaptor writes the position of Activate(x, y) to.
Q_LOGGING_CATEGORY(statusNotifierLines, "qt.qpa.tray")

namespace quillon {
namespace {

// Width and height are device pixels; the ratio only sets the logical size, so 176 x 22 at a ratio
// of 2 counts as 88 x 11.
QImage filled(int width, int height, double ratio) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Columns of `icon` with any ink, in device pixels.
std::pair<int, int> inkColumns(const QImage& icon) {
    // Starting past both ends lets the first inked pixel set both values; a blank picture gives
    // {width, -1}.
    int first = icon.width();
    int last = -1;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // An alpha of 64 is about a quarter covered, so faint antialiased fringes don't widen
            // the span.
            if (qAlpha(icon.pixel(x, y)) >= 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(TrayArtwork, WidePicturesShrinkIntoTheSquareAndSmallOnesKeepTheirSize) {
    const QImage wide = tray::fitIntoSquare(filled(176, 22, 2), 44);  // 88 x 11 logical
    ASSERT_EQ(wide.size(), QSize(44, 44));
    const auto [wideFirst, wideLast] = inkColumns(wide);
    EXPECT_EQ(wideFirst, 0);
    EXPECT_EQ(wideLast, 43);

    // The square stands for 22 logical units: 10 of 22 over 44 px is 20 px, which leaves 12 on
    // either side, so the ink runs from 12 to 31.
    const QImage small = tray::fitIntoSquare(filled(20, 20, 2), 44);  // 10 x 10 of 22, centred
    const auto [first, last] = inkColumns(small);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(last, 31);

    // Here 10 of 22 over 16 px is about 7.3 px, from 4.4 to 11.6, which touches columns 4 to 11.
    const QImage tiny = tray::fitIntoSquare(filled(20, 20, 2), 16);  // the same at 16 px
    ASSERT_EQ(tiny.size(), QSize(16, 16));
    EXPECT_EQ(inkColumns(tiny), std::make_pair(4, 11));
}

TEST(TrayArtwork, TemplatesAreTintedWithTheInk) {
    StatusCellContent content;
    content.imageSize = QSizeF(16, 16);
    content.font = StatusButton::defaultFont();
    const QImage icon = tray::trayArtwork(content, StatusImage{filled(32, 32, 2), true}, 44, QColor(255, 255, 255));
    ASSERT_EQ(icon.size(), QSize(44, 44));
    EXPECT_EQ(icon.pixelColor(22, 22), QColor(255, 255, 255));
}

// A figure drawn for the side: a bar of ink 2 px from each edge, whatever the side.
QImage figureFor(int side) {
    // The margin stays 2 px at any side, which gives resampling away: a 16 px drawing enlarged to
    // 48 would have a margin of 6.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int x = 2; x < side - 2; ++x) image.setPixelColor(x, side / 2, Qt::black);
    return image;
}

TEST(TrayArtwork, ASquareFormIsDrawnForEachSideAndTinted) {
    std::vector<int> asked;
    const StatusSquareForm form{QStringLiteral("figure:42"), true, [&asked](int side) {
                                    asked.push_back(side);
                                    return figureFor(side);
                                }};
    for (int side : tray::iconSides) {
        const QImage icon = tray::squareFormArtwork(form, side, QColor(255, 255, 255));
        ASSERT_EQ(icon.size(), QSize(side, side));
        EXPECT_EQ(inkColumns(icon), std::make_pair(2, side - 3)) << side;  // drawn for the side, not resampled
        EXPECT_EQ(icon.pixelColor(side / 2, side / 2), QColor(255, 255, 255)) << side;
    }
    // One call for each side, in the order of iconSides: the drawing is neither repeated nor
    // shared between sides.
    EXPECT_EQ(asked, std::vector<int>(tray::iconSides.begin(), tray::iconSides.end()));

    // A drawing of another size is fitted into the square.
    const StatusSquareForm wrong{QStringLiteral("wrong"), false, [](int) { return filled(40, 20, 1); }};
    // 40 x 20 is halved to 20 x 10 and centred on rows 5 to 14, so row 2 stays clear and row 10
    // has ink.
    const QImage fitted = tray::squareFormArtwork(wrong, 20, QColor(255, 255, 255));
    ASSERT_EQ(fitted.size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(fitted.pixel(10, 2)), 0);
    EXPECT_EQ(fitted.pixelColor(10, 10), QColor(0, 0, 0));  // not a template: not tinted
}

TEST(TrayReportedPosition, ReadsOnlyTheAdaptorsPositionLines) {
    // A position is exactly two whole numbers, negative ones included. Other text on the same
    // category, a missing or third number, and a value too large for an int all give nullopt.
    const std::vector<std::pair<QString, std::optional<QPoint>>> cases{
        {QStringLiteral("1200 12"), QPoint(1200, 12)},
        {QStringLiteral("-5 790"), QPoint(-5, 790)},
        {QStringLiteral("registering \"org.kde.StatusNotifierItem-1-1\""), std::nullopt},
        {QStringLiteral("\"\" QList(QSize(16, 16))"), std::nullopt},
        {QStringLiteral("1200"), std::nullopt},
        {QStringLiteral("1 2 3"), std::nullopt},
        {QStringLiteral("99999999999 1"), std::nullopt},
    };
    for (const auto& [line, position] : cases) EXPECT_EQ(tray::parseReportedPosition(line), position) << qPrintable(line);
}

TEST(TrayStatusBar, SaysItHasNoGeometry) {
    test::TrayRig rig;
    TrayStatusBar& bar = rig.bar;
    EXPECT_FALSE(bar.reportsGeometry());
    StatusItem* first = bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* second = bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::variable);
    // Order is left to right and a new item goes to the left end, so the one created last comes
    // first.
    EXPECT_EQ(bar.orderedItems(), (QList<StatusItem*>{second, first}));
    ASSERT_NE(first->button(), nullptr);
    EXPECT_FALSE(first->button()->window().has_value());
    EXPECT_FALSE(first->button()->convertToScreen(QRectF(0, 0, 10, 10)).has_value());
    first->button()->setTitle(StatusItemTitle(QStringLiteral("  title")));
    // Hiding an item doesn't take it out of the order: it is still listed after the other one is
    // removed.
    first->setVisible(false);
    bar.removeItem(second);
    EXPECT_EQ(bar.orderedItems(), (QList<StatusItem*>{first}));
}

// Gives a test one item on a rig with a tray and records the kind of its clicks. The rig is a
// member, so the item outlives the test body: whatever a body lends it, such as a menu or a
// captured local, must be taken back or go unused before the body ends.
class TrayItemTest : public ::testing::Test {
protected:
    TrayItemTest() {
        item = rig.create(QStringLiteral("QuillonModule-todo"));
        rig.settle();
        QObject::connect(item->button(), &StatusButton::clicked, [this](const StatusClick& click) { clicks.push_back(click.kind); });
    }
    std::optional<StatusItemPlace> place() const { return item->button()->reportedPlace(); }

    test::TrayRig rig;
    TrayStatusItem* item = nullptr;
    std::vector<StatusClick::Kind> clicks;
};

TEST_F(TrayItemTest, TheIconComesInEverySizeAndASquareFormIsDrawnForEach) {
    QImage glyph(36, 36, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::black);
    glyph.setDevicePixelRatio(2);
    item->button()->setImage(StatusImage{glyph, true});
    rig.settle(1);
    QList<QSize> sizes;
    for (int side : tray::iconSides) sizes.append(QSize(side, side));
    EXPECT_EQ(item->icon().availableSizes(), sizes);

    std::vector<int> asked;
    // The drawing holds a reference to `asked`, so the count shows when the item really draws and
    // not just when a form is set.
    const auto form = [&asked](const QString& key) {
        return StatusSquareForm{key, true, [&asked](int side) {
                                    asked.push_back(side);
                                    return figureFor(side);
                                }};
    };
    item->button()->setSquareForm(form(QStringLiteral("figure:42")));
    rig.settle(1);
    EXPECT_EQ(asked.size(), tray::iconSides.size());
    const QImage large = item->icon().pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(large.size(), QSize(48, 48));
    EXPECT_EQ(inkColumns(large), std::make_pair(2, 45));
    // This form is a new object with an equal key, and that alone prevents a redraw; a figure
    // whose picture changes must therefore change its key.
    item->button()->setSquareForm(form(QStringLiteral("figure:42")));  // the same figure: nothing drawn
    rig.settle(1);
    EXPECT_EQ(asked.size(), tray::iconSides.size());
    item->button()->setSquareForm(std::nullopt);  // back to the glyph: 18 of the square's 22 columns
    rig.settle(tray::TrayIconPacer::burstRefill);  // the fourth picture in seconds waits for the budget
    // 18 of 22 over 48 px is about 39.3 px, from 4.4 to 43.6; the tolerance of one column allows
    // for soft edges.
    const auto [first, last] = inkColumns(item->icon().pixmap(QSize(48, 48)).toImage());
    EXPECT_NEAR(first, 4, 1);
    EXPECT_NEAR(last, 43, 1);
}

TEST_F(TrayItemTest, AnActivationIsPlacedWhereTheTrayReportedItElseAtThePointer) {
    EXPECT_EQ(place(), std::nullopt);  // nothing known before the tray said anything

    // QDebug puts a space between streamed values, so the line reads "700 12", the form the parser
    // accepts.
    qCDebug(statusNotifierLines) << 700 << 12;  // as Qt's adaptor writes Activate(700, 12)
    item->activated(QSystemTrayIcon::Trigger);
    // The rectangle has no size because a report gives only a point, not the icon's area.
    EXPECT_EQ(place(), (StatusItemPlace{QRectF(700, 12, 0, 0), StatusItemPlace::Source::activation}));
    EXPECT_EQ(clicks, std::vector<StatusClick::Kind>{StatusClick::Kind::primary});

    // A report handled in an earlier event belongs to no later activation: the pointer stands in.
    qCDebug(statusNotifierLines) << 900 << 12;
    // Ends the turn the report belongs to; without this the next activation would still take 900,
    // 12.
    QCoreApplication::processEvents();
    QCursor::setPos(40, 50);
    item->activated(QSystemTrayIcon::Trigger);
    // Compared with the pointer's actual position and not with 40, 50, since some platforms don't
    // let a program move the pointer.
    EXPECT_EQ(place()->rect, QRectF(QPointF(QCursor::pos()), QSizeF(0, 0)));
    EXPECT_NE(place()->rect.topLeft(), QPointF(900, 12));
    EXPECT_EQ(tray::takeReportedPosition(), std::nullopt);
}

// waybar sends the click's place inside the icon (x about 10 for any icon): that says
// nothing of where the icon is, so it is not taken for a place on screen, nor is an
// earlier one kept.
TEST_F(TrayItemTest, APlaceInsideTheIconIsNoPlaceOnScreen) {
    qCDebug(statusNotifierLines) << 700 << 12;
    item->activated(QSystemTrayIcon::Trigger);
    // A place has to be known first, or the nullopt below would not show that the old one was
    // dropped.
    ASSERT_TRUE(place().has_value());

    rig.host->setReportsClicksInsideTheIcon(true);
    qCDebug(statusNotifierLines) << 10 << 12;
    item->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(place(), std::nullopt);
    EXPECT_EQ(clicks.size(), 2u) << "the click itself still counts";
}

TEST_F(TrayItemTest, AnItemsMenuIsTheTraysToShowAndSendsNoSecondaryClick) {
    // With no menu set, a context activation reaches the button as a secondary click; this is the
    // one click that the count further down still expects.
    item->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(clicks, std::vector<StatusClick::Kind>{StatusClick::Kind::secondary});

    QMenu menu;
    item->button()->setMenu(&menu);
    auto* icon = item->findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    // The menu reaches an existing icon at once, with no settle in between.
    EXPECT_EQ(icon->contextMenu(), &menu);
    item->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(clicks.size(), 1u);

    // Losing the tray drops the icon, so `icon` must not be used from here on; the checks below
    // look the child up again.
    rig.host->set(false, false);
    rig.host->set(true, false);  // a tray host appeared again: the new icon has the menu too
    rig.settle(1);
    EXPECT_EQ(item->findChild<QSystemTrayIcon*>()->contextMenu(), &menu);
    // The menu is a local of this test while the item lives on in the fixture, so it is detached
    // before it goes out of scope.
    item->button()->setMenu(nullptr);
    EXPECT_EQ(item->findChild<QSystemTrayIcon*>()->contextMenu(), nullptr);
}

}  // namespace
}  // namespace quillon
