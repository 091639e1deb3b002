#pragma once
// The "What does Quick Clean do?" link of the System Status page and the popover
// it opens under itself: a heading and three short items on what is removed, what
// stays and that work in progress is left alone.
#include <QPushButton>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

class QFrame;

namespace quillon {

// The help items (title, text) in order.
std::vector<std::pair<QString, QString>> quickCleanHelpItems(bool english);

class SystemStatusHelpButton final : public QPushButton {
    Q_OBJECT

public:
    explicit SystemStatusHelpButton(bool english, QWidget* parent = nullptr);
    // The open popover, if any.
    QFrame* popover() const { return popover_; }
    void present();

private:
    bool english_;
    QPointer<QFrame> popover_;
};

}  // namespace quillon
