#pragma once
// A strip item as assistive technology sees it: a button over the item's slot in
// the strip's window, named with the item's accessibility label (its tooltip while
// it has none), described by its help text, and pressed through accessibility as a
// primary click. It draws nothing and takes no pointer input: the strip paints the
// items and keeps clicks, hover and Ctrl-drag.
#include <QAbstractButton>
#include <QPointer>

namespace quillon {
class StatusButton;
}

namespace quillon::strip {

class StripItemAccess final : public QAbstractButton {
    Q_OBJECT

public:
    StripItemAccess(StatusButton& button, QWidget* strip);

    // Takes the item's texts again.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<StatusButton> button_;
};

}  // namespace quillon::strip
