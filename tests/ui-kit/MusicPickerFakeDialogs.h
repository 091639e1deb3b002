#pragma once
// The picker's dialogs as a test answers them: every request is recorded with its
// answer callback, and the test answers when it chooses.
#include <functional>
#include <optional>
#include <vector>

#include "ui-kit/music/MusicPickerDialogs.h"

namespace quillon::test {

class MusicPickerFakeDialogs final : public MusicPickerDialogs {
public:
    struct FileRequest {
        AudioFileRequest request;
        std::function<void(std::optional<QString>)> chosen;
    };
    struct AlertRequest {
        MusicPickerAlert alert;
        std::function<void()> closed;
    };
    struct ConfirmationRequest {
        MusicRemovalConfirmation confirmation;
        std::function<void(bool)> answered;
    };

    void chooseAudioFile(QWidget*, const AudioFileRequest& request,
                         std::function<void(std::optional<QString>)> chosen) override {
        files.push_back({request, std::move(chosen)});
    }
    void showAlert(QWidget*, const MusicPickerAlert& alert, std::function<void()> closed) override {
        alerts.push_back({alert, std::move(closed)});
    }
    void confirmRemoval(QWidget*, const MusicRemovalConfirmation& confirmation,
                        std::function<void(bool)> answered) override {
        confirmations.push_back({confirmation, std::move(answered)});
    }

    // Answers the latest request of its kind.
    void choose(std::optional<QString> path) { files.back().chosen(std::move(path)); }
    void closeAlert() { alerts.back().closed(); }
    void answer(bool remove) { confirmations.back().answered(remove); }

    std::vector<FileRequest> files;
    std::vector<AlertRequest> alerts;
    std::vector<ConfirmationRequest> confirmations;
};

}  // namespace quillon::test
