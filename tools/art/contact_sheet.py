#!/usr/bin/env python3
"""Renders every PNG of a built image folder onto labelled review pages.

Usage: contact_sheet.py IMG_DIR OUT_DIR [--per-page N] [--cell PX] [--match TEXT] [--names FILE]

Each page is OUT_DIR/sheet_01.png, sheet_02.png, ...: the images in name order, each
fitted into a square cell over a checkerboard (so transparent parts and white art show),
with the file name and its pixel size underneath. With --names, the pages follow that list
(one image name a line, ".png" optional, "#" starts a comment) and every name without a file
gets a red "missing" cell and a line on stderr. Needs ImageMagick's montage and convert.
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("img_dir")
    ap.add_argument("out_dir")
    ap.add_argument("--per-page", type=int, default=48)
    ap.add_argument("--cell", type=int, default=176, help="cell side in pixels")
    ap.add_argument("--match", default="", help="only files whose name contains this text")
    ap.add_argument("--names", help="file listing the image names to show, in order")
    a = ap.parse_args()

    if not shutil.which("montage"):
        sys.exit("contact_sheet: ImageMagick's montage is not installed")
    tmp = tempfile.mkdtemp(prefix="contact_sheet_")
    if a.names:
        paths, missing = [], 0
        with open(a.names, encoding="utf-8") as fh:
            for line in fh:
                name = line.split("#", 1)[0].strip()
                if not name or a.match not in name:
                    continue
                if not name.endswith(".png"):
                    name += ".png"
                path = os.path.join(a.img_dir, name)
                if not os.path.isfile(path):
                    missing += 1
                    print(f"contact_sheet: missing {name}", file=sys.stderr)
                    path = os.path.join(tmp, name)
                    subprocess.run(["convert", "-size", "160x160", "xc:#c8323c", "-fill", "white", "-pointsize", "24",
                                    "-gravity", "center", "-annotate", "0", "missing", path], check=True)
                paths.append(path)
        if missing:
            print(f"contact_sheet: {missing} of {len(paths)} images missing", file=sys.stderr)
    else:
        paths = sorted(os.path.join(a.img_dir, f) for f in os.listdir(a.img_dir)
                       if f.lower().endswith(".png") and a.match in f)
    if not paths:
        sys.exit(f"contact_sheet: no PNG files in {a.img_dir}")
    os.makedirs(a.out_dir, exist_ok=True)
    for old in os.listdir(a.out_dir):
        if old.startswith("sheet_") and old.endswith(".png"):
            os.remove(os.path.join(a.out_dir, old))

    cols = 8
    pages = math.ceil(len(paths) / a.per_page)
    for p in range(pages):
        chunk = paths[p * a.per_page:(p + 1) * a.per_page]
        rows = math.ceil(len(chunk) / cols)
        out = os.path.join(a.out_dir, f"sheet_{p + 1:02d}.png")
        cmd = ["montage", "-label", "%t\\n%wx%h"]
        cmd += chunk
        cmd += ["-tile", f"{cols}x{rows}",
                "-geometry", f"{a.cell}x{a.cell}+6+6",
                "-texture", "pattern:checkerboard",
                "-background", "#2b2b33",
                "-fill", "#000000", "-pointsize", "11",
                "-title", f"{os.path.basename(os.path.normpath(a.img_dir))}  page {p + 1}/{pages}",
                out]
        subprocess.run(cmd, check=True)
        print(out)
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
