#pragma once
// Why a web shortcut did not open in the browser the user chose. The
// description is the sentence shown to the user (Chinese only).
#include <QString>

namespace quillon {

enum class QuickLaunchBrowserFailure { unavailable, openFailed };

QString description(QuickLaunchBrowserFailure failure);

}  // namespace quillon
