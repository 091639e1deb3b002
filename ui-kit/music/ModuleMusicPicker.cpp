/*
 * Runs the alert sound row around settings that it reads afresh through the context. User input
 * enters at choose() and togglePreview(), which change the settings, drive the player or open a
 * dialog; refresh() then shows the resulting state. Answers from dialogs and imports arrive later
 * and continue in importerClosed(), importFinished() and removalAnswered(). importing_ and
 * confirmingRemoval_ lock the row meanwhile, and each must be cleared before the final refresh(),
 * or the controls stay disabled.
 */
#include "ui-kit/music/ModuleMusicPicker.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "preferences/FailureDescription.h"
#include "preferences/PreferencesStore.h"
#include "ui-kit/music/MusicPickerDialogs.h"
#include "ui-kit/music/MusicPreviewButton.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

namespace {

const QStringList audioPatterns{QStringLiteral("*.mp3"), QStringLiteral("*.m4a"), QStringLiteral("*.wav"),
                                QStringLiteral("*.aif"), QStringLiteral("*.aiff")};

// The name of a sound's copy inside the sound folder: id "abc" with extension "mp3" gives
// "abc.mp3". importFinished() both looks it up in the folder listing and deletes by it, so it must
// match the name the import writes.
QString storedFileName(const LocalReminderMusic& music) { return music.id + QLatin1Char('.') + music.fileExtension; }

}  // namespace

