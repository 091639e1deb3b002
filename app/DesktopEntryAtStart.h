#pragma once
// Keeps the app's Desktop Entry current when it runs from its bundle (see
// app/identity/DesktopIdentity.h): written on the first run and after the bundle
// moved; a failure is logged as a warning and changes nothing else.
namespace quillon {

void keepDesktopEntry();

}  // namespace quillon
