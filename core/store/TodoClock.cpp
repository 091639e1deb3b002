/*
 * The new moment is stored before the signal, so slots reading now() see it.
 */
#include "core/store/TodoClock.h"

namespace quillon {

void TodoClock::setNow(Date now) {
    now_ = now;
    emit nowChanged(now_);
}

}  // namespace quillon
