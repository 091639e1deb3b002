/*
 * Turns two triggers, the controller's `changed` signal and this widget's own show event, into one
 * queued attempt that looks up the enclosing window and offers it to the controller. Attempts are
 * not merged, so a burst of changes offers the window several times.
 */
#include "diagnostics/DiagnosticsSupportView.h"

#include "diagnostics/DiagnosticsController.h"

namespace quillon {

DiagnosticsSupportView::DiagnosticsSupportView(DiagnosticsController& controller, std::function<bool()> english,
                                               QWidget* parent)
    : QWidget(parent), controller_(&controller), english_(std::move(english)) {
    setObjectName(QStringLiteral("diagnostics-support"));
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    connect(&controller, &DiagnosticsController::changed, this, &DiagnosticsSupportView::scheduleAttempt);
    // A child added to a parent already on screen stays hidden until shown, and would then get no
    // show event.
    if (parent) show();
}

void DiagnosticsSupportView::scheduleAttempt() {
    QPointer<DiagnosticsSupportView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self || !self->controller_) return;
            QWidget* window = self->window();
            // A widget without a parent is its own window(), which is no place for a sheet.
            if (!window || window == self.data() || !window->isVisible()) return;
            self->controller_->presentPendingSheet(window, self->english_ && self->english_());
        },
        Qt::QueuedConnection);
}

void DiagnosticsSupportView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleAttempt();
}

}  // namespace quillon
