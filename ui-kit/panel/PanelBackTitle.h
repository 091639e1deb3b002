#pragma once
// The back button that titles a secondary page of a panel: a "chevron.left" of
// 18 points in a 30 by 32 frame, then the title (15, medium), all in ink and all
// clickable. It reaches 6 points into the leading margin: owners place it at
// their leading margin plus `leadingPadding`.
#include <QAbstractButton>

namespace quillon {

class PanelBackTitle : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double leadingPadding = -6;
    static constexpr int chevronWidth = 30;
    static constexpr int rowHeight = 32;

    PanelBackTitle(const QString& title, const QString& backLabel, QWidget* parent = nullptr);

    QString title() const { return text(); }
    QString backLabel() const { return toolTip(); }
    static QFont titleFont();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
