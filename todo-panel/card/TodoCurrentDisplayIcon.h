#pragma once
// The small monitor that marks the to-do shown in the menu bar, drawn in a 14 × 14 box:
// a screen outline, a line across its lower part, a stand and a foot. While the menu bar
// shows the app's own entry instead, the icon keeps its place but is not drawn and not
// announced.
#include <QColor>
#include <QWidget>

class QPainter;

namespace quillon {

class TodoCurrentDisplayIcon final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kSide = 14;

    explicit TodoCurrentDisplayIcon(QWidget* parent = nullptr);

    // Draws the icon with its box's top-left corner at `origin`.
    static void paint(QPainter& painter, const QPointF& origin, const QColor& color);

    // The icon is blue in the panel's scheme unless a colour is set.
    void setColor(const QColor& color);
    // The name assistive tools hear ("当前显示" in the interface language).
    void setName(const QString& name);
    // Hidden keeps the size but draws nothing and leaves the accessibility tree.
    void setConcealed(bool concealed);
    bool isConcealed() const { return concealed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    bool concealed_ = false;
    QString name_ = QStringLiteral("当前显示");
};

}  // namespace quillon
