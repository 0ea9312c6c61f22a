#!/usr/bin/env bash
# Assembles the resource folder: data tables, rendered images, synthesised sounds,
# the intro video and the bitmap fonts. Usage: build_resources.sh SRC_ROOT OUT_DIR [FONTGEN]
set -euo pipefail
src=$1; out=$2; fontgen=${3:-}
mkdir -p "$out"/{img,sound,video,data}

# Data tables, language tables, talent layout, particle files.
if [ -d "$src/game/data" ]; then cp -r "$src/game/data/." "$out/data/"; fi

# Images: every SVG under game/art/img renders at its own width and height.
if [ -d "$src/game/art/img" ]; then
  find "$src/game/art/img" -name '*.svg' -print0 |
    xargs -0 -r -P "$(nproc)" -I{} sh -c 'f="$1"; o="$2/img/$(basename "${f%.svg}").png"; [ "$o" -nt "$f" ] || rsvg-convert -o "$o" "$f"' _ {} "$out"
fi
# Images committed as PNG (masks and the like that are not drawn as vectors).
if [ -d "$src/game/art/png" ]; then cp -r "$src/game/art/png/." "$out/img/"; fi

# Sounds and music: each generator script writes into the sound folder.
for gen in "$src"/tools/sound/*.sh; do
  [ -e "$gen" ] || continue
  bash "$gen" "$out/sound"
done

# Intro video (committed, made by tools/video).
if [ -d "$src/game/art/video" ]; then cp -r "$src/game/art/video/." "$out/video/"; fi

# Bitmap fonts generated from a free font that Debian ships.
if [ -n "$fontgen" ] && [ -x "$fontgen" ]; then
  "$fontgen" "$out"
fi
# TrueType fonts for the text fields.
for f in OpenSans-ExtraBold.ttf OpenSans-ExtraBoldItalic.ttf; do
  if [ -f "/usr/share/fonts/truetype/open-sans/$f" ]; then cp "/usr/share/fonts/truetype/open-sans/$f" "$out/"; fi
done
