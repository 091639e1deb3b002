#pragma once
// The countdown length being chosen on a to-do's countdown set-up page: a preset
// (15, 25, 45, 60 minutes) or a custom value typed into the chooser's field. The
// one input rule of the page lives here: whole minutes from 1 to 480, ASCII
// digits only. Choosing never starts a timer; only the page's start button does.
#include <QString>
#include <array>
#include <optional>

namespace quillon {

struct TodoCountdownSelection {
    static constexpr std::array<int, 4> presets{15, 25, 45, 60};
    static constexpr int kMinimumMinutes = 1;
    static constexpr int kMaximumMinutes = 480;
    // The custom field keeps at most this many characters.
    static constexpr int kDraftCharacterLimit = 8;

    int minutes = 25;                  // the chosen length
    std::optional<int> customMinutes;  // the last confirmed custom value
    bool customSelected = false;       // the custom value, not a preset, is the choice
    std::optional<QString> draft;      // the custom field's text while it is edited

    static bool isPreset(int minutes);
    // The selection a page opens with for a preferred length: the preset when it is
    // one, else that length as the selected custom value.
    static TodoCountdownSelection seeded(int minutes);

    // Whole minutes in 1…480 from `text` (blanks around it allowed, leading zeros
    // allowed); none for anything else.
    static std::optional<int> parse(const QString& text);

    // The value being edited when it is valid, else the chosen minutes.
    int currentValue() const;
    // The large preview: the current value as "%02d:00" (120 gives "120:00").
    QString preview() const;
    // Whether "开始" may start: the draft when one exists, else the chosen minutes, is valid.
    bool startEnabled() const;

    // The field's text: the draft, or empty while none is edited.
    QString draftText() const { return draft.value_or(QString()); }
    // A write from the field; kept to its first 8 characters, ignored while no draft exists.
    void writeDraft(const QString& text);
    // A preset chip: takes a preset and drops the draft; any other value changes nothing.
    void select(int preset);
    // The custom chip: edits the last custom value (or an empty field).
    void begin();
    // Return in the field: an acceptable draft becomes the custom choice. False (and
    // nothing changes) when start would not be enabled, so the field keeps the focus.
    bool commit();
    // Esc in the field: the draft goes, the choice stays.
    void cancel() { draft.reset(); }

    // The range hint under the chooser while a draft exists.
    struct Hint {
        QString key;  // "请输入 1–480 分钟的整数" or "1–480 分钟"
        bool isError = false;
    };
    std::optional<Hint> hint() const;

    friend bool operator==(const TodoCountdownSelection&, const TodoCountdownSelection&) = default;
};

}  // namespace quillon
