/*
 * Maps the panel's roles onto shared sources, so no colour value is written here. Colours come by
 * two routes: system() pairs the light and dark values of one SystemColors member, while the
 * others name a VisualPalette member. Apart from the panel title, fonts come from the cache in
 * medium().
 */
#include "mottos/style/MottoVisualStyle.h"

#include <map>

#include "mottos/rules/MottoTextRules.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"

namespace quillon::MottoVisualStyle {

namespace {

// The member pointer picks the same field from both schemes, so the two halves cannot belong to
// different roles.
DynamicColor system(QColor SystemColors::*member) {
    return {SystemColors::of(ColorScheme::light).*member, SystemColors::of(ColorScheme::dark).*member};
}

// The references handed out stay valid as further sizes are added, because std::map does not move
// its nodes.
const QFont& medium(double pixels) {
    // One font per size, made on first use.
    static std::map<double, QFont> fonts;
    auto it = fonts.find(pixels);
    if (it == fonts.end()) it = fonts.emplace(pixels, fontOfPixelSize(pixels, QFont::Medium)).first;
    return it->second;
}

}  // namespace

DynamicColor textColor() { return system(&SystemColors::label); }
DynamicColor placeholderColor() { return system(&SystemColors::tertiaryLabel); }
DynamicColor ink() { return textColor(); }
DynamicColor headline() { return DynamicColor::named(&VisualPalette::ink); }
DynamicColor secondary() { return DynamicColor::named(&VisualPalette::secondary); }
DynamicColor cancel() { return DynamicColor::named(&VisualPalette::red); }
DynamicColor disabled() { return DynamicColor::named(&VisualPalette::disabled); }
DynamicColor listLabel() { return DynamicColor::named(&VisualPalette::secondary); }
DynamicColor hiddenText() { return DynamicColor::named(&VisualPalette::ink); }

const QFont& panelTitle() { return PanelTypography::title(); }
const QFont& addAction() { return medium(15); }
const QFont& composerTitle() { return medium(14); }
const QFont& counter() { return medium(13); }
const QFont& keyboardHint() { return medium(12); }
QFont::Weight quoteWeight() { return MottoTextRules::fontWeight(); }

}  // namespace quillon::MottoVisualStyle
