#pragma once
// A value that has no JSON form (a non-finite number). Thrown by the encoders
// before anything is written, so the file or row keeps its previous content.
#include <stdexcept>
#include <string>

namespace quillon {

class EncodingError : public std::runtime_error {
public:
    explicit EncodingError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace quillon
