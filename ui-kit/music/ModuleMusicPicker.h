#pragma once
// The settings row with which the user chooses a module's alert sound: a menu of
// the three built-in sounds and the imported ones, with commands to add a local
// file and to remove the selected imported sound, and a button that previews the
// current choice. The menu always shows what the settings hold: a refused change
// leaves it as it was (the store shows its own error).
//
// An import copies the chosen file off the main thread and then selects it; when
// the settings refuse it, a copy that this import put into the sound folder is
// deleted again, and any copy that was already there is left alone. Removal asks
// first; Return cancels. Failures show in an alert.
//
// Main thread only. The row is disabled while the module's sound is off, while an
// import runs and while a removal waits for its answer.
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui-kit/music/ModuleMusicPickerContext.h"
#include "ui-kit/music/MusicPickerMenu.h"

class QComboBox;

namespace quillon {

class MusicPreviewButton;

class ModuleMusicPicker final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumMenuWidth = 260;
    static constexpr int spacing = 10;

    explicit ModuleMusicPicker(ModuleMusicPickerContext context, QWidget* parent = nullptr);

    // A picker wired to the preferences store for `module`; it redraws whenever the
    // store publishes.
    static ModuleMusicPicker* forModule(PreferencesStore& preferences, SoundSettingsModule module,
                                        ModuleSoundPlayer& sound, DiagnosticLog& diagnostics,
                                        MusicPickerDialogs& dialogs, QWidget* parent = nullptr);

    // Redraws from the settings and the player; call after the settings changed.
    void refresh();

    // What choosing the menu entry tagged `tag` does.
    void choose(const QString& tag);
    // The preview button: stops a preview, else previews the current settings.
    void togglePreview();

    QComboBox* menu() const { return menu_; }
    MusicPreviewButton* previewButton() const { return preview_; }
    // The menu's entry tags in order; dividers are empty.
    QStringList menuTags() const;

    bool isShowingImporter() const { return showingImporter_; }
    bool isImporting() const { return importing_; }
    bool isConfirmingRemoval() const { return confirmingRemoval_; }
    const std::optional<QString>& importError() const { return importError_; }

protected:
    bool event(QEvent* event) override;

private:
    QString translated(const BilingualText& text) const;
    bool previewing() const;
    void rebuildMenu(const SoundConfiguration& configuration);
    void importerClosed(const std::optional<QString>& path);
    void startImport(const QString& path);
    void importFinished(const LocalMusicImportResult& result, const QSet<QString>& storedBefore);
    void confirmRemoval(const LocalReminderMusic& music);
    void removalAnswered(const LocalReminderMusic& music, bool remove);
    void presentError();
    QSet<QString> storedNames() const;

    ModuleMusicPickerContext context_;
    QComboBox* menu_;
    MusicPreviewButton* preview_;
    std::vector<MusicPickerEntry> entries_;
    bool showingImporter_ = false;
    bool importing_ = false;
    bool confirmingRemoval_ = false;
    std::optional<QString> importError_;
};

}  // namespace quillon
