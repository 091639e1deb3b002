/*
 * Builds errors of the POSIX and application domains; an errno given without a description takes
 * the system's own text for it.
 */
#include "platform/foundation/Error.h"

#include <cstring>

namespace quillon {

Error Error::posix(int errnoValue, const QString& description) {
    return Error{kPosixDomain, errnoValue,
                 description.isEmpty() ? QString::fromLocal8Bit(std::strerror(errnoValue)) : description};
}

Error Error::application(int code, const QString& description) { return Error{kApplicationDomain, code, description}; }

}  // namespace quillon
