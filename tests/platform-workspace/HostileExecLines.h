#pragma once
// Browser entries whose Exec line would hand the address to an interpreter: behind
// wrappers and their options, as a busybox applet, as a terminal's command, or to a
// program that runs its arguments or a command an option of it names. Each must be refused with nothing started. Shared
// by the suites that launch them for real.
#include <array>

namespace quillon::test {

inline constexpr std::array kHostileExecLines{
    "sh -c %u", "env sh -c %u", "nice sh -c %u", "nice -n 5 sh -c %u", "setsid sh -c %u", "nohup sh -c %u",
    "timeout 60 sh -c %u", "stdbuf -oL sh -c %u", "ionice -c3 sh -c %u", "chrt -o 0 sh -c %u",
    "taskset 0x1 sh -c %u", "env nice -n 19 setsid nohup sh -c %u", "busybox sh -c %u", "perl -e %u",
    "python3 -c %u", "node -e %u", "script -qc %u", "su -c %u", "sudo sh -c %u", "xterm -e %u",
    "x-terminal-emulator -e sh -c %u", "tmux new %u", "watch %u", "bash %u",
    "flatpak run --command=sh org.example.App -c @@u %u @@", "flatpak-spawn --host sh -c %u",
    "sh -c 'echo %u'", "sh -c \"echo %u\"", "flock L sh -c %u", "setarch x86_64 sh -c %u",
    "find / -maxdepth 0 -exec sh -c %u ;", "systemd-run --user sh -c %u",
    // shell forms read past: "+c" as "-c", the csh family, shells off any list, multiplexers
    "sh -s +c %u", "sh +c -s %u", "bash -s +c %u", "zsh -s +c %u", "busybox sh -s +c %u", "nice -n 5 sh -s +c %u",
    "env -S'sh -s +c' %u", "csh -cf %u", "tcsh -cf %u", "bsd-csh -cf %u", "rksh93 +c %u", "xterm -e dvtm %u",
    "xterm -e tmate new-session %u",
    // programs that run their arguments through a shell, or a command an option names
    "pee %u", "mispipe true %u", "tar -cf /dev/null --checkpoint=1 --checkpoint-action=exec=%u /etc/hostname",
    "tar -cf /dev/null --checkpoint=1 --checkpoint-action exec=%u /etc/hostname",
    // zip hands the command that tests the archive (-TT, --unzip-command) to system()
    "zip -q -T -TT %u /tmp/quillon-hostile-line.zip /etc/hostname",
    "zip -q -T --unzip-command=%u /tmp/quillon-hostile-line.zip /etc/hostname"};

// The programs those lines start, for the stand-ins a test puts first on PATH.
inline constexpr std::array kHostileExecPrograms{"sh", "bash", "env", "nice", "setsid", "nohup", "timeout", "stdbuf", "ionice",
                                                 "chrt", "taskset", "busybox", "perl", "python3", "node", "script", "su", "sudo",
                                                 "xterm", "x-terminal-emulator", "tmux", "watch", "flatpak", "flatpak-spawn",
                                                 "flock", "setarch", "find", "systemd-run", "zsh", "csh", "tcsh",
                                                 "bsd-csh", "rksh93", "dvtm", "tmate", "pee", "mispipe", "tar", "zip"};

}  // namespace quillon::test
