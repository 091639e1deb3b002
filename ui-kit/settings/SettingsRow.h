#pragma once
// The standard row of a settings page: on the leading side the title (13 px) and,
// when given, a detail under it (11 px, secondary, wrapping onto as many lines as
// it needs); the control on the trailing side. For assistive technology the row is
// named by its title. The row owns its control.
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace quillon {

class SettingsRow final : public QWidget {
    Q_OBJECT

public:
    SettingsRow(const QString& title, const std::optional<QString>& detail, QWidget* control, QWidget* parent = nullptr);

    QString title() const;
    // Absent: no second line.
    std::optional<QString> detail() const;
    void setDetail(const std::optional<QString>& detail);
    QWidget* control() const { return control_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* detailLabel() const { return detail_; }

private:
    QLabel* title_;
    QLabel* detail_;
    QWidget* control_;
};

}  // namespace quillon
