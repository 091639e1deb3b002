#pragma once
// Finds where an Exec line starts a shell on a script given in its own arguments
// (`sh -c SCRIPT`, `fish --command=SCRIPT`, also behind `env`), so that an address
// or a file name never becomes the script a shell runs. Arguments after the script
// are the script's parameters ("$1"), which a shell never runs.
#include <QList>
#include <QStringList>

namespace quillon::shellScript {

// The indexes of the arguments (program first, as split from the Exec line) that a
// shell reads as its script or as its own options: `sh -e -o pipefail -c SCRIPT sh URL`
// gives those of "-e", "-o", "pipefail", "-c" and SCRIPT. Empty when the line starts no
// shell with a script in its arguments.
QList<qsizetype> scriptArguments(const QStringList& arguments);

}  // namespace quillon::shellScript
