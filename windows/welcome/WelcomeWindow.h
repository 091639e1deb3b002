#pragma once
// The welcome window: an ordinary decorated window (it takes a task-bar entry while
// shown) hosting the welcome view, 780 points wide and as tall as its content, not
// resizable by the user. Escape, with any modifiers, is its one "dismiss" action;
// the close button asks `shouldClose` first and tells `willClose` once it goes.
// Closing only hides it: it is made once and reused. Quitting the application
// closes every window too; that close is accepted without asking or telling, so a
// quit neither decides the welcome nor waits for it.
#include <QWidget>
#include <functional>

namespace quillon {

class WelcomeWindow final : public QWidget {
    Q_OBJECT

public:
    explicit WelcomeWindow(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

    std::function<void()> dismissWelcome = [] {};
    // The close button: answers whether the window may close.
    std::function<bool()> shouldClose = [] { return true; };
    std::function<void()> willClose = [] {};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* content_;
    bool quitting_ = false;
};

}  // namespace quillon
