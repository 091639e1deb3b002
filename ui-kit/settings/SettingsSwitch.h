#pragma once
// The on/off switch of a settings row, at the small size: a capsule that is the
// accent colour when on and grey when off, with a white knob. It shows no text of
// its own; its label is its accessible name. A click asks for the other state
// through `clicked(bool)`; the owner decides what it then shows (`setChecked`).
#include <QAbstractButton>

namespace quillon {

class SettingsSwitch final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 30;
    static constexpr int kHeight = 17;

    explicit SettingsSwitch(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The owner sets the state from what its store publishes, not the click.
    void nextCheckState() override {}
};

}  // namespace quillon
