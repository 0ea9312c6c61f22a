"""The top bar behind the currency counters, its fill over the safe inset, and the two
badge pictures of the offline and rebirth windows (gold bonus, doubled rewards)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, cel, clip, coin, coin_stack, drop, gem, icon, poly, sparkle, stroke)  # noqa: E402

TOP = "#241a38"


def top_bar(w=828, h=132):
    body = (f"M0,0H{w}V{h - 34}Q{w - 20},{h - 30} {w * 0.62},{h - 28}L{w / 2},{h - 8}L{w * 0.38},{h - 28}"
            f"Q20,{h - 30} 0,{h - 34}Z")
    s = (f'<linearGradient id="tb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{TOP}"/>'
         f'<stop offset="0.75" stop-color="#34284e"/><stop offset="1" stop-color="#433362"/></linearGradient>')
    s += f'<path d="{body}" fill="url(#tb)"/>'
    # gold trim along the lower edge, doubled by a thin light line
    edge = (f"M0,{h - 34}Q20,{h - 30} {w * 0.38},{h - 28}L{w / 2},{h - 8}L{w * 0.62},{h - 28}"
            f"Q{w - 20},{h - 30} {w},{h - 34}")
    s += stroke(edge, P.INK, 12) + stroke(edge, P.GOLD, 6) + stroke(edge, "#fff1b0", 1.6, op=0.7)
    s += clip(body, stroke(edge.replace(f"{h - 34}", f"{h - 46}").replace(f"{h - 30}", f"{h - 42}")
                           .replace(f"{h - 28}", f"{h - 40}").replace(f"{h - 8}", f"{h - 20}"), P.GOLD_DK, 2, op=0.6))
    # central crest
    cx, cy = w / 2, h - 30
    s += cel(poly([(cx, cy - 20), (cx + 18, cy), (cx, cy + 20), (cx - 18, cy)]), P.GOLD, P.GOLD_DK, "#fff1b0",
             k=3, h=1.5, sw=3)
    s += gem(cx, cy, 9, P.RARITY["epic"], sw=2)
    return s


def fill():
    return f'<rect width="16" height="16" fill="{TOP}"/>'


def badge_gold():
    s = coin_stack(40, 92, 26, 4)
    s += coin(60, 46, 26)
    d = "M76,66h10v-10h10v10h10v10h-10v10h-10v-10h-10z"
    s += cel(d, P.RARITY["uncommon"], sw=2.6, k=2, h=1)
    s += sparkle(28, 20, 8)
    return drop(f'<g transform="translate(2 2) scale(0.9)">{s}</g>', 1, 2, 1.4, 0.5)


def badge_rebirth():
    s = ""
    # two curved arrows chasing each other round a gem: rewards come round doubled
    for rot in (0, 180):
        a = ("M50,12A38,38 0 0 1 88,50", "M88,50l-9,-2l7,14l8,-13z")
        inner = stroke(a[0], P.INK, 13) + stroke(a[0], "#b890ff", 7) + stroke(a[0], "#ead9ff", 2, op=0.8)
        inner += cel("M80,42L96,42L88,58Z", "#b890ff", sw=2.6, k=1.5, h=0.8)
        s += f'<g transform="rotate({rot} 50 50)">{inner}</g>'
    s += gem(50, 50, 24, P.GEM, sw=2.6)
    s += sparkle(82, 16, 7)
    return drop(f'<g transform="translate(3 3) scale(0.94)">{s}</g>', 1, 2, 1.4, 0.5)


def main():
    return [icon("ui_top_bar", 828, 132, top_bar(), "0 0 828 132"),
            icon("ui_top_bar_fill", 16, 16, fill(), "0 0 16 16"),
            icon("ui_badge_gold_bonus", 160, 160, badge_gold()),
            icon("ui_badge_rebirth_bonus", 160, 160, badge_rebirth())]


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
