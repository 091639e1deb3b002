#include "platform/input/InputMethod.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace quillon {

void QtInputMethod::commit() {
    // Commit rather than a synthetic key: a Space key makes some engines pick another
    // candidate or insert a blank instead of committing what is shown.
    if (auto* method = QGuiApplication::inputMethod()) method->commit();
}

QtInputMethod& QtInputMethod::shared() {
    static QtInputMethod instance;
    return instance;
}

}  // namespace quillon
