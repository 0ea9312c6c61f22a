"""Achievement art: the points star and one trophy per reward value (bronze, silver, gold)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, cel, circle, drop, flat, gem, glow, icon, lt, poly, rrect, smooth,  # noqa: E402
                     sparkle, star, stroke)

METALS = {
    1: ("#d08a4e", "#8a5028", "#f4c08e"),   # bronze
    2: ("#c9d2de", "#7d8798", "#ffffff"),   # silver
    3: (P.GOLD, P.GOLD_DK, "#fff1b0"),      # gold
}


def points_icon():
    s = cel(circle(50, 50, 44), "#7a4ac0", "#4a2a80", "#a984e6", k=5, h=2.5)
    s += flat(circle(50, 50, 36), "none", sw=2, ink="#c8a8ff")
    s += cel(star(50, 52, 30, 13), P.GOLD, P.GOLD_DK, "#fff1b0", k=3.5, h=2)
    s += sparkle(30, 24, 7)
    return drop(f'<g transform="translate(3 2) scale(0.94)">{s}</g>', 1, 2, 1.4, 0.5)


def trophy(points):
    base, shade, hi = METALS[points]
    s = glow(50, 44, 46, hi, 0.35) if points == 3 else ""
    # handles
    for sx in (-1, 1):
        hd = f"M{50 + sx * 22},26 C{50 + sx * 42},22 {50 + sx * 44},50 {50 + sx * 16},56"
        s += stroke(hd, P.INK, 10) + stroke(hd, base, 5) + stroke(hd, hi, 1.6, op=0.7)
    cup = smooth([(22, 16, "s"), (78, 16, "s"), (76, 38), (64, 56), (50, 62, "s"), (36, 56), (24, 38)])
    s += cel(cup, base, shade, hi, k=5, h=2.5)
    s += stroke("M32,24Q32,44 44,54", hi, 3, op=0.8)
    s += cel(rrect(20, 12, 60, 8, 3), lt(base, 0.15), shade, hi, k=2, h=1, sw=2.6)
    s += cel(rrect(44, 60, 12, 12, 2), base, shade, hi, k=2, h=1, sw=2.6)
    s += cel(poly([(34, 72), (66, 72), (72, 80), (28, 80)]), base, shade, hi, k=2, h=1, sw=2.6)
    s += cel(rrect(24, 80, 52, 14, 3), "#5a3a2a", "#3a2218", "#7a5440", k=2.5, h=1, sw=2.6)
    # one star per reward point on the plinth
    xs = {1: [50], 2: [43, 57], 3: [36, 50, 64]}[points]
    for x in xs:
        s += cel(star(x, 87, 5.6, 2.5), P.GOLD, P.GOLD_DK, "#fff1b0", k=1, h=0.5, sw=1.4)
    # emblem on the cup
    if points == 1:
        s += cel(star(50, 34, 10, 4.4), lt(base, 0.3), shade, hi, k=1.5, h=0.8, sw=2)
    elif points == 2:
        s += gem(50, 34, 9, P.RARITY["rare"], sw=2)
    else:
        s += gem(50, 34, 10, P.BLOOD, sw=2)
        for sx in (-1, 1):
            for k in range(3):
                x, y = 50 + sx * (13 + k * 2.5), 46 - k * 8
                s += cel(f"M{x},{y}q{sx * 5},-5 {sx * 2},-10q{-sx * 5},5 {-sx * 2},10z", "#fff1b0", P.GOLD_DK,
                         sw=1.2, k=0.8, h=0.4)
        s += sparkle(80, 12, 8) + sparkle(16, 40, 5)
    if points == 2:
        s += sparkle(78, 14, 6)
    return drop(f'<g transform="translate(5 3) scale(0.9)">{s}</g>', 1.2, 2.2, 1.6, 0.5)


def main():
    out = [icon("ach_points", 96, 96, points_icon())]
    for p in (1, 2, 3):
        out.append(icon(f"ach_icon_{p}", 256, 256, trophy(p)))
    return out


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
