/*
 * Builds a fixed-width modal dialog around one text field and lets parseDurationMinutes decide
 * what may be saved. Each edit reads the text again to colour the caption and to enable Save, and
 * commit reads it once more before handing the minutes over. Cancel goes straight to reject and so
 * never reaches onSave_.
 */
#include "windows/settings/DurationCustomSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui-kit/settings/SettingsStyle.h"
#include "windows/settings/DurationMinutes.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

// The widgets start without a parent; placing them in the layouts makes them children of the
// dialog, which then deletes them.
DurationCustomSheet::DurationCustomSheet(qint64 current, bool english, const QString& label,
                                         std::function<void(qint64)> onSave, QWidget* parent)
    : QDialog(parent),
      field_(new QLineEdit(QString::number(current))),
      caption_(new QLabel(pick(english, "Enter a whole number from 1 to 480.", "请输入 1–480 分钟的整数。"))),
      cancel_(new QPushButton(pick(english, "Cancel", "取消"))),
      save_(new QPushButton(pick(english, "Save", "保存"))),
      onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("duration-custom-sheet"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(pick(english, "Custom duration", "自定义时长"));
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto* title = new QLabel(pick(english, "Custom duration", "自定义时长"));
    title->setFont(settingsStyle::font(13, QFont::DemiBold));
    layout->addWidget(title);
    auto* entry = new QHBoxLayout;
    field_->setFixedWidth(110);
    field_->setPlaceholderText(QStringLiteral("1–480"));
    field_->setAccessibleName(label);
    entry->addWidget(field_);
    entry->addWidget(new QLabel(pick(english, "min", "分钟")));
    entry->addStretch(1);
    layout->addLayout(entry);
    caption_->setFont(settingsStyle::font(11));
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_->setAutoDefault(false);
    save_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    layout->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &DurationCustomSheet::commit);
    // Return reaches Save as the default button (disabled while the text does not read).
    connect(field_, &QLineEdit::textChanged, this, &DurationCustomSheet::textChanged);
    // The field was filled before the signal was connected, so this first check is made by hand.
    // Without it a stored 500 would open with Save enabled and no red caption.
    textChanged();
    field_->selectAll();
    field_->setFocus();
}

void DurationCustomSheet::commit() {
    const std::optional<qint64> minutes = parseDurationMinutes(field_->text());
    // Parsed again because commit is public and can be called while Save is disabled.
    if (!minutes || committed_) return;
    // Set before the callback runs, so a second commit made from inside it, or while the sheet
    // closes, cannot write twice.
    committed_ = true;
    if (onSave_) onSave_(*minutes);
    accept();
}

void DurationCustomSheet::textChanged() {
    const bool valid = parseDurationMinutes(field_->text()).has_value();
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, valid ? settingsStyle::secondary() : settingsStyle::red());
    caption_->setPalette(palette);
    save_->setEnabled(valid);
}

}  // namespace quillon
