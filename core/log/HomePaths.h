#pragma once
// Log fields never carry the user's home folder: a path under it is written "~/…"
// (the folder itself "~"), so the event log and the diagnostics archive made from it
// name no user. Both the home folder as $HOME gives it and with its links resolved
// are recognised.
#include <QString>

namespace quillon::homePaths {

// `text` with each occurrence of the path `home` (one that ends there or at a "/")
// written as "~". A `home` of "/" or "" changes nothing.
QString abbreviated(const QString& text, const QString& home);
// The same for this user's home folder in both its forms.
QString abbreviated(const QString& text);

}  // namespace quillon::homePaths
