"""Reward windows: the turning light burst (tinted in code, so drawn white), the square
paper tile and the day-seven crown."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, clip, crown, drop, flat, icon, n, rrect, smooth, sparkle, stroke)  # noqa: E402


def glow_burst():
    s = ('<radialGradient id="rf" cx="50" cy="50" r="50" gradientUnits="userSpaceOnUse">'
         '<stop offset="0.08" stop-color="#fff" stop-opacity="0.95"/><stop offset="0.5" stop-color="#fff" stop-opacity="0.35"/>'
         '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
         '<radialGradient id="rc" cx="50" cy="50" r="50" gradientUnits="userSpaceOnUse">'
         '<stop offset="0" stop-color="#fff" stop-opacity="1"/><stop offset="0.3" stop-color="#fff" stop-opacity="0.5"/>'
         '<stop offset="0.6" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    rays = 18
    for i in range(rays):
        a = 2 * math.pi * i / rays
        wdt = 0.09 if i % 2 else 0.06
        r = 50 if i % 2 else 44
        s += (f'<path d="M50,50L{n(50 + r * math.cos(a - wdt))},{n(50 + r * math.sin(a - wdt))}'
              f'L{n(50 + r * math.cos(a + wdt))},{n(50 + r * math.sin(a + wdt))}Z" fill="url(#rf)"/>')
    s += '<circle cx="50" cy="50" r="50" fill="url(#rc)"/>'
    return s


def paper_square():
    rng = random.Random(11)
    # slightly uneven parchment edge
    pts = []
    for side in range(4):
        for k in range(6):
            t = k / 6
            j = rng.uniform(-0.8, 0.8)
            if side == 0:
                pts.append((5 + 90 * t, 5 + j))
            elif side == 1:
                pts.append((95 + j, 5 + 90 * t))
            elif side == 2:
                pts.append((95 - 90 * t, 95 + j))
            else:
                pts.append((5 + j, 95 - 90 * t))
    d = smooth(pts, True, 0.4)
    s = ('<radialGradient id="pp" cx="0.45" cy="0.4" r="0.75"><stop offset="0" stop-color="#f8eed6"/>'
         f'<stop offset="0.65" stop-color="{P.PAPER}"/><stop offset="1" stop-color="{P.PAPER_DK}"/></radialGradient>')
    s += flat(d, "url(#pp)", sw=0)
    spots = "".join(f'<circle cx="{n(rng.uniform(10, 90))}" cy="{n(rng.uniform(10, 90))}" r="{n(rng.uniform(2, 6))}" '
                    f'fill="#b89a68" opacity="{n(rng.uniform(0.05, 0.12))}"/>' for _ in range(14))
    s += clip(d, spots + stroke(rrect(7, 7, 86, 86, 4), "#a88a5a", 3, op=0.35))
    s += stroke(rrect(11, 11, 78, 78, 3), "#a88a5a", 0.9, op=0.6)
    s += flat(d, "none", sw=SW * 0.9, ink="#4a3020")
    return s


def crown_icon():
    s = crown(50, 54, 80)
    s += sparkle(82, 20, 7) + sparkle(18, 30, 5)
    return drop(s, 1.2, 2.2, 1.6, 0.5)


def main():
    return [icon("fx_glow", 768, 768, glow_burst()),
            icon("ui_paper_bg_sq", 384, 384, paper_square()),
            icon("ui_crown", 256, 256, crown_icon())]


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
