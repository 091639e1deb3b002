/*
 * Passes an array through by reference, uncopied, so the result lives only as long as value.
 */
#include "preferences/CaseCoding.h"

namespace quillon::caseCoding {

const Json& array(const Json& value, const char* what) {
    if (!value.is_array()) {
        throw DecodingError(DecodingError::Kind::typeMismatch, std::string("Expected an array for ") + what);
    }
    return value;
}

}  // namespace quillon::caseCoding
