#!/usr/bin/env python3
"""Prints an SVG contact sheet of every picture source listed in content/art/outputs.txt.

Pictures are grouped by folder, each scaled into a cell over a checkerboard (so transparency
shows) with its asset name under it. tools/art/build-art.sh renders it to docs/art.png.

  tools/art/contact-sheet.py content/art [name-regex [columns]] > sheet.svg

The optional regex keeps only the asset names it finds, for a closer look at a few pictures.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

CELL = 150
LABEL = 30
COLUMNS = 12
MARGIN = 20
HEADING = 44


def body_of(svg_text, prefix):
    m = re.search(r"<svg[^>]*>(.*)</svg>", svg_text, re.S)
    body = m.group(1) if m else ""
    # Keep the ids of one picture apart from those of the others.
    body = re.sub(r'id="([^"]+)"', lambda g: f'id="{prefix}{g.group(1)}"', body)
    return re.sub(r"url\(#([^)]+)\)", lambda g: f"url(#{prefix}{g.group(1)})", body)


def size_of(svg_text):
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', svg_text)
    return float(m.group(1)), float(m.group(2))


def main():
    global COLUMNS
    art = sys.argv[1]
    keep = re.compile(sys.argv[2]) if len(sys.argv) > 2 else None
    if len(sys.argv) > 3:
        COLUMNS = int(sys.argv[3])
    rows = []
    with open(os.path.join(art, "outputs.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                src, out = line.split()
                if keep is None or keep.search(out):
                    rows.append((src, out))
    groups = {}
    for src, out in rows:
        groups.setdefault(os.path.dirname(out) or "(root)", []).append((src, out))

    width = MARGIN * 2 + COLUMNS * CELL
    parts = []
    y = MARGIN
    n = 0
    for group in sorted(groups):
        parts.append(f'<text x="{MARGIN}" y="{y + 30}" font-family="DejaVu Sans" font-size="24" '
                     f'font-weight="bold" fill="#004D5E">{escape(group)}/</text>')
        y += HEADING
        for i, (src, out) in enumerate(sorted(groups[group], key=lambda r: r[1])):
            if i and i % COLUMNS == 0:
                y += CELL + LABEL
            x = MARGIN + (i % COLUMNS) * CELL
            with open(os.path.join(art, src), encoding="utf-8") as f:
                text = f.read()
            w, h = size_of(text)
            k = min((CELL - 10) / w, (CELL - 10) / h, 1.0)
            dw, dh = w * k, h * k
            ox, oy = x + (CELL - dw) / 2, y + (CELL - dh) / 2
            n += 1
            parts.append(f'<rect x="{x + 2}" y="{y + 2}" width="{CELL - 4}" height="{CELL - 4}" '
                         f'fill="url(#checks)" stroke="#B3E0ED"/>')
            parts.append(f'<svg x="{ox:.1f}" y="{oy:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                         f'viewBox="0 0 {w:g} {h:g}">{body_of(text, f"p{n}_")}</svg>')
            name = os.path.basename(out)
            parts.append(f'<text x="{x + CELL / 2}" y="{y + CELL + 12}" font-family="DejaVu Sans" '
                         f'font-size="{10 if len(name) < 26 else 8.5}" text-anchor="middle" '
                         f'fill="#333">{escape(name)}</text>')
            parts.append(f'<text x="{x + CELL / 2}" y="{y + CELL + 24}" font-family="DejaVu Sans" '
                         f'font-size="9" text-anchor="middle" fill="#888">{w:g}x{h:g}</text>')
        y += CELL + LABEL + 10
    height = y + MARGIN
    print(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height:.0f}" '
          f'viewBox="0 0 {width} {height:.0f}">')
    print('<defs><pattern id="checks" width="16" height="16" patternUnits="userSpaceOnUse">'
          '<rect width="16" height="16" fill="#FFFFFF"/><rect width="8" height="8" fill="#E6E6E6"/>'
          '<rect x="8" y="8" width="8" height="8" fill="#E6E6E6"/></pattern></defs>')
    print(f'<rect width="{width}" height="{height:.0f}" fill="#F7FBFC"/>')
    print("\n".join(parts))
    print("</svg>")


if __name__ == "__main__":
    main()
