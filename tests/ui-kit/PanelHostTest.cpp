#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/appearance/FakeDesktopAppearance.h"
#include "tests/support/QStringPrinter.h"
#include "ui-kit/panel/PanelBackground.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/panel/PanelSurfaceHosting.h"

using namespace quillon;

namespace {

// Stands in for the panel window's container.
class SurfaceHost : public QWidget, public PanelSurfaceHosting {};

// Counts the paints of a widget and notes the surface host's colour at each.
class PaintWitness : public QObject {
public:
    PaintWitness(QWidget* watched, QWidget* host) : host_(host) { watched->installEventFilter(this); }
    int paints = 0;
    QColor hostColorAtLastPaint;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            hostColorAtLastPaint = host_->palette().color(QPalette::Window);
        }
        return false;
    }

private:
    QWidget* host_;
};

class PanelHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.setDesktopAppearance(&desktop);
        settings.setAppearance(AppAppearance::light);
        surface.resize(240, 160);
        auto* layout = new QVBoxLayout(&surface);
        layout->setContentsMargins(0, 0, 0, 0);
        content = new QWidget;
        background = new PanelBackground(content);
        label = new QLabel(QStringLiteral("content"), content);
        host = new PanelHost(settings, content);
        layout->addWidget(host);
        surface.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
        witness = std::make_unique<PaintWitness>(label, &surface);
    }

    QColor hostColor() const { return surface.palette().color(QPalette::Window); }

    StyleSettings settings;
    FakeDesktopAppearance desktop{false};
    SurfaceHost surface;
    QWidget* content = nullptr;
    PanelBackground* background = nullptr;
    QLabel* label = nullptr;
    PanelHost* host = nullptr;
    std::unique_ptr<PaintWitness> witness;
};

// Notes each environment change it receives, by its name, into a shared record.
class ChangeWitness : public QWidget {
public:
    ChangeWitness(const QString& name, QStringList& record, QWidget* parent) : QWidget(parent), record_(record) {
        setObjectName(name);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == PanelEnvironmentChangeEvent::type()) record_ << objectName();
        return QWidget::event(event);
    }

private:
    QStringList& record_;
};

// Answers a change as a list page may: its rows (and the rows' own parts) are deleted
// at once and made again in the new look, or only dropped.
class RebuildingList : public ChangeWitness {
public:
    RebuildingList(const QString& name, QStringList& record, QWidget* parent, bool rebuilds)
        : ChangeWitness(name, record, parent), record_(record), rebuilds_(rebuilds) {
        build();
    }
    QList<QPointer<QWidget>> rows;

protected:
    bool event(QEvent* event) override {
        if (event->type() == PanelEnvironmentChangeEvent::type()) {
            for (const QPointer<QWidget>& row : std::as_const(rows)) delete row.data();
            rows.clear();
            ++generation_;
            if (rebuilds_) build();
        }
        return ChangeWitness::event(event);
    }

private:
    void build() {
        for (int i = 0; i < 3; ++i) {
            auto* row = new ChangeWitness(QStringLiteral("%1 row %2.%3").arg(objectName()).arg(generation_).arg(i),
                                          record_, this);
            new ChangeWitness(row->objectName() + QStringLiteral(" button"), record_, row);
            rows << row;
        }
    }

    QStringList& record_;
    bool rebuilds_;
    int generation_ = 0;
};

}  // namespace

