/*
 * The failure has a single case, so both texts are fixed.
 */
#include "core/errors/PreferencesFailure.h"

namespace quillon {

QString PreferencesFailure::description() const { return QStringLiteral("设置文件无效。请检查本地设置文件后重试。"); }

QString PreferencesFailure::caseName() const { return QStringLiteral("invalid"); }

}  // namespace quillon
