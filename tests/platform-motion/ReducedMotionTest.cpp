/*
 * Checks how desktop settings become a reduced-motion answer and how changes to it are announced.
 * Tables drive the two parsers, where nullopt means that the source says nothing, as distinct from
 * a plain no. The last tests use whole objects, one following a settings file in a temporary
 * folder and one fake, and watch their reducedChanged signal.
 */
#include <QDBusVariant>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "platform/motion/DesktopReducedMotion.h"
#include "platform/motion/FakeReducedMotion.h"
#include "platform/motion/ReducedMotionSources.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// Zero times returns the value as it is; two gives a variant inside a variant.
QVariant wrapped(const QVariant& value, int times) {
    QVariant result = value;
    for (int i = 0; i < times; ++i) result = QVariant::fromValue(QDBusVariant(result));
    return result;
}

}  // namespace

TEST(ReducedMotionSources, PortalValuesUnwrapAnyDepthAndNeedTheirOwnTypes) {
    const QString gnome = motion::kGnomeNamespace;
    const QString kde = motion::kKdeNamespace;
    struct Case {
        QString ns;
        QString key;
        QVariant value;
        std::optional<bool> reduced;
    };
    // The two keys run in opposite senses: false under the GNOME key means reduced, while the KDE
    // value is a factor, where 0 means reduced and 0.5 does not. GNOME needs a real boolean, so
    // the text "false" gives no answer; KDE also takes a number as text, spaces around it
    // included, but no negative one.
    const Case cases[] = {
        {gnome, motion::kGnomeKey, wrapped(false, 2), true},  // Read wraps twice
        {gnome, motion::kGnomeKey, wrapped(true, 1), false},
        {gnome, motion::kGnomeKey, true, false},
        {gnome, motion::kGnomeKey, wrapped(QStringLiteral("false"), 2), std::nullopt},
        {gnome, QStringLiteral("color-scheme"), wrapped(false, 2), std::nullopt},
        {kde, motion::kKdeKey, wrapped(0.0, 2), true},
        {kde, motion::kKdeKey, wrapped(QStringLiteral(" 0 "), 1), true},
        {kde, motion::kKdeKey, wrapped(0.5, 1), false},
        {kde, motion::kKdeKey, wrapped(QStringLiteral("fast"), 1), std::nullopt},
        {kde, motion::kKdeKey, wrapped(-1.0, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(motion::reducedFromPortal(c.ns, c.key, c.value), c.reduced)
            << c.ns.toStdString() << " " << c.key.toStdString() << " " << c.value.toString().toStdString();
    }
}

TEST(ReducedMotionSources, KdeGlobalsReadsOnlyTheKdeGroup) {
    struct Case {
        const char* text;
        std::optional<bool> reduced;
    };
    // Group names must match in full: [KDE][Other] is a group of its own and does not disturb the
    // value read from [KDE].
    const Case cases[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", true},
        {"[General]\nfoo=1\n[KDE]\nSingleClick=false\nAnimationDurationFactor=0.5\n", false},
        {"[General]\nAnimationDurationFactor=0\n", std::nullopt},                 // wrong group
        {"[KDE]\nAnimationDurationFactor=0\n[KDE][Other]\n", true},
        {"[KDE]\nAnimationDurationFactor=1\nAnimationDurationFactor=0\n", true},  // last entry wins
        {"[KDE]\nAnimationDurationFactor=slow\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(motion::reducedFromKdeGlobals(QString::fromUtf8(c.text)), c.reduced) << c.text;
}

TEST(DesktopReducedMotion, FallsBackToKdeGlobalsAndFollowsItsChanges) {
    test::TempFolder folder;
    const QString path = folder.path() + QStringLiteral("/kdeglobals");
    DesktopReducedMotion::Options options{false, path};

    // Built before the file exists, so it covers the start without any setting.
    DesktopReducedMotion missing(options);
    EXPECT_FALSE(missing.isReduced());  // no source says anything: motion stays

    test::writeFile(path, "[KDE]\nAnimationDurationFactor=0\n");
    // A second object, built once the file is there, has to read it at construction, before any
    // change is reported.
    DesktopReducedMotion motion(options);
    EXPECT_TRUE(motion.isReduced());

    // The spy is attached before the write, so the signal cannot slip by unseen.
    QSignalSpy changed(&motion, &ReducedMotion::reducedChanged);
    test::writeFile(path, "[KDE]\nAnimationDurationFactor=1\n");
    // Waiting runs the event loop, for five seconds at the longest. It is an ASSERT because
    // takeFirst() below needs a recorded signal.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(motion.isReduced());
    EXPECT_EQ(changed.takeFirst().at(0).toBool(), false);
}

TEST(FakeReducedMotion, SignalsOnlyRealChanges) {
    FakeReducedMotion motion;
    QSignalSpy changed(&motion, &ReducedMotion::reducedChanged);
    // The fake starts out not reduced, so this call changes nothing; of the three, only the first
    // set(true) signals.
    motion.set(false);
    motion.set(true);
    motion.set(true);
    EXPECT_TRUE(motion.isReduced());
    EXPECT_EQ(changed.count(), 1);
}
