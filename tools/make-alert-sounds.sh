#!/usr/bin/env bash
# Regenerates app/Resources/Sounds/{bell,clear,soft}.mp3 (needs python3 and lame).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/make-alert-sounds.py" "$work"
for name in bell clear soft; do
  lame --quiet -m m -b 64 "$work/$name.wav" "$root/app/Resources/Sounds/$name.mp3"
done
