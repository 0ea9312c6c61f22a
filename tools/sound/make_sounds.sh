#!/usr/bin/env bash
# Synthesises every effect and music track into OUT_DIR as Ogg Vorbis.
# Skips the work when the outputs are newer than the synthesiser.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
stamp="$out/.synth.stamp"
if [ -f "$stamp" ] && [ "$stamp" -nt "$here/synth.py" ] && [ "$stamp" -nt "$0" ]; then exit 0; fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Numpy comes from Debian's python3-numpy, so use the system interpreter.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
names=$("$py" -c "import sys; sys.path.insert(0, '$here'); import synth; print(' '.join(list(synth.EFFECTS) + list(synth.MUSIC)))")
printf '%s\n' $names | xargs -P "$(nproc)" -n 4 "$py" "$here/synth.py" "$tmp"
for f in "$tmp"/*.wav; do
  n=$(basename "${f%.wav}")
  echo "sox '$f' -C 4 '$out/$n.ogg'"
done | xargs -P "$(nproc)" -I{} sh -c '{}'
touch "$stamp"
