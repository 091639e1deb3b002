#pragma once
// The picker's borderless preview button: a play circle, or a stop circle while a
// preview plays, at 17 points in the secondary colour (dimmed when disabled).
#include <QAbstractButton>

namespace quillon {

class MusicPreviewButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit MusicPreviewButton(QWidget* parent = nullptr);

    bool showsStop() const { return showsStop_; }
    void setShowsStop(bool stop);
    // "stop.circle" or "play.circle".
    QString symbolName() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsStop_ = false;
};

}  // namespace quillon
