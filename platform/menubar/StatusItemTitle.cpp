/*
 * Compares titles attribute by attribute; a font or colour left unset equals only another unset
 * one.
 */
#include "platform/menubar/StatusItemTitle.h"

namespace quillon {

bool StatusItemTitle::operator==(const StatusItemTitle& other) const {
    return text == other.text && font == other.font && color == other.color &&
           baselineOffset == other.baselineOffset && firstCharacterKern == other.firstCharacterKern;
}

}  // namespace quillon
