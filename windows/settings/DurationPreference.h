#pragma once
// The control of a default length in whole minutes: a pop-up of the presets, an
// extra entry for a stored value that is not a preset, a separator, and
// "Custom…", which opens DurationCustomSheet seeded with the stored value. It
// always shows what `read` gives; only a chosen preset or a saved sheet writes.
#include <QComboBox>
#include <QPointer>
#include <functional>
#include <vector>

#include "windows/settings/DurationCustomSheet.h"

namespace quillon {


class DurationPreference final : public QComboBox {
    Q_OBJECT

public:
    // The tag of the "Custom…" entry.
    static constexpr qint64 kCustomTag = -1;

    DurationPreference(std::vector<qint64> presets, bool english, const QString& label, std::function<qint64()> read,
                       std::function<void(qint64)> write, QWidget* parent = nullptr);

    // Rebuilds the entries from the stored value.
    void refresh();
    // The tag of each entry in order (separators are 0).
    std::vector<qint64> tags() const;
    // Chooses the entry tagged `tag` as a user would.
    void choose(qint64 tag);
    // The open sheet, if any.
    DurationCustomSheet* sheet() const { return sheet_; }

private:
    std::vector<qint64> presets_;
    bool english_;
    QString label_;
    std::function<qint64()> read_;
    std::function<void(qint64)> write_;
    QPointer<DurationCustomSheet> sheet_;
};

}  // namespace quillon
