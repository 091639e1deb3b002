#pragma once
// Where the motto store reads its state once at start and writes it after every
// change. The app uses MottoRepository; tests may substitute their own.
#include <optional>

#include "mottos/model/MottoSnapshot.h"

namespace quillon {

class MottoPersistence {
public:
    virtual ~MottoPersistence() = default;
    // The stored state, or nullopt when nothing is stored yet. Throws on any other failure.
    virtual std::optional<MottoSnapshot> load() const = 0;
    // Validates and writes the state; throws on failure and then keeps what was stored.
    virtual void save(const MottoSnapshot& snapshot) const = 0;
};

}  // namespace quillon
