#pragma once
// The text a pinned shortcut shows in the menu bar: its name on one line, or, for a
// web page still carrying the name taken from its address, the address itself
// without scheme, "www." and outer slashes (so "https://www.example.com/docs/"
// reads "example.com/docs"; a port, query or fragment stays).
#include <QString>

#include "quick-launch/model/QuickLaunchItem.h"

namespace quillon {

QString shortcutMenuLabel(const QuickLaunchItem& item);

}  // namespace quillon
