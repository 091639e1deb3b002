#pragma once
// What a settings page hands the alert music picker for one module: the module's
// sound player, how to read and change its sound settings, its folder of imported
// sounds, how to remove one, how to import a file and which dialogs to open. The
// picker itself knows neither the preferences store nor the module.
#include <QObject>
#include <QString>
#include <functional>

#include "preferences/sound/LocalMusicImport.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "preferences/sound/SoundConfiguration.h"
#include "ui-kit/music/MusicPickerMenu.h"
#include "ui-kit/music/MusicPickerTexts.h"

namespace quillon {

class DiagnosticLog;
class MusicPickerDialogs;
class PreferencesStore;
enum class SoundSettingsModule;

// Imports `source` into `directory` off the main thread and calls `done` on the thread
// of `context`; nothing is called once `context` is gone.
using MusicImport = std::function<void(const QString& source, const QString& directory, QObject* context,
                                       std::function<void(const LocalMusicImportResult&)> done)>;

struct ModuleMusicPickerContext {
    ModuleSoundPlayer* sound = nullptr;
    // The module's sound settings now; asked afresh wherever a value is needed.
    std::function<SoundConfiguration()> configuration;
    // Applies a change to the module's sound settings; true when it was saved.
    std::function<bool(const SoundChange&)> update;
    QString soundDirectory;
    // The app's display name in each language, for the removal confirmation.
    BilingualText productName;
    Translate translate;
    // Removes an imported sound (by id) from the module and deletes its copy; throws.
    std::function<void(const QString& id)> removeLocalMusic;
    MusicImport importMusic;
    MusicPickerDialogs* dialogs = nullptr;

    // The app's display name: "皮瑞菜单" / "PirelMenu".
    static BilingualText appDisplayName();
    // The system's import: copy, playability check by the audio decoder, SHA-256 name.
    static MusicImport backgroundImport(DiagnosticLog& diagnostics);
    // Everything wired to the preferences store for `module`, as the settings pages use it.
    static ModuleMusicPickerContext forModule(PreferencesStore& preferences, SoundSettingsModule module,
                                              ModuleSoundPlayer& sound, DiagnosticLog& diagnostics,
                                              MusicPickerDialogs& dialogs);
};

}  // namespace quillon
