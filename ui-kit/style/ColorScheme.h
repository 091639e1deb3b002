#pragma once
// Light or dark: the scheme every colour of the interface is resolved in.
namespace quillon {

enum class ColorScheme { light, dark };

}  // namespace quillon
