#pragma once
// The small window-modal sheet of a duration field's "Custom…" entry: a title, a
// field for whole minutes (1–480) with its unit, a caption that turns red while the
// text does not read, and Cancel (Escape) and Save (Return, disabled while the text
// does not read). Save hands the minutes to `onSave` and closes; Cancel and every
// other way of closing write nothing.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {

class DurationCustomSheet final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 290;

    DurationCustomSheet(qint64 current, bool english, const QString& label, std::function<void(qint64)> onSave,
                        QWidget* parent);

    QLineEdit* field() const { return field_; }
    QLabel* caption() const { return caption_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Saves when the text reads; otherwise nothing happens and the sheet stays open.
    void commit();

private:
    void textChanged();

    QLineEdit* field_;
    QLabel* caption_;
    QPushButton* cancel_;
    QPushButton* save_;
    std::function<void(qint64)> onSave_;
    bool committed_ = false;
};

}  // namespace quillon
