#pragma once
// One group of a settings page: the header above (none when empty), the rows in a rounded
// box with a line between each two shown rows, and an optional footer sentence
// under the box (a section without a footer has no footer line at all).
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace quillon {

class SettingsSection final : public QWidget {
    Q_OBJECT

public:
    SettingsSection(const QString& header, const std::optional<QString>& footer, QWidget* parent = nullptr);

    // Adds a row (or any view) at the end of the box.
    void add(QWidget* row);
    QLabel* header() const { return header_; }
    // Null without a footer.
    QLabel* footer() const { return footer_; }
    QWidget* box() const { return box_; }
    // A footer made by the caller (a sentence with an image, say), in place of the text one.
    void setFooterWidget(QWidget* footer);

private:
    QLabel* header_;
    QLabel* footer_ = nullptr;
    QWidget* box_;
    QVBoxLayout* rows_;
};

}  // namespace quillon