ModuleMusicPicker::ModuleMusicPicker(ModuleMusicPickerContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), menu_(new QComboBox), preview_(new MusicPreviewButton) {
    // Both pointers are used later without a null check, and so are the context's callbacks.
    Q_ASSERT(context_.sound && context_.dialogs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    menu_->setObjectName(QStringLiteral("alert-music-menu"));
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu_->setMaximumWidth(maximumMenuWidth);
    preview_->setObjectName(QStringLiteral("alert-music-preview"));
    // The menu and the button are created without a parent; adding them to this layout makes the
    // picker their owner.
    row->addWidget(menu_, 0, Qt::AlignVCenter);
    row->addWidget(preview_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // `activated` comes from the user only, never from the rebuilding below.
    connect(menu_, &QComboBox::activated, this, [this](int index) {
        choose(menu_->itemData(index).toString());
        // "add" and "remove" never stay selected; a refused change shows the saved choice.
        refresh();
    });
    connect(preview_, &QAbstractButton::clicked, this, &ModuleMusicPicker::togglePreview);
    // togglePreview() does not refresh by itself: this signal switches the button between preview
    // and stop.
    connect(context_.sound, &ModuleSoundPlayer::sourceChanged, this, &ModuleMusicPicker::refresh);
    refresh();
}

ModuleMusicPicker* ModuleMusicPicker::forModule(PreferencesStore& preferences, SoundSettingsModule module,
                                                ModuleSoundPlayer& sound, DiagnosticLog& diagnostics,
                                                MusicPickerDialogs& dialogs, QWidget* parent) {
    auto* picker =
        new ModuleMusicPicker(ModuleMusicPickerContext::forModule(preferences, module, sound, diagnostics, dialogs), parent);
    // The picker is the receiver, so the connection ends when the picker is destroyed.
    connect(&preferences, &PreferencesStore::valueChanged, picker, &ModuleMusicPicker::refresh);
    return picker;
}

QString ModuleMusicPicker::translated(const BilingualText& text) const {
    return context_.translate(text.chinese, text.english);
}

bool ModuleMusicPicker::previewing() const {
    const auto& source = context_.sound->source();
    return source && source->kind == SoundSource::Kind::preview;
}

QStringList ModuleMusicPicker::menuTags() const {
    QStringList tags;
    for (int index = 0; index < menu_->count(); ++index) tags << menu_->itemData(index).toString();
    return tags;
}

void ModuleMusicPicker::refresh() {
    const SoundConfiguration configuration = context_.configuration();
    rebuildMenu(configuration);
    menu_->setToolTip(MusicPickerMenu::tooltip(configuration, context_.translate));
    menu_->setAccessibleName(translated(musicPickerText::menuLabel()));

    const bool stop = previewing();
    preview_->setShowsStop(stop);
    const QString previewText = translated(stop ? musicPickerText::stopPreview() : musicPickerText::preview());
    preview_->setToolTip(previewText);
    preview_->setAccessibleName(previewText);

    const bool enabled = configuration.enabled && !importing_ && !confirmingRemoval_;
    menu_->setEnabled(enabled);
    preview_->setEnabled(enabled);
}

void ModuleMusicPicker::rebuildMenu(const SoundConfiguration& configuration) {
    // Clearing and refilling the menu changes its current index; the blocker keeps those changes
    // from reaching listeners as signals.
    const QSignalBlocker blocker(menu_);
    auto entries = MusicPickerMenu::entries(configuration, context_.translate);
    // Rebuilt only when the entries change, so an open menu is not pulled from under the pointer.
    if (entries != entries_) {
        entries_ = std::move(entries);
        menu_->clear();
        for (const MusicPickerEntry& entry : entries_) {
            if (entry.kind == MusicPickerEntry::Kind::divider) {
                menu_->insertSeparator(menu_->count());
            } else {
                menu_->addItem(entry.title, entry.tag);
            }
        }
    }
    // Done even when the entries are unchanged, because this is what moves the selection off "add"
    // or "remove" again. A tag that is not in the menu gives index -1, which shows no selection.
    menu_->setCurrentIndex(menu_->findData(MusicPickerMenu::selectionTag(configuration)));
}

void ModuleMusicPicker::choose(const QString& tag) {
    if (tag == musicPickerTag::add) {
        if (previewing()) context_.sound->stop();
        showingImporter_ = true;
        refresh();
        // The dialog may answer after the picker has been deleted; the guarded pointer then turns
        // the answer into a no-op.
        QPointer<ModuleMusicPicker> self(this);
        context_.dialogs->chooseAudioFile(this, {translated(musicPickerText::audioFilesFilter()), audioPatterns},
                                          [self](std::optional<QString> path) {
                                              if (self) self->importerClosed(path);
                                          });
        return;
    }
    if (tag == musicPickerTag::remove) {
        // The sound to remove comes from the settings, since the menu's own current entry is now
        // the "remove" command. With no imported sound selected, nothing is locked or asked.
        const auto selected = MusicPickerMenu::selectedLocalMusic(context_.configuration());
        if (!selected) return;
        // Set before the deferred question, so the row is already locked while the timer is
        // pending. The music is copied into the timer's handler, so the question concerns the
        // sound selected now.
        confirmingRemoval_ = true;
        refresh();
        // On the next turn, once the menu has closed.
        QTimer::singleShot(0, this, [this, music = *selected] { confirmRemoval(music); });
        return;
    }
    // The result is not needed: a refused change leaves the settings, and the menu, as they were.
    if (const auto change = MusicPickerMenu::changeFor(tag)) context_.update(*change);
}

void ModuleMusicPicker::togglePreview() {
    if (previewing()) {
        context_.sound->stop();
    } else {
        context_.sound->play(context_.configuration(), SoundSource::preview());
    }
}

void ModuleMusicPicker::importerClosed(const std::optional<QString>& path) {
    showingImporter_ = false;
    if (!path) {
        refresh();
        return;
    }
    startImport(*path);
}

QSet<QString> ModuleMusicPicker::storedNames() const {
    // Hidden and system files are listed too, so that an existing copy is not mistaken for a new
    // one. A folder that does not exist yet gives an empty set.
    const QStringList names = QDir(context_.soundDirectory).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return QSet<QString>(names.begin(), names.end());
}

void ModuleMusicPicker::startImport(const QString& path) {
    importing_ = true;
    refresh();
    // What the folder held before, to tell a copy this import makes from one already there.
    const QSet<QString> storedBefore = storedNames();
    // Capturing plain `this` relies on the import contract: the picker is passed as the context
    // object, and nothing is called once that is gone.
    context_.importMusic(path, context_.soundDirectory, this, [this, storedBefore](const LocalMusicImportResult& result) {
        importFinished(result, storedBefore);
    });
}

void ModuleMusicPicker::importFinished(const LocalMusicImportResult& result, const QSet<QString>& storedBefore) {
    if (result.music) {
        const LocalReminderMusic& music = *result.music;
        // Must be read before the update below, which may itself add the sound to the list. For
        // example, if "abc.mp3" was in the folder before the import, createdByThisImport is false
        // and a refused save leaves the file in place.
        const bool wasListed = MusicPickerMenu::lists(context_.configuration(), music.id);
        const bool createdByThisImport = !storedBefore.contains(storedFileName(music));
        const bool saved = context_.update(MusicPickerMenu::adopt(music));
        // Only a copy nobody refers to goes: an unreadable preferences file may still name
        // a copy that was already in the folder.
        if (!saved && !wasListed && createdByThisImport) {
            QFile::remove(context_.soundDirectory + QLatin1Char('/') + storedFileName(music));
        }
    } else {
        importError_ = context_.translate(result.errorText(), musicPickerText::importFailedEnglish());
    }
    // Unlock and redraw first, so the row behind the alert already shows the saved choice.
    importing_ = false;
    refresh();
    if (importError_) presentError();
}

void ModuleMusicPicker::confirmRemoval(const LocalReminderMusic& music) {
    // The product name differs by language, so the text is built once with each name and only the
    // matching half of each result is kept.
    const BilingualText text = {
        musicPickerText::confirmationText(music.filename, context_.productName.chinese).chinese,
        musicPickerText::confirmationText(music.filename, context_.productName.english).english};
    const MusicRemovalConfirmation confirmation{translated(musicPickerText::confirmationTitle()), translated(text),
                                                translated(musicPickerText::removeButton()),
                                                translated(musicPickerText::cancelButton())};
    QPointer<ModuleMusicPicker> self(this);
    context_.dialogs->confirmRemoval(this, confirmation, [self, music](bool remove) {
        if (self) self->removalAnswered(music, remove);
    });
}

void ModuleMusicPicker::removalAnswered(const LocalReminderMusic& music, bool remove) {
    confirmingRemoval_ = false;
    if (remove) {
        // The selection is compared afresh, as it may have changed while the question was open.
        // Playback stops before the copy is deleted.
        if (context_.configuration().selectedLocalMusicID == music.id) context_.sound->stop();
        try {
            context_.removeLocalMusic(music.id);
        } catch (...) {
            importError_ = context_.translate(failureDescription(std::current_exception()),
                                              musicPickerText::removalFailedEnglish());
        }
    }
    refresh();
    if (importError_) presentError();
}

// Requires importError_ to be set. It holds removal failures as well as import failures, and is
// reset only when the alert closes.
void ModuleMusicPicker::presentError() {
    const MusicPickerAlert alert{translated(musicPickerText::errorTitle()), *importError_,
                                 translated(musicPickerText::errorButton())};
    QPointer<ModuleMusicPicker> self(this);
    context_.dialogs->showAlert(this, alert, [self] {
        if (self) self->importError_.reset();
    });
}

bool ModuleMusicPicker::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
    return QWidget::event(event);
}

}  // namespace quillon
