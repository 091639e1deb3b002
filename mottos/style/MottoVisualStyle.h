#pragma once
// The named colours, fonts and weights of the motto panel's look. Colours are
// plain light/dark values, resolved where they are drawn. The to-do panel's
// first-task composer reuses textColor, placeholderColor, headline, secondary,
// composerTitle, keyboardHint, counter, disabled and cancel, so both composers
// look alike.
#include <QFont>

#include "ui-kit/style/DynamicColor.h"

namespace quillon::MottoVisualStyle {

DynamicColor textColor();         // text typed in the motto editors: the label colour
DynamicColor placeholderColor();  // the editors' placeholders
DynamicColor ink();               // motto text in rows and the inline composer (= textColor)
DynamicColor headline();          // empty-state headings (VisualStyle ink)
DynamicColor secondary();         // hints, counters, explanations (VisualStyle secondary)
DynamicColor cancel();            // the first-task composer's cancel button (VisualStyle red)
DynamicColor disabled();          // controls in their disabled look (VisualStyle disabled)
DynamicColor listLabel();         // labels inside the motto list (VisualStyle secondary)
DynamicColor hiddenText();        // motto text in the hidden region (VisualStyle ink)

const QFont& panelTitle();     // the panel header's title: 14, medium
const QFont& addAction();      // a region's add action: 15, medium
const QFont& composerTitle();  // "添加座右铭" / "编辑座右铭": 14, medium
const QFont& counter();        // the character counter: 13, medium
const QFont& keyboardHint();   // "回车保存 · Esc 取消": 12, medium
QFont::Weight quoteWeight();   // motto text in rows and the inline composer

}  // namespace quillon::MottoVisualStyle
