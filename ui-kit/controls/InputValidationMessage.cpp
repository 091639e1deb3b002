/*
 * A plain-text label that takes its red from the panel environment and looks it up again when that
 * environment or its parent changes.
 */
#include "ui-kit/controls/InputValidationMessage.h"

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Units.h"

namespace quillon {

InputValidationMessage::InputValidationMessage(const QString& message, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(fontOfPixelSize(11));
    setText(message);
    refreshColor();
}

void InputValidationMessage::refreshColor() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, PanelEnvironment::of(this).colors().red);
    // Setting the palette sends a PaletteChange, which event() does not react to, so this cannot
    // loop.
    setPalette(p);
}

bool InputValidationMessage::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange) refreshColor();
    return QLabel::event(event);
}

}  // namespace quillon
