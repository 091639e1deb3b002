#pragma once
// The second line of a current to-do's title: the rest of the title as it stands when it
// fits the width on one line, else its longest prefix that fits with "…" after it ("…"
// alone when not even one character fits). Characters are never split.
#include <QString>

#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon::TodoTitleTruncation {

QString truncatedLine(const QString& text, double width, bool prominent, const TodoTextMeasure& measure);

}  // namespace quillon::TodoTitleTruncation
