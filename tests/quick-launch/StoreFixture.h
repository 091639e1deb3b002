#pragma once
// A quick-launch store on a temporary data folder with a fake workspace and an
// event log that tests can read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "platform/workspace/FakeWorkspace.h"
#include "quick-launch/model/ShortcutsFile.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

class StoreFixture : public ::testing::Test {
protected:
    TempFolder folder;
    LogCapture logs;
    FakeWorkspace workspace;
    // A folder level that a test can block with a plain file, so that writes fail.
    QString dataFolder = folder.file(QStringLiteral("data"));
    QString path = dataFolder + QStringLiteral("/shortcuts.json");
    std::unique_ptr<QuickLaunchStore> store;

    void open() { store = std::make_unique<QuickLaunchStore>(path, logs.log, workspace); }

    // Writes fail while a plain file stands where the data folder should be.
    void blockWrites() {
        QDir(dataFolder).removeRecursively();
        writeFile(dataFolder, "blocker");
    }
    void unblockWrites() { QFile::remove(dataFolder); }

    void writeDocument(const QByteArray& bytes) {
        QDir().mkpath(dataFolder);
        writeFile(path, bytes);
    }

    QuickLaunchSnapshot onDisk() { return shortcutsFile::decode(readFile(path)); }

    QUuid addWeb(const QString& address) {
        EXPECT_TRUE(store->saveWeb(address));
        return store->state().lower.back().id;
    }

    std::vector<QString> names(const std::vector<QuickLaunchItem>& list) {
        std::vector<QString> result;
        for (const auto& item : list) result.push_back(item.name);
        return result;
    }
};

}  // namespace quillon::test
