#include <QDir>
#include <QFile>

#include "StoreFixture.h"
#include "platform/foundation/Uuid.h"
#include "platform/workspace/Bookmark.h"

namespace quillon::test {
namespace {

class QuickLaunchLocalTest : public StoreFixture {
protected:
    TempFolder targets;
    QString folderPath = targets.file(QStringLiteral("项目"));
    QString filePath = targets.file(QStringLiteral("notes.txt"));
    QString appPath = targets.file(QStringLiteral("editor.desktop"));

    void SetUp() override {
        QDir().mkpath(folderPath);
        writeFile(filePath, "notes");
        writeFile(appPath, "[Desktop Entry]\nType=Application\nName=Editor.app\nExec=editor\n");
        DesktopApplication editor;
        editor.id = QStringLiteral("editor.desktop");
        editor.path = appPath;
        editor.name = QStringLiteral("Editor.app");
        workspace.install(editor);
        open();
    }

    QUuid add(const QString& path, QuickLaunchKind kind) {
        EXPECT_TRUE(store->saveLocal(QUrl::fromLocalFile(path), kind)) << store->error().value_or(QString()).toStdString();
        return store->state().lower.back().id;
    }

    LogEntry lastSelectionFailure() { return logs.last(QStringLiteral("quickLaunch"), QStringLiteral("local.selection_failed")); }
};

TEST_F(QuickLaunchLocalTest, ChosenTargetsBecomeShortcutsWithBookmarks) {
    const QUuid folder = add(folderPath, QuickLaunchKind::folder);
    const QUuid file = add(filePath, QuickLaunchKind::file);
    const QUuid app = add(appPath, QuickLaunchKind::app);
    const auto saved = onDisk();
    EXPECT_EQ(saved.find(folder)->name, QStringLiteral("项目"));
    EXPECT_EQ(saved.find(file)->name, QStringLiteral("notes.txt"));
    EXPECT_EQ(saved.find(app)->name, QStringLiteral("Editor"));  // a trailing ".app" is dropped
    EXPECT_EQ(saved.find(folder)->localPath(), folderPath);
    for (const auto& item : saved.lower) EXPECT_TRUE(item.bookmark.has_value());
    EXPECT_EQ(saved.lower.size(), 3u);
}

TEST_F(QuickLaunchLocalTest, AWrongKindIsReportedWithTheKindAskedFor) {
    struct Case {
        QString path;
        QuickLaunchKind kind;
        QString message;
    };
    for (const Case& c : {Case{folderPath, QuickLaunchKind::app, QStringLiteral("所选项目不是应用")},
                          Case{appPath, QuickLaunchKind::folder, QStringLiteral("所选项目不是文件夹")},
                          Case{appPath, QuickLaunchKind::file, QStringLiteral("所选项目不是文件")},
                          Case{filePath, QuickLaunchKind::folder, QStringLiteral("所选项目不是文件夹")}}) {
        EXPECT_FALSE(store->saveLocal(QUrl::fromLocalFile(c.path), c.kind));
        EXPECT_EQ(store->error(), c.message);
        EXPECT_EQ(store->selectionRecovery(), (QuickLaunchStore::SelectionRecovery{c.kind, std::nullopt}));
        const auto record = lastSelectionFailure();
        EXPECT_EQ(record.fields.at(QStringLiteral("stage")), QStringLiteral("metadata"));
        EXPECT_EQ(record.fields.at(QStringLiteral("error")), QStringLiteral("3"));
        logs.outlastRepeatWindow();
    }
    EXPECT_TRUE(store->state().lower.empty());
}

TEST_F(QuickLaunchLocalTest, ANonFileURLOrAWebKindFailsAtTheTypeStage) {
    EXPECT_FALSE(store->saveLocal(QUrl(QStringLiteral("https://example.com")), QuickLaunchKind::folder));
    EXPECT_EQ(store->error(), QStringLiteral("所选项目不是文件夹"));
    const auto record = lastSelectionFailure();
    EXPECT_EQ(record.fields.at(QStringLiteral("stage")), QStringLiteral("type"));
    EXPECT_EQ(record.fields.at(QStringLiteral("kind")), QStringLiteral("3"));
    EXPECT_EQ(record.fields.at(QStringLiteral("domain")), QStringLiteral("QuickLaunchFailure"));
}

TEST_F(QuickLaunchLocalTest, AVanishedTargetIsReportedAsGone) {
    const QUuid id = add(filePath, QuickLaunchKind::file);
    EXPECT_FALSE(store->saveLocal(QUrl::fromLocalFile(targets.file(QStringLiteral("gone.txt"))), QuickLaunchKind::file, id));
    EXPECT_EQ(store->error(), QStringLiteral("所选文件已不存在"));
    EXPECT_EQ(store->selectionRecovery(), (QuickLaunchStore::SelectionRecovery{QuickLaunchKind::file, id}));
    EXPECT_EQ(lastSelectionFailure().fields.at(QStringLiteral("domain")), QStringLiteral("POSIX"));
    EXPECT_FALSE(store->hasRetry());
}

TEST_F(QuickLaunchLocalTest, ARefusedAddressKeepsTheChooserToReopen) {
    const QUuid id = add(filePath, QuickLaunchKind::file);
    ASSERT_FALSE(store->saveLocal(QUrl::fromLocalFile(targets.file(QStringLiteral("gone.txt"))), QuickLaunchKind::file, id));
    EXPECT_FALSE(store->saveWeb(QStringLiteral("example.com/<x>")));
    EXPECT_EQ(store->error(), QStringLiteral("请输入有效的网页地址"));
    EXPECT_EQ(store->selectionRecovery(), (QuickLaunchStore::SelectionRecovery{QuickLaunchKind::file, id}));
}

TEST_F(QuickLaunchLocalTest, ReplacingATargetKeepsACustomNameAndRefusesOtherKinds) {
    const QUuid named = add(filePath, QuickLaunchKind::file);
    const QUuid automatic = add(filePath, QuickLaunchKind::file);
    ASSERT_TRUE(store->rename(named, QStringLiteral("我的笔记")));
    const QString other = targets.file(QStringLiteral("other.md"));
    writeFile(other, "other");

    EXPECT_TRUE(store->saveLocal(QUrl::fromLocalFile(other), QuickLaunchKind::file, named));
    EXPECT_TRUE(store->saveLocal(QUrl::fromLocalFile(other), QuickLaunchKind::file, automatic));
    EXPECT_EQ(store->state().find(named)->name, QStringLiteral("我的笔记"));
    EXPECT_EQ(store->state().find(named)->localPath(), other);
    EXPECT_EQ(store->state().find(automatic)->name, QStringLiteral("other.md"));

    const auto before = store->state();
    EXPECT_FALSE(store->saveLocal(QUrl::fromLocalFile(folderPath), QuickLaunchKind::folder, named));
    EXPECT_FALSE(store->saveLocal(QUrl::fromLocalFile(other), QuickLaunchKind::file, makeUuid()));
    EXPECT_EQ(store->state(), before);
    EXPECT_FALSE(store->error().has_value());
}

TEST_F(QuickLaunchLocalTest, LaunchingADeletedTargetMarksItAndASuccessfulLaunchClearsTheMark) {
    const QUuid id = add(filePath, QuickLaunchKind::file);
    QFile::remove(filePath);
    EXPECT_FALSE(store->launch(*store->state().find(id)));
    EXPECT_EQ(store->error(), QStringLiteral("找不到「notes.txt」，请重新选择目标。"));
    EXPECT_EQ(store->recoveryID(), id);
    EXPECT_TRUE(store->invalidIDs().contains(id));
    EXPECT_TRUE(workspace.opened.empty());

    int launched = 0;
    store->setOnLaunch([&] { ++launched; });
    writeFile(filePath, "back");
    EXPECT_TRUE(store->launch(*store->state().find(id)));
    EXPECT_EQ(launched, 1);
    EXPECT_FALSE(store->error().has_value());
    EXPECT_FALSE(store->recoveryID().has_value());
    EXPECT_TRUE(store->invalidIDs().isEmpty());
    EXPECT_EQ(workspace.opened.back(), QUrl::fromLocalFile(filePath));
}

TEST_F(QuickLaunchLocalTest, AReplacedTargetGetsAFreshBookmarkWrittenAtLaunch) {
    const QUuid id = add(filePath, QuickLaunchKind::file);
    const QByteArray oldBookmark = *store->state().find(id)->bookmark;
    // Editors often save by writing a new file and renaming it over the old one.
    const QString replacement = targets.file(QStringLiteral("notes.tmp"));
    writeFile(replacement, "new");
    QFile::remove(filePath);
    ASSERT_TRUE(QFile::rename(replacement, filePath));

    EXPECT_TRUE(store->launch(*store->state().find(id)));
    const auto saved = onDisk().find(id);
    EXPECT_NE(saved->bookmark, oldBookmark);
    const auto resolution = bookmark::resolve(*saved->bookmark, {});
    ASSERT_TRUE(resolution.has_value());
    EXPECT_FALSE(resolution->stale);
}

TEST_F(QuickLaunchLocalTest, ALaunchFromAnOlderCopyKeepsANewerRename) {
    const QUuid id = add(filePath, QuickLaunchKind::file);
    // A tile or menu item still holds the shortcut as it was drawn.
    const QuickLaunchItem drawn = *store->state().find(id);
    ASSERT_TRUE(store->rename(id, QStringLiteral("周报")));
    const QString replacement = targets.file(QStringLiteral("notes.tmp"));
    writeFile(replacement, "new");
    QFile::remove(filePath);
    ASSERT_TRUE(QFile::rename(replacement, filePath));

    EXPECT_TRUE(store->launch(drawn));
    const auto saved = onDisk().find(id);
    EXPECT_EQ(saved->name, QStringLiteral("周报"));
    EXPECT_EQ(saved->customName, QStringLiteral("周报"));
    EXPECT_NE(saved->bookmark, drawn.bookmark);  // only the place was renewed
    EXPECT_EQ(store->state().find(id)->name, QStringLiteral("周报"));

    // A shortcut removed meanwhile is not brought back by launching an old copy of it.
    const QuickLaunchItem removed = *store->state().find(id);
    writeFile(replacement, "newer");
    QFile::remove(filePath);
    ASSERT_TRUE(QFile::rename(replacement, filePath));
    ASSERT_TRUE(store->remove(id));
    store->launch(removed);
    EXPECT_FALSE(onDisk().contains(id));
}

TEST_F(QuickLaunchLocalTest, AnApplicationThatMovedIsFollowedByItsID) {
    const QUuid id = add(appPath, QuickLaunchKind::app);
    const QString moved = targets.file(QStringLiteral("elsewhere/editor.desktop"));
    QDir().mkpath(targets.file(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::rename(appPath, moved));
    workspace.installed.front().path = moved;

    EXPECT_TRUE(store->launch(*store->state().find(id)));
    EXPECT_EQ(workspace.opened.back(), QUrl::fromLocalFile(moved));
    EXPECT_EQ(onDisk().find(id)->localPath(), moved);
}

TEST_F(QuickLaunchLocalTest, AFailingOpenerIsReportedAsAMissingTarget) {
    const QUuid id = add(folderPath, QuickLaunchKind::folder);
    workspace.openSucceeds = false;
    EXPECT_FALSE(store->launch(*store->state().find(id)));
    EXPECT_EQ(store->error(), QStringLiteral("找不到「项目」，请重新选择目标。"));
    EXPECT_EQ(store->recoveryID(), id);
}

}  // namespace
}  // namespace quillon::test
