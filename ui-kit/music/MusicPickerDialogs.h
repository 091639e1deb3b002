#pragma once
// The dialogs the alert music picker opens: the file chooser for a new sound, the
// error alert and the removal confirmation. All of them are window-modal and
// answer through a callback later, never by blocking; tests answer them through a
// fake. `anchor` is the picker: the dialogs attach to its window.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace quillon {

struct AudioFileRequest {
    QString filterName;         // the filter's name in the interface language
    QStringList namePatterns;   // "*.mp3", ...
};

struct MusicPickerAlert {
    QString title;
    QString message;
    QString button;
};

struct MusicRemovalConfirmation {
    QString title;
    QString text;
    QString removeButton;  // destructive, no key of its own
    QString cancelButton;  // Return and Escape choose it
};

class MusicPickerDialogs {
public:
    virtual ~MusicPickerDialogs() = default;

    // Lets the user choose one existing audio file; `chosen` gets its path, or nullopt
    // when the user cancelled.
    virtual void chooseAudioFile(QWidget* anchor, const AudioFileRequest& request,
                                 std::function<void(std::optional<QString> path)> chosen) = 0;
    // Shows the alert; `closed` runs however it is dismissed.
    virtual void showAlert(QWidget* anchor, const MusicPickerAlert& alert, std::function<void()> closed) = 0;
    // Asks before removing; `answered` gets true only for the remove button.
    virtual void confirmRemoval(QWidget* anchor, const MusicRemovalConfirmation& confirmation,
                                std::function<void(bool remove)> answered) = 0;
};

}  // namespace quillon
