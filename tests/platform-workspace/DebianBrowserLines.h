#pragma once
// The Exec lines of the browser entries Debian's packages install (firefox-esr, chromium,
// epiphany-browser, konqueror's own URL handlers, falkon, qutebrowser, netsurf-gtk, luakit,
// angelfish), the lines the upstream entries of torbrowser-launcher, badwolf and vimb hold,
// and the forms users give them (a Firefox profile by name or folder, the browser started
// under ssh-agent, a text browser inside the terminal, KDE's URL opener). Each must open
// on every route: as the chosen browser and as the default https entry.
#include <array>

namespace quillon::test {

inline constexpr std::array kDebianBrowserLines{
    "/usr/lib/firefox-esr/firefox-esr %u", "/usr/bin/chromium %U", "epiphany %U", "epiphany --new-window %U",
    "konqueror %U", "kfmclient openURL %u", "kfmclient openURL %u text/html", "kioclient5 exec %u", "falkon %u",
    "qutebrowser --untrusted-args %u", "netsurf-gtk %u", "luakit %u", "angelfish %u", "torbrowser-launcher %u",
    "badwolf %u", "vimb %U", "firefox -P english %u", "firefox --profile ~/.mozilla/spanish %u",
    "firefox --profile=/home/user/.mozilla/bash %u", "ssh-agent firefox %u", "x-terminal-emulator -e lynx %u",
    "xterm -e w3m %u"};

}  // namespace quillon::test