// A widget that deletes or rebuilds parts of the panel while it answers a change
// leaves every other part to receive the change once, and the deleted ones none.
TEST_F(PanelHostTest, AChangeReachesEveryPartThatLivesThroughItOnce) {
    for (const bool rebuilds : {true, false}) {
        SCOPED_TRACE(rebuilds ? "rebuilt" : "dropped");
        QStringList record;
        auto* page = new QWidget;
        auto* before = new ChangeWitness(QStringLiteral("before"), record, page);
        auto* list = new RebuildingList(QStringLiteral("list"), record, page, rebuilds);
        auto* after = new ChangeWitness(QStringLiteral("after"), record, page);
        // A window of its own that the panel holds (a popup) is a part of it too.
        auto* popup = new ChangeWitness(QStringLiteral("popup"), record, after);
        popup->setWindowFlags(Qt::Popup);
        QWidget panel;
        auto* own = new PanelHost(settings, page, &panel);
        for (const AppAppearance appearance : {AppAppearance::dark, AppAppearance::light}) {
            record.clear();
            settings.setAppearance(appearance);
            record.sort();
            QStringList expected{before->objectName(), list->objectName(), after->objectName(), popup->objectName()};
            // Rows made during the change are made in the new look already.
            expected.sort();
            EXPECT_EQ(record, expected);
            for (const QPointer<QWidget>& row : std::as_const(list->rows)) {
                ASSERT_TRUE(row);
                EXPECT_EQ(PanelEnvironment::of(row).scheme, own->environment().scheme);
            }
            EXPECT_EQ(list->rows.size(), rebuilds ? 3 : 0);
        }
    }
}

TEST_F(PanelHostTest, SimpleThemePaintsTheHostGrey) {
    EXPECT_TRUE(surface.autoFillBackground());
    EXPECT_EQ(hostColor(), QColor(246, 246, 246));
    EXPECT_EQ(surface.grab().toImage().pixelColor(2, 2), QColor(246, 246, 246));
}

TEST_F(PanelHostTest, ThemeSwitchRepaintsInTheSameTurn) {
    const int before = witness->paints;
    settings.setPanelTheme(PanelTheme::frosted);
    // No event processing in between: the panel has already been painted, clear.
    EXPECT_GT(witness->paints, before);
    EXPECT_EQ(witness->hostColorAtLastPaint.alpha(), 0);
    EXPECT_EQ(PanelEnvironment::of(label).theme, PanelTheme::frosted);

    const int frosted = witness->paints;
    settings.setPanelTheme(PanelTheme::simple);
    EXPECT_GT(witness->paints, frosted);
    EXPECT_EQ(witness->hostColorAtLastPaint, QColor(246, 246, 246));
}

TEST_F(PanelHostTest, AppearanceSwitchRepaintsInTheOtherGrey) {
    const int before = witness->paints;
    settings.setAppearance(AppAppearance::dark);
    EXPECT_GT(witness->paints, before);
    EXPECT_EQ(witness->hostColorAtLastPaint, QColor(40, 40, 40));
    // The view's palette follows: text in the dark scheme's ink.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), VisualStyle::palette(ColorScheme::dark).ink);

    // Following the desktop: its switch to light repaints at once.
    settings.setAppearance(AppAppearance::system);
    desktop.setPrefersDark(true);
    EXPECT_EQ(hostColor(), QColor(40, 40, 40));
    const int dark = witness->paints;
    desktop.setPrefersDark(false);
    EXPECT_GT(witness->paints, dark);
    EXPECT_EQ(witness->hostColorAtLastPaint, QColor(246, 246, 246));
}

TEST_F(PanelHostTest, BackgroundFillsItsParentAndLetsClicksThrough) {
    EXPECT_EQ(background->geometry(), content->rect());
    content->resize(300, 200);
    EXPECT_EQ(background->geometry(), QRect(0, 0, 300, 200));
    EXPECT_TRUE(background->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(content->childAt(label->geometry().center()), background);
}

TEST(PanelEnvironment, OutsideAnyHostTheThemeIsSimple) {
    QWidget lone;
    EXPECT_EQ(PanelEnvironment::of(&lone).theme, PanelTheme::simple);
    EXPECT_EQ(PanelEnvironment::of(nullptr).theme, PanelTheme::simple);
}

TEST(PanelBackground, WithoutASurfaceHostNothingIsPainted) {
    QWidget parent;
    PanelBackground background(&parent);
    EXPECT_FALSE(PanelBackground::paintSurfaceHost(&background, Qt::red));
    EXPECT_FALSE(parent.autoFillBackground());
    EXPECT_EQ(PanelBackground::surfaceColor({PanelTheme::frosted, ColorScheme::dark, false}).alpha(), 0);
    EXPECT_EQ(PanelBackground::surfaceColor({PanelTheme::simple, ColorScheme::dark, false}), QColor(40, 40, 40));
}
