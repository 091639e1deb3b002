#pragma once
// Reduced motion as a test wants it: set() plays the desktop changing the setting.
#include "platform/motion/ReducedMotion.h"

namespace quillon {

class FakeReducedMotion final : public ReducedMotion {
    Q_OBJECT

public:
    explicit FakeReducedMotion(bool reduced = false, QObject* parent = nullptr) : ReducedMotion(parent) {
        setReduced(reduced);
    }
    void set(bool reduced) { setReduced(reduced); }
};

}  // namespace quillon
