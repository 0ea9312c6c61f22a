#!/usr/bin/env python3
"""Class art: the wizard, duelist and crusher icons (each shown by its headgear and weapon, so
the three read apart at a glance) and the frame they sit on."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, cel, circle, dk, drop, ell, flat, g, glow, icon, lt, poly, rrect,  # noqa: E402
                     smooth, sparkle, star, stroke, sword, uid)

BLUE = "#3a6ad8"


def staff(x1, y1, x2, y2, orb="#5fd8ff"):
    s = stroke(f"M{x1},{y1}L{x2},{y2}", P.INK, 9)
    s += stroke(f"M{x1},{y1}L{x2},{y2}", P.WOOD, 5)
    s += glow(x2, y2, 18, orb, 0.8)
    s += cel(circle(x2, y2, 8), orb, dk(orb, 0.35), P.WHITE, k=2.5, h=1.2)
    s += sparkle(x2 - 2, y2 - 2, 4)
    return s


def wizard():
    s = staff(80, 94, 84, 20)
    # beard and face under the hat
    s += cel(smooth([(30, 60), (50, 56), (70, 60), (66, 80), (50, 96, "s"), (34, 80)], True, 0.9),
             "#e8e8f0", "#a8a8bc", P.WHITE, k=3, h=1.5)
    s += flat(ell(50, 60, 16, 8), "#f0c196", sw=2.4)
    for sx in (-1, 1):
        s += flat(ell(50 + sx * 7, 59, 2.2, 2.6), P.INK, sw=0)
    # the hat
    hat = smooth([(16, 54, "s"), (40, 44), (44, 22), (58, 4, "s"), (56, 20), (62, 44), (84, 54, "s"), (50, 60)],
                 True, 0.8)
    s += cel(hat, BLUE, dk(BLUE, 0.4), lt(BLUE, 0.4), k=5, h=2.5)
    s += cel(smooth([(36, 44, "s"), (50, 41), (64, 44, "s"), (64, 50, "s"), (50, 47), (36, 50, "s")], True, 0.8),
             P.GOLD, sw=2.4, k=1.5, h=0.8)
    for x, y, r in ((47, 30, 5), (56, 16, 3.5), (30, 52, 3)):
        s += flat(star(x, y, r, r * 0.45, 5), "#ffe45c", sw=1.2)
    return drop(s)


def duelist():
    s = ""
    # two rapiers crossing behind the hat
    for x1, y1, x2, y2 in ((16, 92, 92, 12), (84, 92, 8, 12)):
        s += sword(x1, y1, x2, y2, w=5, guard=1.4)
    # plumed hat with a wide brim
    plume = smooth([(58, 40), (70, 14), (90, 4), (86, 18), (94, 20), (80, 34), (66, 44)], True, 0.8)
    s += cel(plume, "#f04a5a", "#a01c2c", "#ff9aa4", k=3, h=1.5)
    s += stroke("M62,40 Q74,22 88,8", "#a01c2c", 1.6)
    crown_d = smooth([(32, 52, "s"), (34, 34), (50, 26), (66, 34), (68, 52, "s")], True, 0.8)
    s += cel(crown_d, "#3a2c58", dk("#3a2c58", 0.4), lt("#3a2c58", 0.35), k=4, h=2)
    brim = smooth([(8, 56), (30, 46), (50, 48), (70, 46), (92, 56), (70, 64), (50, 62), (30, 64)], True, 0.9)
    s += cel(brim, "#4a3a70", dk("#4a3a70", 0.4), lt("#4a3a70", 0.35), k=3, h=1.5)
    s += cel(rrect(33, 45, 34, 6, 2), P.GOLD, sw=2, k=1, h=0.5)
    # the face under the brim, masked, with a curled moustache
    s += cel(smooth([(32, 62), (50, 58), (68, 62), (66, 82), (50, 94, "s"), (34, 82)], True, 0.9),
             "#f0c196", "#c89060", "#ffe0c0", k=3, h=1.5)
    s += stroke("M38,86 Q44,80 50,84 Q56,80 62,86", "#4a2c1a", 3.2)
    s += flat(poly([(47, 88), (53, 88), (50, 96)]), "#4a2c1a", sw=1.4)
    mask = smooth([(30, 70), (50, 66), (70, 70), (66, 80), (54, 78), (50, 74), (46, 78), (34, 80)], True, 0.8)
    s += cel(mask, "#1c1428", "#0a0610", "#4a3a60", k=2, h=1)
    for sx in (-1, 1):
        s += flat(ell(50 + sx * 9, 73.5, 3.5, 2), "#ffe45c", sw=0)
    return drop(s)


def barb():
    s = ""
    # a great hammer behind the helmet
    s += stroke("M18,94L74,22", P.INK, 10) + stroke("M18,94L74,22", P.WOOD, 6)
    head = g(cel(rrect(-18, -12, 36, 24, 4), "#8a93a3", "#4f5664", "#e6ecf4", k=3, h=1.5) +
             stroke("M-8,-12V12M8,-12V12", "#4f5664", 2), "translate(76 20) rotate(-52)")
    s += head
    # horns
    for sx in (-1, 1):
        hd = smooth([(50 + sx * 20, 52), (50 + sx * 38, 44), (50 + sx * 44, 20, "s"), (50 + sx * 32, 36),
                     (50 + sx * 18, 40)], True, 0.9)
        s += cel(hd, P.BONE, "#a8987a", P.WHITE, k=3, h=1.5)
    # helmet dome with a nose guard
    dome = smooth([(24, 66, "s"), (26, 42), (50, 28), (74, 42), (76, 66, "s")], True, 0.8)
    s += cel(dome, "#9aa3b1", "#5a6270", "#eef3f8", k=5, h=2.5)
    s += cel(rrect(22, 60, 56, 10, 3), P.GOLD_DK, sw=SW, k=1.5, h=0.8)
    s += cel(rrect(46, 44, 8, 36, 3), "#8a93a3", sw=2.4, k=1.2, h=0.6)
    for x in (30, 70):
        s += cel(circle(x, 65, 2.4), "#ffe9a0", sw=1, k=0.6, h=0.3)
    # fierce eyes and beard beneath
    s += cel(smooth([(28, 72), (50, 74), (72, 72), (66, 92), (50, 98, "s"), (34, 92)], True, 0.9),
             "#c0602a", "#7a3414", "#f0a060", k=3, h=1.5)
    for sx in (-1, 1):
        s += flat(poly([(50 + sx * 5, 72), (50 + sx * 16, 69), (50 + sx * 14, 75)]), "#ff4a2a", sw=1.4)
    return drop(s)


def bg_class():
    gid = uid("rg")
    s = (f'<radialGradient id="{gid}" cx="0.5" cy="0.42" r="0.62"><stop offset="0" stop-color="#5a4680"/>'
         f'<stop offset="0.7" stop-color="#2c2244"/><stop offset="1" stop-color="#150f24"/></radialGradient>')
    outer = rrect(3, 3, 94, 94, 20)
    s += flat(outer, P.INK, sw=0)
    gd = uid("lg")
    s += (f'<linearGradient id="{gd}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe9a0"/>'
          f'<stop offset="0.5" stop-color="{P.GOLD}"/><stop offset="1" stop-color="{P.GOLD_DK}"/></linearGradient>')
    s += flat(rrect(5.5, 5.5, 89, 89, 18), f"url(#{gd})", sw=0)
    s += flat(rrect(11, 11, 78, 78, 13), f"url(#{gid})", sw=2)
    s += f'<path d="{rrect(15, 15, 70, 70, 10)}" fill="none" stroke="#7a62a8" stroke-width="1" opacity="0.6"/>'
    # corner studs and a crest at the top
    for x, y in ((12, 12), (88, 12), (12, 88), (88, 88)):
        s += cel(circle(x, y, 3.4), "#fff2b8", sw=1.2, k=0.8, h=0.4)
    s += cel(poly([(50, 1), (58, 8), (50, 15), (42, 8)]), P.GOLD, sw=2, k=1.5, h=0.7)
    s += cel(circle(50, 8, 2.8), P.BLOOD, sw=1.2, k=0.8, h=0.4)
    return s


def main():
    out = [icon("ui_icon_class_wizard", 168, 168, wizard()),
           icon("ui_icon_class_duelist", 168, 168, duelist()),
           icon("ui_icon_class_barb", 168, 168, barb()),
           icon("ui_bg_class", 240, 240, bg_class())]
    print(f"gen_classes: {len(out)} images")


if __name__ == "__main__":
    main()
