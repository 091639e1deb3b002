#pragma once
// A motto store on a real "mottos.json" in a temporary folder, driven by fake
// time, with its event-log records read back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <memory>

#include "mottos/storage/MottoRepository.h"
#include "mottos/store/MottoStore.h"
#include "tests/mottos/MottoFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {

class MottoStoreFixture : public ::testing::Test {
protected:
    LogCapture capture;
    FakeTime time{Date(800000000.0)};
    TempFolder temp;
    QString folder = temp.file(QStringLiteral("QuillonTodo"));
    QString path = folder + QStringLiteral("/mottos.json");
    std::unique_ptr<MottoStore> store;

    // A store on the file at `path` (whatever is there now).
    MottoStore& start(bool ticking = false) {
        store = std::make_unique<MottoStore>(std::make_unique<MottoRepository>(path), ticking, capture.log, time, time);
        return *store;
    }
    // Writes `snapshot` as the file, then starts the store on it.
    MottoStore& startWith(const MottoSnapshot& snapshot, bool ticking = false) {
        writeDocument(MottoRepository::encode(snapshot));
        return start(ticking);
    }
    void writeDocument(const QByteArray& bytes) {
        QDir().mkpath(folder);
        writeFile(path, bytes);
    }
    MottoSnapshot stored() { return *MottoRepository(path).load(); }

    // The texts of a region as the store lists them.
    std::vector<std::string> listed(MottoRegion region = MottoRegion::displayed) {
        return texts(store->snapshot().itemsIn(region));
    }
    std::optional<std::string> currentText() {
        const auto item = store->current();
        return item ? std::optional<std::string>(item->text.toStdString()) : std::nullopt;
    }
    // The motto with `text` as the store has it now.
    MottoItem item(const QString& text) {
        for (const MottoItem& candidate : store->snapshot().items) {
            if (candidate.text == text) return candidate;
        }
        ADD_FAILURE() << "no motto " << text.toStdString();
        return {};
    }
    std::vector<std::string> events() { return capture.events(MottoStore::kModule); }
    LogEntry last(const char* event) { return capture.last(MottoStore::kModule, QString::fromLatin1(event)); }
};

}  // namespace quillon::test
