#include "platform/motion/ReducedMotion.h"

#include <QCoreApplication>

#include "platform/motion/DesktopReducedMotion.h"

namespace quillon {

void ReducedMotion::setReduced(bool reduced) {
    if (reduced == reduced_) return;
    reduced_ = reduced;
    emit reducedChanged(reduced);
}

ReducedMotion& ReducedMotion::system() {
    // Parented to the application so that it goes with it; never deleted before.
    static ReducedMotion* shared = new DesktopReducedMotion(QCoreApplication::instance());
    return *shared;
}

}  // namespace quillon
