#pragma once
// The heading of a display section: the title (14, medium) at the leading edge
// and an optional detail (12) at the trailing edge, in the secondary colour, 24
// points in from both sides, 26 points high.
#include <QWidget>
#include <optional>

namespace quillon {

class PanelDisplaySectionHeading : public QWidget {
    Q_OBJECT
public:
    PanelDisplaySectionHeading(const QString& title, std::optional<QString> detail, QWidget* parent = nullptr);

    QString title() const { return title_; }
    std::optional<QString> detail() const { return detail_; }
    void setDetail(std::optional<QString> detail);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    static QFont titleFont();
    static QFont detailFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::optional<QString> detail_;
};

}  // namespace quillon
