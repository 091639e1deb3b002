// A status-notifier host that registers with a watcher that stayed (plasmashell restarted
// while kded kept the watcher) gets every icon made anew, in Menu Bar order.
#include <gtest/gtest.h>

#include <QIcon>

#include "platform/menubar/StatusButton.h"
#include "tests/platform-menubar/TrayTestRig.h"

namespace quillon {
namespace {

using test::TrayRig;

QImage square(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setDevicePixelRatio(2);
    return image;
}

TEST(TrayHostRegistered, ANewHostGetsEveryIconAnewInMenuBarOrder) {
    TrayRig rig;
    TrayStatusItem* app = rig.create(QStringLiteral("QuillonApp"));
    TrayStatusItem* motto = rig.create(QStringLiteral("QuillonModule-motto"));
    TrayStatusItem* todo = rig.create(QStringLiteral("QuillonModule-todo"));
    for (TrayStatusItem* item : {app, motto, todo}) item->button()->setImage(StatusImage{square(36), true});
    rig.settle(1);
    const QList<StatusItem*> made{app, motto, todo};  // right to left: the host adds on the left
    ASSERT_EQ(rig.bar.iconOrder(), made);
    const auto keys = [&] {
        QList<qint64> found;
        for (TrayStatusItem* item : {app, motto, todo}) found.append(item->hasIcon() ? item->icon().cacheKey() : 0);
        return found;
    };
    const QList<qint64> before = keys();

    rig.host->registerHost();
    rig.settle(0.2);  // the host settles first: nothing is dropped at once
    EXPECT_EQ(keys(), before);
    rig.settle(1);
    EXPECT_EQ(rig.bar.iconOrder(), made);
    const QList<qint64> after = keys();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(after[i], 0) << i;
        EXPECT_NE(after[i], before[i]) << "icon " << i << " was not made anew";
    }

    // Without a watcher (an XEmbed tray alone) a host's registration changes nothing.
    TrayRig xembed(false, true);
    TrayStatusItem* only = xembed.create(QStringLiteral("QuillonApp"));
    only->button()->setImage(StatusImage{square(36), true});
    xembed.settle(1);
    const qint64 kept = only->icon().cacheKey();
    xembed.host->registerHost();
    xembed.settle(1);
    EXPECT_EQ(only->icon().cacheKey(), kept);
}

}  // namespace
}  // namespace quillon
