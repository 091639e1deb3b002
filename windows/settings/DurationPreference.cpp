/*
 * Rebuilds a combo box from the stored value and sends each pick through one method. The activated
 * signal carries the entry's tag to choose, which either writes at once or opens a sheet that
 * writes when saved. Both ways lead back to refresh, so the display follows read_ and not the
 * click.
 */
#include "windows/settings/DurationPreference.h"

#include <algorithm>

#include "ui-kit/sheets/SheetLifetime.h"
#include "windows/settings/DurationCustomSheet.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

DurationPreference::DurationPreference(std::vector<qint64> presets, bool english, const QString& label,
                                       std::function<qint64()> read, std::function<void(qint64)> write,
                                       QWidget* parent)
    : QComboBox(parent),
      presets_(std::move(presets)),
      english_(english),
      label_(label),
      read_(std::move(read)),
      write_(std::move(write)) {
    setAccessibleName(label);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QComboBox::activated, this, [this](int index) { choose(itemData(index).toLongLong()); });
    // read_ is called here unchecked, so it must be set and able to answer before construction;
    // write_ is tested before use and may be empty.
    refresh();
}

void DurationPreference::refresh() {
    // Clearing and refilling change the current index, and listeners must not take that for a
    // choice.
    const QSignalBlocker block(this);
    const qint64 value = read_();
    clear();
    for (const qint64 preset : presets_) addItem(settingsText::minutes(preset, english_), preset);
    // With presets 15, 25 and 45, a stored 33 gets its own entry, so findData finds it below. The
    // tags then run 15, 25, 45, 33, 0, -1.
    if (std::find(presets_.begin(), presets_.end(), value) == presets_.end()) {
        addItem(settingsText::minutes(value, english_), value);
    }
    insertSeparator(count());
    addItem(settingsText::pick(english_, "Custom…", "自定义…"), kCustomTag);
    setCurrentIndex(findData(value));
}

std::vector<qint64> DurationPreference::tags() const {
    std::vector<qint64> list;
    for (int index = 0; index < count(); ++index) list.push_back(itemData(index).toLongLong());
    return list;
}

void DurationPreference::choose(qint64 tag) {
    if (tag == kCustomTag) {
        // The picker keeps showing the stored length while the sheet is open.
        refresh();
        // Picking the entry again keeps the open sheet; the QPointer turns null once that sheet is
        // deleted.
        if (sheet_) return;
        QPointer<DurationPreference> self(this);
        sheet_ = new DurationCustomSheet(read_(), english_, label_,
                                         [self](qint64 minutes) {
                                             if (self && self->write_) self->write_(minutes);
                                         },
                                         window());
        sheet_->setAttribute(Qt::WA_DeleteOnClose);
        // A page rebuilt or replaced under the sheet takes it away, writing nothing.
        SheetLifetime::closeWith(sheet_, this);
        connect(sheet_, &QDialog::finished, this, [self] {
            if (self) self->refresh();
        });
        sheet_->open();
        return;
    }
    // A separator's tag of 0 writes nothing, and the refresh puts the stored value back on show.
    if (tag > 0 && write_) write_(tag);
    refresh();
}

}  // namespace quillon
