#pragma once
// One running stretch of focus time. A focus that was paused and resumed has
// one period per stretch.
#include "platform/foundation/Date.h"

namespace quillon {

struct PomodoroPeriod {
    Date start;
    Date end;

    // end − start, or 0 when the period runs backwards.
    double seconds() const {
        const double length = end.secondsSince(start);
        return length > 0 ? length : 0;
    }

    friend bool operator==(const PomodoroPeriod&, const PomodoroPeriod&) = default;
};

}  // namespace quillon
