#pragma once
// The picker's dialogs on the desktop: a QFileDialog and two QMessageBoxes, each
// window-modal on the picker's window (application-modal when that window is not
// shown), opened with open() and deleted when closed.
#include "ui-kit/music/MusicPickerDialogs.h"

namespace quillon {

class QtMusicPickerDialogs final : public MusicPickerDialogs {
public:
    static QtMusicPickerDialogs& shared();

    void chooseAudioFile(QWidget* anchor, const AudioFileRequest& request,
                         std::function<void(std::optional<QString> path)> chosen) override;
    void showAlert(QWidget* anchor, const MusicPickerAlert& alert, std::function<void()> closed) override;
    void confirmRemoval(QWidget* anchor, const MusicRemovalConfirmation& confirmation,
                        std::function<void(bool remove)> answered) override;
};

}  // namespace quillon
