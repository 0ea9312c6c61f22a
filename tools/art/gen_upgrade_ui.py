#!/usr/bin/env python3
"""Upgrade panel art: the panel title strip, the row background and its title and level plates,
the square icon frame, the weapon-slot mask and the stat icons of the rows."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, burst, cel, circle, clip, coin, drop, ell, flat, glow, icon,  # noqa: E402
                     lgrad, lt, poly, rrect, skull, smooth, sparkle, stroke, sword, uid)

RED = "#e0463c"


def center_title():
    w, h = 828, 68
    gd, gu = lgrad([(0, "#4a3868"), (0.55, "#2e2246"), (1, "#1c142c")])
    s = gd + f'<rect x="0" y="0" width="{w}" height="{h}" fill="{gu}"/>'
    s += f'<rect x="0" y="0" width="{w}" height="3" fill="{P.GOLD_DK}"/>'
    s += f'<rect x="0" y="3" width="{w}" height="2" fill="#7a5fa0" opacity="0.6"/>'
    # gold trim along the lower edge
    s += f'<rect x="0" y="{h - 12}" width="{w}" height="12" fill="{P.INK}"/>'
    gd2, gu2 = lgrad([(0, "#ffe9a0"), (0.5, P.GOLD), (1, P.GOLD_DK)])
    s += gd2 + f'<rect x="0" y="{h - 10}" width="{w}" height="6" fill="{gu2}"/>'
    # a faint sheen band just under the top rim
    s += f'<rect x="0" y="6" width="{w}" height="10" fill="#fff" opacity="0.05"/>'
    return s


def back_open_upgrade():
    w, h = 712, 125
    s = f'<path d="{rrect(1, 1, w - 2, h - 2, 18)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, "#b08a4a"), (0.5, "#7a5a2c"), (1, "#4a3416")])
    s += gd + f'<path d="{rrect(4, 4, w - 8, h - 8, 15)}" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, "#3e2f58"), (0.6, "#2a2040"), (1, "#1e1730")])
    s += gd2 + f'<path d="{rrect(9, 9, w - 18, h - 18, 11)}" fill="{gu2}" stroke="{P.INK}" stroke-width="2"/>'
    s += f'<path d="{rrect(14, 12, w - 28, 10, 5)}" fill="#fff" opacity="0.06"/>'
    # a faint lower shelf so the info line has a calm band to sit on
    s += f'<rect x="10" y="{h - 34}" width="{w - 20}" height="24" fill="#000" opacity="0.12"/>'
    for x, y in ((16, 16), (w - 16, 16), (16, h - 16), (w - 16, h - 16)):
        s += cel(circle(x, y, 3.6), "#e0b860", sw=1.4, k=1, h=0.5)
    return s


def upgrade_title():
    w, h = 612, 47
    d = poly([(14, 2), (w - 14, 2), (w - 2, h / 2), (w - 14, h - 2), (14, h - 2), (2, h / 2)])
    s = flat(d, P.INK, sw=0)
    gd, gu = lgrad([(0, "#7a5aa8"), (0.5, "#56407e"), (1, "#3a2a58")])
    d2 = poly([(16, 5), (w - 16, 5), (w - 6, h / 2), (w - 16, h - 5), (16, h - 5), (6, h / 2)])
    s += gd + flat(d2, gu, sw=0)
    s += f'<path d="{poly([(17, 8), (w - 17, 8), (w - 10, h / 2), (w - 17, h - 8), (17, h - 8), (10, h / 2)])}" ' \
         f'fill="none" stroke="{P.GOLD_DK}" stroke-width="1.6"/>'
    s += f'<rect x="20" y="9" width="{w - 40}" height="8" fill="#fff" opacity="0.1"/>'
    return s


def back_icon():
    gid = uid("rg")
    s = (f'<radialGradient id="{gid}" cx="0.45" cy="0.4" r="0.7"><stop offset="0" stop-color="#4a3a6a"/>'
         f'<stop offset="1" stop-color="#140e22"/></radialGradient>')
    s += flat(rrect(2, 2, 96, 96, 14), P.INK, sw=0)
    gd, gu = lgrad([(0, "#e8c070"), (0.5, "#a8782e"), (1, "#5a3c14")])
    s += gd + flat(rrect(4.5, 4.5, 91, 91, 12), gu, sw=0)
    s += flat(rrect(11, 11, 78, 78, 8), f"url(#{gid})", sw=2)
    s += f'<path d="{rrect(6, 6, 88, 88, 10)}" fill="none" stroke="#fff3c4" stroke-width="0.9" opacity="0.6"/>'
    for x, y in ((8, 8), (92, 8), (8, 92), (92, 92)):
        s += cel(circle(x, y, 2.8), "#ffe9a0", sw=1, k=0.8, h=0.4)
    return s


def back_icon_level():
    w, h = 144, 44
    s = f'<path d="{rrect(1, 1, w - 2, h - 2, 12)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, "#e8c070"), (1, "#6a4818")])
    s += gd + f'<path d="{rrect(3.5, 3.5, w - 7, h - 7, 10)}" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, "#2c2244"), (1, "#120c1e")])
    s += gd2 + f'<path d="{rrect(7, 7, w - 14, h - 14, 7)}" fill="{gu2}" stroke="{P.INK}" stroke-width="1.2"/>'
    return s


def gold_back_icon_mask():
    # the mask works through its alpha: opaque where the faded weapon picture may show (the
    # round frame's opening), clear elsewhere
    return '<circle cx="108" cy="108" r="100" fill="#fff"/>'


# ---------- stat icons ----------

def damage_large():
    s = burst(40, 40, 30, P.EMBER, P.GOLD, 10)
    s += sword(88, 92, 30, 30, w=12, guard=1.1)
    s += sparkle(40, 40, 12) + sparkle(72, 22, 7, P.GOLD)
    return drop(s)


def critical_damage_large():
    # a struck bullseye: the chance to land the critical blow
    s = glow(46, 54, 46, RED, 0.45)
    s += cel(circle(46, 54, 38), "#f0e6d0", "#bca98a", P.WHITE, k=4, h=2)
    s += flat(circle(46, 54, 28), RED, sw=2)
    s += flat(circle(46, 54, 18), "#f0e6d0", sw=2)
    s += flat(circle(46, 54, 9), RED, sw=2)
    s += sword(92, 8, 50, 50, w=9)
    s += burst(46, 54, 10, P.GOLD, "#fff6c0", 8, sw=1.6)
    return drop(s)


def critical_chance_large():
    # a skull split by a heavy blow: the size of the critical hit
    s = burst(50, 52, 46, RED, P.EMBER, 12)
    s += skull(50, 56, 28)
    s += flat(poly([(52, 26), (46, 40), (56, 50), (48, 62), (54, 64), (62, 50), (54, 40), (58, 28)]),
              P.INK, sw=0)
    s += sword(94, 6, 54, 44, w=10)
    s += sparkle(24, 24, 8, P.GOLD) + sparkle(80, 80, 6)
    return drop(s)


def gold_monster():
    # a chest that bares its teeth, spilling gold
    lid = smooth([(14, 46, "s"), (18, 24), (50, 14), (82, 24), (86, 46, "s")], True, 0.8)
    box = rrect(12, 52, 76, 38, 5)
    s = coin(20, 86, 10, mark=False) + coin(82, 84, 12)
    s += cel(box, P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.3), k=4, h=2)
    s += flat(rrect(20, 52, 60, 30, 3), "#3a0a12", sw=2.4)             # open mouth
    s += flat(ell(50, 74, 24, 6), "#c8323c", sw=0)                     # tongue
    for i in range(5):
        x = 24 + i * 13
        s += flat(poly([(x - 5, 52), (x + 5, 52), (x, 62)]), P.BONE, sw=1.6)
        s += flat(poly([(x + 1.5, 82), (x + 10.5, 82), (x + 6, 73)]), P.BONE, sw=1.6) if i < 4 else ""
    s += cel(lid, "#8a5a32", P.WOOD_DK, lt(P.WOOD, 0.35), k=4, h=2)
    s += cel(rrect(12, 40, 76, 10, 3), P.GOLD, sw=SW, k=2, h=1)
    for sx in (-1, 1):
        s += flat(ell(50 + sx * 13, 30, 6, 4.5), "#ffe45c", sw=2)
        s += flat(ell(50 + sx * 13, 30.5, 2, 3.5), P.INK, sw=0)
    s += sparkle(70, 16, 7, P.GOLD) + sparkle(30, 14, 5)
    return drop(s)


def portal():
    s = glow(50, 54, 50, "#b060ff", 0.55)
    arch = "M14,94V44A36,36 0 0 1 86,44V94Z"
    hole = "M26,94V46A24,24 0 0 1 74,46V94Z"
    s += cel(arch, "#7c7290", "#4a4258", "#b8b0c8", k=4, h=2)
    for y in (60, 78):
        s += stroke(f"M16,{y}H26M74,{y}H84", "#4a4258", 2)
    gid = uid("rg")
    s += (f'<radialGradient id="{gid}" cx="0.5" cy="0.55" r="0.6"><stop offset="0" stop-color="#ffffff"/>'
          f'<stop offset="0.3" stop-color="#e0a0ff"/><stop offset="0.7" stop-color="#8a3ae0"/>'
          f'<stop offset="1" stop-color="#3a0c6a"/></radialGradient>')
    swirl = ""
    for i, op in enumerate((0.7, 0.5, 0.35)):
        r = 20 - i * 6
        swirl += f'<path d="M{50 - r},62 A{r},{r} 0 1 1 {50 + r * 0.6},{62 + r * 0.8}" fill="none" ' \
                 f'stroke="#ffffff" stroke-width="2.6" stroke-linecap="round" opacity="{op}"/>'
    s += flat(hole, f"url(#{gid})", sw=2.4)
    s += clip(hole, swirl)
    s += cel(rrect(8, 88, 84, 8, 2), "#5a526a", sw=SW, k=1.5, h=0.8)
    s += cel(poly([(50, 8), (58, 16), (50, 24), (42, 16)]), "#c890ff", sw=2.2, k=1.5, h=0.8)
    s += sparkle(36, 50, 5) + sparkle(62, 70, 4)
    return drop(s)


def main():
    out = []

    def put(name, w, h, body, view="0 0 100 100"):
        out.append(icon(name, w, h, body, view))

    put("ui_center_title", 828, 68, center_title(), "0 0 828 68")
    put("ui_back_open_upgrade", 712, 125, back_open_upgrade(), "0 0 712 125")
    put("ui_upgrade_title", 612, 47, upgrade_title(), "0 0 612 47")
    put("ui_upgrade_back_icon", 144, 144, back_icon())
    put("ui_upgrade_back_icon_level", 144, 44, back_icon_level(), "0 0 144 44")
    put("ui_upgrade_gold_back_icon_mask", 216, 216, gold_back_icon_mask(), "0 0 216 216")
    put("ui_icon_damage_large", 128, 128, damage_large())
    put("ui_icon_critical_damage_large", 128, 128, critical_damage_large())
    put("ui_icon_critical_chance_large", 128, 128, critical_chance_large())
    put("ui_icon_gold_monster", 128, 128, gold_monster())
    put("ui_icon_portal", 128, 128, portal())
    print(f"gen_upgrade_ui: {len(out)} images")


if __name__ == "__main__":
    main()
