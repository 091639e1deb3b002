#include "ui-kit/text/EditorSaveClickPreparation.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "ui-kit/text/CompositionEditorSession.h"

namespace quillon {

EditorSaveClickPreparation::EditorSaveClickPreparation(QWidget* button, CandidateSaveSession* session)
    : QObject(button), button_(button), session_(session) {
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(this);
}

EditorSaveClickPreparation::~EditorSaveClickPreparation() {
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool EditorSaveClickPreparation::eventFilter(QObject* watched, QEvent* event) {
    // Only the press as it reaches the window: the same press is delivered again to every
    // widget on its way, and the window sees it before the button does.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWindowType()) return false;
    if (!enabled_ || !button_ || !session_ || !button_->isVisible()) return false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    if (static_cast<QWindow*>(watched) != button_->window()->windowHandle()) return false;
    const QPoint local = button_->mapFromGlobal(press->globalPosition()).toPoint();
    if (button_->rect().contains(local)) session_->confirmCandidateBeforeClick();
    return false;
}

}  // namespace quillon
