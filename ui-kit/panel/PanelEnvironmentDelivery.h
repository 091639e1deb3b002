#pragma once
// Hands a panel's new environment to a widget and everything inside it. A widget may
// answer the change by deleting or rebuilding parts of the panel (a list remakes its
// rows in the new look): the walk holds each part weakly and passes over the ones that
// are gone or no longer inside, so that no part is reached after it was deleted. Parts
// made while the change is handed out are made in the new environment already and are
// not sent it again. Main thread only.
class QWidget;

namespace quillon {

void deliverPanelEnvironmentChange(QWidget& root);

}  // namespace quillon
