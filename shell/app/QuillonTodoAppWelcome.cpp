// The first-run welcome as the delegate sees it: queued at launch while it is due
// (not on a login start), and shown again from the menu, the settings or reopening.
#include "shell/app/QuillonTodoApp.h"
#include "shell/app/WelcomeFlow.h"

namespace quillon {

void QuillonTodoApp::showWelcome() {
    if (welcome_) welcome_->show();
}

void QuillonTodoApp::decideWelcome() {
    if (!welcome_ || !welcome_->isPending()) return;
    if (services_.arguments.mid(1).contains(kLoginStartArgument)) return;
    QPointer<QuillonTodoApp> self(this);
    // After the first preferences value has built the status items "Try It" needs.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->welcome_ && self->welcome_->isPending()) self->showWelcome();
        },
        Qt::QueuedConnection);
}

}  // namespace quillon
