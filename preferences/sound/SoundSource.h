#pragma once
// Why a sound player is playing: an alert, named by its occasion
// ("todo_reminder", "focus", "rest"), or a preview asked for in the settings.
#include <QString>

namespace quillon {

struct SoundSource {
    enum class Kind { alert, preview };

    Kind kind = Kind::preview;
    QString occasion;  // alerts only

    static SoundSource alert(QString occasion) { return SoundSource{Kind::alert, std::move(occasion)}; }
    static SoundSource preview() { return SoundSource{Kind::preview, {}}; }

    bool isAlert() const { return kind == Kind::alert; }

    friend bool operator==(const SoundSource&, const SoundSource&) = default;
};

inline const QString kTodoReminderOccasion = QStringLiteral("todo_reminder");

}  // namespace quillon
