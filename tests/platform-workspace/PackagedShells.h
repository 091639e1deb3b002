#pragma once
// Shells by the names their packages install them under, each with where it comes from.
// Written from the packages themselves (the files they put in /bin, /usr/bin, /usr/sbin
// and /usr/libexec, the alternatives and /etc/shells lines their scripts add), never
// from the app's own list of names, so that a shell the app does not know by name shows
// as a row of its own. A browser entry that starts one of them with the address
// (`NAME %u`) hands the address to a shell and must be refused.
#include <array>

namespace quillon::test {

struct PackagedShell {
    const char* name;
    const char* from;
};

inline constexpr std::array kPackagedShells{
    // Debian 12, from the packages' own files.
    PackagedShell{"sh", "dash: /bin/sh"},
    PackagedShell{"dash", "dash: /bin/dash"},
    PackagedShell{"ash", "ash: /bin/ash; busybox: the ash applet"},
    PackagedShell{"bash", "bash: /bin/bash"},
    PackagedShell{"rbash", "bash: /bin/rbash"},
    PackagedShell{"bash-static", "bash-static: /bin/bash-static"},
    PackagedShell{"csh", "csh, tcsh: the /bin/csh alternative"},
    PackagedShell{"bsd-csh", "csh: /bin/bsd-csh"},
    PackagedShell{"tcsh", "tcsh: /bin/tcsh"},
    PackagedShell{"elvish", "elvish: /usr/bin/elvish"},
    PackagedShell{"fish", "fish: /usr/bin/fish"},
    PackagedShell{"fizsh", "fizsh: /usr/bin/fizsh (zsh behind it)"},
    PackagedShell{"fdsh", "fdclone: /usr/bin/fdsh"},
    PackagedShell{"ksh", "ksh93u+m, mksh: the /bin/ksh alternative"},
    PackagedShell{"rksh", "mksh: the /bin/rksh alternative"},
    PackagedShell{"ksh93", "ksh93u+m: /bin/ksh93"},
    PackagedShell{"rksh93", "ksh93u+m: /bin/rksh93"},
    PackagedShell{"mksh", "mksh: /bin/mksh"},
    PackagedShell{"rmksh", "mksh: /bin/rmksh"},
    PackagedShell{"lksh", "mksh: /bin/lksh"},
    PackagedShell{"rlksh", "mksh: /bin/rlksh"},
    PackagedShell{"mksh-static", "mksh: /bin/mksh-static"},
    PackagedShell{"posh", "posh: /usr/bin/posh"},
    PackagedShell{"rc", "rc: the /bin/rc alternative"},
    PackagedShell{"rc.byron", "rc: /usr/bin/rc.byron"},
    PackagedShell{"rush", "rush: /usr/sbin/rush"},
    PackagedShell{"sash", "sash: /bin/sash"},
    PackagedShell{"xonsh", "xonsh: /usr/bin/xonsh"},
    PackagedShell{"yash", "yash: /usr/bin/yash"},
    PackagedShell{"zsh", "zsh: /bin/zsh"},
    PackagedShell{"rzsh", "zsh: /bin/rzsh"},
    PackagedShell{"zsh5", "zsh: /bin/zsh5"},
    PackagedShell{"zsh-static", "zsh-static: /bin/zsh-static"},
    PackagedShell{"zsh5-static", "zsh-static: /bin/zsh5-static"},
    PackagedShell{"bosh", "bosh: /usr/bin/bosh"},
    PackagedShell{"git-shell", "git: /usr/bin/git-shell"},
    PackagedShell{"smrsh", "sendmail-bin: /usr/libexec/sendmail/smrsh"},
    // Debian's later and earlier releases.
    PackagedShell{"gash", "gash (forky, sid): /usr/bin/gash"},
    PackagedShell{"es", "es (earlier releases): /usr/bin/es"},
    PackagedShell{"esh", "esh (earlier releases): /usr/bin/esh"},
    PackagedShell{"pdksh", "pdksh (earlier releases): /bin/pdksh"},
    PackagedShell{"zsh-beta", "zsh-beta (earlier releases): /usr/bin/zsh-beta"},
    PackagedShell{"scsh", "scsh-0.6 (earlier releases): /usr/bin/scsh"},
    PackagedShell{"rssh", "rssh (earlier releases): /usr/bin/rssh"},
    PackagedShell{"scponly", "scponly (earlier releases): /usr/bin/scponly"},
    PackagedShell{"lshell", "lshell (earlier releases): /usr/bin/lshell"},
    // Shell packages of other distributions, which users install by hand here.
    PackagedShell{"loksh", "loksh (Alpine): /bin/ksh and /bin/loksh"},
    PackagedShell{"oksh", "oksh (Alpine, Arch): /usr/bin/oksh"},
    PackagedShell{"murex", "murex (Alpine, Arch): /usr/bin/murex"},
    PackagedShell{"nushell", "nushell (Alpine, Arch): the package's own name, as a link to nu may carry it"},
    PackagedShell{"nu", "nushell (Alpine, Arch): /usr/bin/nu"},
    PackagedShell{"oils-for-unix", "oils-for-unix (Alpine, Arch): /usr/bin/oils-for-unix"},
    PackagedShell{"osh", "oils-for-unix: /usr/bin/osh"},
    PackagedShell{"ysh", "oils-for-unix: /usr/bin/ysh"},
    PackagedShell{"oil", "oil (Alpine, Arch; the earlier oils-for-unix): /usr/bin/oil"},
    PackagedShell{"ion", "ion (Arch, Redox): /usr/bin/ion"},
    PackagedShell{"mrsh", "mrsh (Alpine): /usr/bin/mrsh"},
    PackagedShell{"psh", "psh (FreeBSD and Gentoo shells): /usr/bin/psh"},
    PackagedShell{"pbosh", "schilytools (FreeBSD and Gentoo shells): /usr/bin/pbosh"},
    PackagedShell{"obosh", "schilytools: /usr/bin/obosh"},
    PackagedShell{"jsh", "schilytools: /usr/bin/jsh"},
    PackagedShell{"hush", "busybox (upstream builds): the hush applet"},
    PackagedShell{"ksh93u+m", "ksh93u+m: the package's own name, as a link to ksh93 may carry it"},
};

}  // namespace quillon::test
