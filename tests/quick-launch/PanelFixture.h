#pragma once
// A quick-launch panel over a real store on a temporary folder, with the fake
// workspace, an icon cache that never touches the network, and fake time for the
// toasts, and a fake menu bar for the caption tooltips' pointer and screens. Nothing is
// ever launched: opening goes to a recorder.
#include <QApplication>
#include <QTest>
#include <memory>

#include "StoreFixture.h"
#include "platform/foundation/FakeTime.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchPanelInstall.h"
#include "quick-launch/panel/QuickLaunchTile.h"
#include "ui-kit/toast/PanelToastView.h"

namespace quillon::test {

class PanelFixture : public StoreFixture {
protected:
    FakeTime time;
    FakeStatusBar menuBar;
    std::unique_ptr<QuickLaunchIcons> icons;
    QuickLaunchPanel panel;
    std::vector<double> heights;
    std::vector<QString> opened;
    bool openSucceeds = true;
    int closes = 0;
    int launches = 0;
    int launchFailures = 0;  // shortcuts handed over that did not open after all
    int settingsOpened = 0;
    bool roomInMenuBar = true;
    // Off: the store keeps its own opener (the workspace it was made with).
    bool recordOpens = true;

    void SetUp() override { open(); }

    void build() {
        icons = std::make_unique<QuickLaunchIcons>(folder.file(QStringLiteral("icons")),
                                                   [](const QString&, QuickLaunchIcons::FetchDone) {}, time);
        if (recordOpens) {
            store->setOpenURL([this](const QString& url, std::function<void(bool)> done) {
                opened.push_back(url);
                done(openSucceeds);
            });
        }
        QuickLaunchPanelCallbacks callbacks;
        callbacks.onHeightChange = [this](double height) { heights.push_back(height); };
        callbacks.close = [this] { ++closes; };
        callbacks.launched = [this] { ++launches; };
        callbacks.launchFailed = [this] { ++launchFailures; };
        callbacks.openSettings = [this] { ++settingsOpened; };
        callbacks.canPin = [this] { return roomInMenuBar; };
        QuickLaunchViewController::Timing timing{time, time, [] { return true; }};
        panel = installQuickLaunchPanel(*store, *icons, nullptr, &workspace, std::move(callbacks), timing,
                                        QuickLaunchCaptionTooltips{&menuBar, &logs.log});
        panel.view->resize(404, 500);
    }

    void TearDown() override {
        panel.driver.reset();
        icons.reset();
    }

    QuickLaunchViewController& controller() { return *panel.driver; }

    // Lets the store's queued publications reach the panel.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QuickLaunchActionButton* button(const QString& name) {
        for (auto* candidate : controller().actionButtons())
            if (candidate->accessibleName() == name) return candidate;
        return nullptr;
    }

    QuickLaunchTile* tileNamed(const QString& name) {
        for (auto* tile : controller().tiles())
            if (tile->item().name == name) return tile;
        return nullptr;
    }

    QUuid addSite(const QString& address) {
        const QUuid id = addWeb(address);
        settle();
        return id;
    }
};

}  // namespace quillon::test
