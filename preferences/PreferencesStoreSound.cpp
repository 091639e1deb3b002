// The preferences store's sound operations: changing one module's alert-sound
// settings, and removing an imported sound together with the app's copy of it.
//
// A removal changes two things that can each fail on their own: the settings
// and the stored copy. The copy is first renamed to a hidden staging name, then
// the settings go through the gate, and only once they are saved is the staged
// copy deleted. Every failing step puts back what was already done, so normally
// either both happen or the sound stays listed with its file in place.
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors/PlatformFailure.h"
#include "core/errors/PreferencesFailure.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Uuid.h"
#include "preferences/FailureDescription.h"
#include "preferences/PreferencesStore.h"

namespace quillon {

namespace {

const QString kRemovalErrorDomain = QStringLiteral("Quillon.LocalMusic");

bool entryExists(const QString& path) {
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

void moveFile(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        throw PlatformFailure(Error::posix(errno));
    }
}

}  // namespace

bool PreferencesStore::updateSound(SoundSettingsModule module, const SoundChange& change) {
    return update(
        [module, &change](Preferences& preferences) {
            SoundConfiguration configuration = soundConfiguration(preferences, module);
            change(configuration);
            setSoundConfiguration(preferences, module, configuration);
        },
        QStringLiteral("updateSound(_:_:)"));
}

void PreferencesStore::deleteStagedCopy(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) throw PlatformFailure(Error::posix(errno));
}

void PreferencesStore::removeLocalMusic(const QString& id, SoundSettingsModule module, const DeleteCopy& deleteCopy) {
    Q_ASSERT(QThread::currentThread() == thread());
    const QString operation = uuidString(makeUuid());
    try {
        removeManagedLocalMusic(id, module, deleteCopy);
    } catch (...) {
        diagnostics_.record(QStringLiteral("music"), QStringLiteral("remove.failed"), logLevel::error,
                            {{QStringLiteral("operation"), operation},
                             {QStringLiteral("error"), failureCode(std::current_exception())}});
        throw;
    }
    const auto remaining = soundConfiguration(value_, module).localMusic.size();
    diagnostics_.record(QStringLiteral("music"), QStringLiteral("remove.succeeded"), logLevel::info,
                        {{QStringLiteral("operation"), operation}, {QStringLiteral("remaining_count"), QString::number(remaining)}});
}

void PreferencesStore::removeManagedLocalMusic(const QString& id, SoundSettingsModule module, const DeleteCopy& deleteCopy) {
    const SoundConfiguration current = soundConfiguration(value_, module);
    const auto entry = std::find_if(current.localMusic.begin(), current.localMusic.end(),
                                    [&id](const LocalReminderMusic& music) { return music.id == id; });
    if (entry == current.localMusic.end()) return;
    // The identifier and extension become a path below; only a valid entry may.
    if (!entry->isValid()) throw PreferencesFailure::invalid();

    const QString folder = soundDirectory(module);
    const QString storedCopy = folder + QLatin1Char('/') + entry->id + QLatin1Char('.') + entry->fileExtension;
    const QString staged = folder + QStringLiteral("/.removing-") + uuidString(makeUuid());
    const bool hadCopy = entryExists(storedCopy);

    if (hadCopy) moveFile(storedCopy, staged);
    const Preferences previous = value_;

    const bool saved = updateSound(module, [&id](SoundConfiguration& configuration) {
        std::erase_if(configuration.localMusic, [&id](const LocalReminderMusic& music) { return music.id == id; });
        if (configuration.selectedLocalMusicID == id) configuration.selectedLocalMusicID.reset();
    });
    if (!saved) {
        if (hadCopy) moveFile(staged, storedCopy);
        throw Error{kRemovalErrorDomain, 1, error_.value_or(QStringLiteral("无法保存音乐设置，请重试。"))};
    }
    if (!hadCopy) return;

    try {
        deleteCopy(staged);
    } catch (...) {
        const auto deleteFailure = std::current_exception();
        // A failed move back throws its own error: the copy stays under the staging name.
        moveFile(staged, storedCopy);
        update([&previous](Preferences& preferences) { preferences = previous; },
               QStringLiteral("removeManagedLocalMusic(id:module:deleteCopy:)"));
        std::rethrow_exception(deleteFailure);
    }
}

}  // namespace quillon
