/*
 * Builds the callbacks that tie a music picker to one module's settings in the preferences store.
 * They capture the store and the diagnostic log by reference, and the player and dialogs are kept
 * as plain pointers, so all four must outlive the context and its copies.
 */
#include "ui-kit/music/ModuleMusicPickerContext.h"

#include "preferences/PreferencesStore.h"
#include "preferences/sound/SoundSettingsModule.h"

namespace quillon {

BilingualText ModuleMusicPickerContext::appDisplayName() { return {QStringLiteral("皮瑞菜单"), QStringLiteral("PirelMenu")}; }

MusicImport ModuleMusicPickerContext::backgroundImport(DiagnosticLog& diagnostics) {
    return [&diagnostics](const QString& source, const QString& directory, QObject* context,
                          std::function<void(const LocalMusicImportResult&)> done) {
        localMusicImport::importFileInBackground(source, directory, diagnostics, context, std::move(done));
    };
}

ModuleMusicPickerContext ModuleMusicPickerContext::forModule(PreferencesStore& preferences, SoundSettingsModule module,
                                                             ModuleSoundPlayer& sound, DiagnosticLog& diagnostics,
                                                             MusicPickerDialogs& dialogs) {
    ModuleMusicPickerContext context;
    context.sound = &sound;
    // Reads the store on each call instead of keeping a snapshot, so the picker sees changes made
    // elsewhere.
    context.configuration = [&preferences, module] { return soundConfiguration(preferences.value(), module); };
    context.update = [&preferences, module](const SoundChange& change) { return preferences.updateSound(module, change); };
    // Unlike the callbacks, the folder is resolved once, when the context is built.
    context.soundDirectory = preferences.soundDirectory(module);
    context.productName = appDisplayName();
    context.translate = [&preferences](const QString& chinese, const QString& english) {
        // The language is checked at each call, so a switch takes effect at the picker's next
        // refresh.
        return preferences.isEnglish() ? english : chinese;
    };
    context.removeLocalMusic = [&preferences, module](const QString& id) { preferences.removeLocalMusic(id, module); };
    context.importMusic = backgroundImport(diagnostics);
    context.dialogs = &dialogs;
    return context;
}

}  // namespace quillon
