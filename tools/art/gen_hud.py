#!/usr/bin/env python3
"""Heads-up display art: the bottom navigation bar and its icons, currency counters, zone flag,
potions, gift button, zone progress strip, hit-point bar, class power icons and boss buttons."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, cel, circle, clip, coin, dk, drop, ell, flat, g, gem, glow, heart, icon, lgrad,  # noqa: E402
                     lt, poly, rrect, skull, smooth, sparkle, star, stroke, sword, uid)

BAR_BLUE = "#133d5a"     # the colour the game continues under the bottom bar
BAR_TOP = "#235a80"
RED = "#e0463c"
GREEN = P.RARITY["uncommon"]
PURPLE = P.RARITY["epic"]
BLUE = P.RARITY["rare"]


# ---------- bottom navigation bar ----------

def main_down():
    w, h = 828, 116
    gd, gu = lgrad([(0, BAR_TOP), (0.55, "#1a4a6c"), (1, BAR_BLUE)])
    s = gd + f'<rect x="0" y="0" width="{w}" height="{h}" fill="{gu}"/>'
    # faint stone courses so the bar is not a flat slab
    for y in (44, 80):
        s += f'<rect x="0" y="{y}" width="{w}" height="2" fill="#0c2a40" opacity="0.45"/>'
        s += f'<rect x="0" y="{y + 2}" width="{w}" height="1" fill="#3b78a0" opacity="0.25"/>'
    # gold trim along the top edge
    s += f'<rect x="0" y="0" width="{w}" height="13" fill="{P.INK}"/>'
    gd2, gu2 = lgrad([(0, "#ffe9a0"), (0.45, P.GOLD), (1, P.GOLD_DK)])
    s += gd2 + f'<rect x="0" y="2" width="{w}" height="8" fill="{gu2}"/>'
    s += f'<rect x="0" y="13" width="{w}" height="5" fill="#000" opacity="0.28"/>'
    # studs along the trim
    for i in range(12):
        x = 34 + i * 69
        s += cel(circle(x, 6, 3.2), P.GOLD, sw=1.4, k=1, h=0.6)
    return s


def main_down_glow():
    w, h = 168, 152
    gid = uid("rg")
    s = (f'<radialGradient id="{gid}" cx="0.5" cy="0.62" r="0.62">'
         f'<stop offset="0" stop-color="#ffe6a0" stop-opacity="0.85"/>'
         f'<stop offset="0.5" stop-color="{P.GOLD}" stop-opacity="0.45"/>'
         f'<stop offset="1" stop-color="{P.GOLD}" stop-opacity="0"/></radialGradient>')
    s += f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{gid})"/>'
    gd, gu = lgrad([(0, P.GOLD, 0), (0.5, "#fff2c0", 1), (1, P.GOLD, 0)], 0, 0, 1, 0)
    s += gd + f'<rect x="6" y="0" width="{w - 12}" height="5" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, "#ffd870", 0.45), (1, "#ffd870", 0)])
    s += gd2 + f'<rect x="20" y="5" width="{w - 40}" height="40" fill="{gu2}"/>'
    return s


def main_down_line():
    w, h = 4, 84
    gd, gu = lgrad([(0, "#000", 0), (0.2, "#000", 0.55), (0.8, "#000", 0.55), (1, "#000", 0)])
    gd2, gu2 = lgrad([(0, P.GOLD, 0), (0.25, P.GOLD, 0.9), (0.75, P.GOLD, 0.9), (1, P.GOLD, 0)])
    return gd + gd2 + f'<rect x="0" y="0" width="2" height="{h}" fill="{gu}"/>' \
        f'<rect x="2" y="0" width="2" height="{h}" fill="{gu2}"/>'


def shield_d(cx, cy, w, h):
    return smooth([(cx - w / 2, cy - h / 2, "s"), (cx, cy - h / 2 - h * 0.06), (cx + w / 2, cy - h / 2, "s"),
                   (cx + w / 2, cy), (cx + w * 0.3, cy + h * 0.32), (cx, cy + h / 2, "s"),
                   (cx - w * 0.3, cy + h * 0.32), (cx - w / 2, cy)], True, 0.8)


def equipment():
    s = sword(18, 86, 88, 14, w=9)
    s += sword(82, 86, 12, 14, w=9)
    sd = shield_d(50, 56, 50, 58)
    s += cel(sd, "#8e2f3c", dk("#8e2f3c", 0.35), lt("#8e2f3c", 0.35), k=4, h=2)
    inner = shield_d(50, 56, 36, 44)
    s += flat(inner, "none", sw=2.2, ink=P.GOLD)
    s += cel(star(50, 53, 11, 4.6, 4, -90), P.GOLD, sw=2, k=1.5, h=0.8)
    s += stroke("M34,36 Q40,32 46,33", "#fff", 2, op=0.6)
    return drop(s)


def talents():
    trunk = smooth([(44, 92, "s"), (56, 92, "s"), (54, 70), (58, 56), (72, 42), (68, 40), (54, 52),
                    (52, 36), (48, 36), (46, 52), (32, 40), (28, 42), (42, 56), (46, 70)], True, 0.7)
    s = glow(50, 40, 48, "#b890ff", 0.45)
    s += cel(trunk, P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.35), k=3, h=1.5)
    s += cel(ell(50, 93, 24, 5), P.MOSS, sw=2.4, k=1.5, h=0.8)
    for x, y, r, c in ((26, 38, 11, BLUE), (74, 38, 11, PURPLE), (50, 22, 13, P.GOLD)):
        s += glow(x, y, r * 2, c, 0.7)
        s += cel(circle(x, y, r), c, sw=SW, k=r * 0.3, h=r * 0.15)
        s += sparkle(x - r * 0.3, y - r * 0.3, r * 0.55)
    return drop(s)


def training():
    # anvil
    top = poly([(12, 50), (70, 50), (90, 44), (90, 52), (74, 60), (66, 66), (66, 74), (34, 74), (34, 66), (26, 60),
                (14, 58)])
    s = cel(top, "#7c8594", "#4c5360", "#c9d2de", k=4, h=2)
    s += cel(rrect(24, 74, 52, 14, 3), "#5d6472", sw=SW, k=2, h=1)
    s += stroke("M16,52H70", "#eef3f8", 2, op=0.8)
    # hammer striking
    hammer = (cel(rrect(46, -2, 10, 58, 4), P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.3), k=2, h=1) +
              cel(rrect(30, -12, 42, 20, 4), "#9aa3b1", "#5f6673", "#eef3f8", k=3, h=1.5))
    s += g(hammer, "translate(22 22) rotate(-40 50 0) scale(0.8)")
    # sparks where it hits
    for x, y, r in ((30, 40, 8), (18, 30, 5), (42, 30, 5)):
        s += sparkle(x, y, r * 1.3, P.GOLD) + sparkle(x, y, r * 0.6)
    return drop(s)


def shop():
    # a market stall: striped awning over a counter laid with gold and a gem
    s = cel(rrect(16, 40, 8, 48, 2), P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.3), k=2, h=1)
    s += cel(rrect(76, 40, 8, 48, 2), P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.3), k=2, h=1)
    s += cel(rrect(10, 64, 80, 28, 4), "#8a5a32", P.WOOD_DK, lt(P.WOOD, 0.35), k=3, h=1.5)
    s += stroke("M14,78H86", P.WOOD_DK, 2)
    s += coin(36, 56, 11) + coin(52, 60, 8, mark=False) + gem(70, 54, 11)
    aw = "M6,40 L16,12 H84 L94,40"
    stripes = ""
    for i in range(6):
        x0 = 16 + i * 68 / 6
        stripes += f'<path d="{poly([(x0, 12), (x0 + 68 / 6, 12), (6 + (i + 1) * 88 / 6, 40), (6 + i * 88 / 6, 40)])}" ' \
                   f'fill="{"#d8383e" if i % 2 == 0 else "#f4ead0"}"/>'
    s += clip(aw + "Z", stripes)
    for i in range(6):
        x = 6 + i * 88 / 6
        s += flat(f"M{x},39 A{88 / 12},8 0 0 0 {x + 88 / 6},39Z", "#d8383e" if i % 2 == 0 else "#f4ead0", sw=2.4)
    s += flat(aw + "Z", "none", sw=SW)
    s += cel(rrect(12, 6, 76, 8, 3), P.GOLD, sw=SW, k=1.5, h=0.8)
    return drop(s)


def settings():
    pts = []
    k = 8
    for i in range(k * 4):
        a = math.radians(i * 360 / (k * 4) - 90 + 360 / (k * 8))
        r = 42 if (i % 4) in (1, 2) else 32
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    gear = poly(pts) + circle(50, 50, 13)
    s = cel(gear, "#9aa3b1", "#5a6270", "#eef3f8", k=4, h=2)
    s = s.replace('<path d="', '<path fill-rule="evenodd" d="', 1)
    s = f'<g fill-rule="evenodd">{s}</g>'
    s += flat(circle(50, 50, 21), "none", sw=2.2, ink="#4a515e")
    s += cel(circle(50, 50, 13) + circle(50, 50, 7), P.GOLD, sw=SW, k=2, h=1).replace('<g>', '<g fill-rule="evenodd">', 1)
    return drop(s)


# ---------- counters, flag, gift strip ----------

def res_panel():
    w, h = 288, 66
    gd, gu = lgrad([(0, "#0d0916"), (1, "#2a2040")])
    s = gd
    s += f'<path d="{rrect(2, 2, w - 4, h - 4, 31)}" fill="{P.INK}"/>'
    gd3, gu3 = lgrad([(0, "#ffe38a"), (0.45, P.GOLD), (1, P.GOLD_DK)])
    s += gd3 + f'<path d="{rrect(5, 5, w - 10, h - 10, 28)}" fill="{gu3}"/>'
    s += f'<path d="{rrect(9, 9, w - 18, h - 18, 24)}" fill="{gu}" stroke="{P.INK}" stroke-width="2"/>'
    s += f'<path d="{rrect(13, 12, w - 26, 12, 6)}" fill="#fff" opacity="0.07"/>'
    return s


def button_plus():
    s = cel(circle(50, 50, 44), "#4fb848", "#2b7a2c", "#a8f09a", k=6, h=3, sw=4)
    s += flat(circle(50, 50, 36), "none", sw=2, ink="#2b7a2c")
    s += flat("M41,22H59V41H78V59H59V78H41V59H22V41H41Z", P.WHITE, sw=3.5)
    s += f'<ellipse cx="34" cy="24" rx="10" ry="5" fill="#fff" opacity="0.55" transform="rotate(-30 34 24)"/>'
    return s


def quests():
    # a parchment scroll with a wax seal and a quill (view 100 x 98.5)
    body = rrect(20, 18, 60, 66, 3)
    s = cel(body, P.PAPER, P.PAPER_DK, "#fffaf0", k=4, h=2)
    for y in (34, 44, 54, 64):
        s += stroke(f"M30,{y}H{70 if y != 64 else 56}", "#8a6a44", 2.6, op=0.8)
    for y in (14, 80):
        s += cel(rrect(12, y, 76, 12, 6), "#dccaa0", P.PAPER_DK, "#fffaf0", k=2.5, h=1.2)
        s += cel(circle(12, y + 6, 6), P.WOOD, sw=2.4, k=1.5, h=0.8)
        s += cel(circle(88, y + 6, 6), P.WOOD, sw=2.4, k=1.5, h=0.8)
    s += cel(circle(66, 72, 10), "#b3242e", sw=2.6, k=2.5, h=1.2)
    s += flat(star(66, 72, 5.5, 2.4, 5), "#e8545c", sw=0)
    quill = smooth([(94, 4), (84, 22), (72, 40), (66, 50, "s"), (70, 38), (78, 20)], True, 0.8)
    s += cel(quill, P.WHITE, "#b8b8c8", P.WHITE, k=2, h=1, sw=2.6)
    s += stroke("M92,8 L68,46", "#9090a8", 1.4)
    return drop(s)


def zone_flag():
    w, h = 168, 53
    outer = poly([(0, 2), (w - 2, 2), (w - 18, h / 2), (w - 2, h - 2), (0, h - 2)])
    s = flat(outer, P.INK, sw=0)
    gd, gu = lgrad([(0, "#b83a44"), (0.5, "#8e2436"), (1, "#5e1426")])
    s += gd + flat(poly([(0, 5), (w - 9, 5), (w - 23, h / 2), (w - 9, h - 5), (0, h - 5)]), gu, sw=0)
    s += stroke(f"M0,9H{w - 16}", P.GOLD, 2.4)
    s += stroke(f"M0,{h - 9}H{w - 16}", P.GOLD_DK, 2.4)
    s += f'<rect x="0" y="11" width="{w - 30}" height="6" fill="#fff" opacity="0.12"/>'
    # rivet at the mast side
    s += cel(circle(16, h / 2, 6), P.GOLD, sw=2, k=1.5, h=0.8)
    return s


def gift_back():
    w, h = 150, 59
    d = f"M0,3H{w - 30}A{(h - 6) / 2},{(h - 6) / 2} 0 0 1 {w - 30},{h - 3}H0Z"
    s = flat(d, P.INK, sw=0)
    gd, gu = lgrad([(0, "#5a4382"), (0.5, P.PLUM), (1, "#2c2244")])
    d2 = f"M0,7H{w - 30}A{(h - 14) / 2},{(h - 14) / 2} 0 0 1 {w - 30},{h - 7}H0Z"
    s += gd + flat(d2, gu, sw=0)
    s += stroke(f"M0,7H{w - 30}A{(h - 14) / 2},{(h - 14) / 2} 0 0 1 {w - 30},{h - 7}H0", P.GOLD, 2.6)
    s += f'<rect x="0" y="10" width="{w - 36}" height="8" fill="#fff" opacity="0.1"/>'
    return s


def gift():
    s = glow(50, 52, 48, P.GOLD, 0.5)
    box = rrect(16, 46, 68, 46, 4)
    s += cel(box, "#8a4ad0", "#5a2c94", "#c8a0ff", k=4, h=2)
    s += cel(rrect(10, 32, 80, 18, 4), "#9b5ae0", "#5a2c94", "#d0b0ff", k=3, h=1.5)
    s += cel(rrect(43, 32, 14, 60, 2), P.GOLD, sw=SW, k=2, h=1)
    for sx in (-1, 1):
        bow = smooth([(50, 32, "s"), (50 + sx * 10, 14), (50 + sx * 26, 12), (50 + sx * 24, 26), (50 + sx * 8, 32, "s")])
        s += cel(bow, P.GOLD, sw=SW, k=2, h=1)
    s += cel(circle(50, 30, 6), P.GOLD_DK, sw=2.4, k=1, h=0.5)
    s += sparkle(80, 18, 8) + sparkle(18, 24, 5)
    return drop(s)


def video_ad():
    s = cel(rrect(8, 18, 84, 64, 12), "#d8383e", "#8e1c26", "#ff8a8a", k=5, h=2.5, sw=4)
    s += flat(rrect(16, 26, 68, 48, 7), "none", sw=2, ink="#8e1c26")
    s += flat(poly([(40, 34), (68, 50), (40, 66)]), P.WHITE, sw=3.5)
    return s


def gold_back_icon():
    gid = uid("rg")
    s = (f'<radialGradient id="{gid}" cx="0.42" cy="0.38" r="0.65"><stop offset="0" stop-color="#4d3a6e"/>'
         f'<stop offset="1" stop-color="#17102a"/></radialGradient>')
    ring = circle(50, 50, 47) + circle(50, 50, 37)
    s += f'<g fill-rule="evenodd">{cel(ring, P.GOLD, P.GOLD_DK, "#fff2b8", k=3, h=1.6, sw=2.6)}</g>'
    s += flat(circle(50, 50, 37), f"url(#{gid})", sw=2.4)
    s += flat(circle(50, 50, 42), "none", sw=1.2, ink=P.GOLD_DK)
    for i in range(8):
        a = math.radians(i * 45)
        s += cel(circle(50 + 42 * math.cos(a), 50 + 42 * math.sin(a), 2.6), "#ffe9a0", sw=1, k=0.8, h=0.4)
    s += f'<path d="M22,34 A32,32 0 0 1 50,17" fill="none" stroke="#fff" stroke-width="2" opacity="0.25"/>'
    return s


def skill_point():
    s = glow(50, 50, 50, "#a27cff", 0.6)
    d = star(50, 50, 44, 15, 4, -90)
    s += cel(d, "#9c6cf2", "#5a33a8", "#dcc8ff", k=5, h=2.5)
    s += flat(star(50, 50, 24, 8, 4, -45), "#e8dcff", sw=0, op=0.55)
    s += cel(circle(50, 50, 11), "#3fe0d0", sw=2.6, k=2, h=1)
    s += sparkle(44, 44, 6)
    return drop(s)


def potion(liquid, emblem):
    flask = smooth([(40, 12, "s"), (60, 12, "s"), (60, 34), (78, 48), (86, 66), (80, 84), (64, 94), (36, 94),
                    (20, 84), (14, 66), (22, 48), (40, 34)], True, 0.9)
    s = cel(flask, "#cfe6f0", "#8aa6b8", "#ffffff", k=4, h=2)
    liq = smooth([(16, 62, "s"), (30, 58), (50, 62), (70, 58), (84, 62, "s"), (80, 84), (64, 93), (36, 93),
                  (20, 84)], True, 0.9)
    s += clip(flask, cel(liq, liquid, dk(liquid, 0.35), lt(liquid, 0.4), k=4, h=2, sw=0) +
              f'<ellipse cx="50" cy="61" rx="33" ry="4" fill="{lt(liquid, 0.5)}" opacity="0.7"/>')
    s += flat(flask, "none", sw=SW)
    s += cel(rrect(36, 6, 28, 12, 3), P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.3), k=2, h=1)
    s += stroke("M28,52 Q22,62 24,72", "#fff", 3.2, op=0.75)
    s += emblem
    s += sparkle(74, 44, 5)
    return drop(s)


def potion_dmg():
    em = sword(38, 88, 64, 62, w=6, guard=0.9)
    return potion("#e03a3a", g(em, "translate(0 -2)"))


def potion_gold():
    return potion("#f2b62a", coin(50, 77, 11))


def potion_exp():
    em = cel(star(50, 77, 12, 5, 5), "#eafff0", sw=2.2, k=1.2, h=0.6)
    return potion("#3ccf6a", em)


# ---------- zone progress strip ----------

def progress_back():
    w, h = 376, 47
    s = f'<path d="{rrect(1, 1, w - 2, h - 2, (h - 2) / 2)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, "#d6a640"), (0.5, P.GOLD_DK), (1, "#6e4a14")])
    s += gd + f'<path d="{rrect(3.5, 3.5, w - 7, h - 7, (h - 7) / 2)}" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, "#0e0a18"), (1, "#2c2244")])
    s += gd2 + f'<path d="{rrect(7, 7, w - 14, h - 14, (h - 14) / 2)}" fill="{gu2}" stroke="{P.INK}" stroke-width="1.5"/>'
    s += f'<path d="{rrect(14, 9, w - 28, 6, 3)}" fill="#fff" opacity="0.08"/>'
    return s


def progress_empty():
    s = flat(circle(16, 16, 14.5), "#6e4a14", sw=0)
    s += flat(circle(16, 16, 12), "#0c0816", sw=0)
    s += f'<path d="M6,16 A10,10 0 0 1 26,16" fill="none" stroke="#000" stroke-width="3" opacity="0.5"/>'
    s += f'<path d="M8,20 A9,9 0 0 0 24,20" fill="none" stroke="#5a4a78" stroke-width="1.5" opacity="0.8"/>'
    return s


def progress_full():
    gid = uid("rg")
    s = (f'<radialGradient id="{gid}" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff6c0"/>'
         f'<stop offset="0.45" stop-color="{P.GOLD}"/><stop offset="1" stop-color="{P.EMBER}"/></radialGradient>')
    s += flat(circle(16, 16, 14.5), P.INK, sw=0)
    s += flat(circle(16, 16, 12.5), f"url(#{gid})", sw=0)
    s += f'<ellipse cx="12" cy="11" rx="4.5" ry="3" fill="#fff" opacity="0.85"/>'
    return s


def progress_boss_icon():
    s = glow(50, 54, 50, RED, 0.55)
    s += skull(50, 56, 34, bone="#e9dcc0", horns="#c8323c", eyes="#3a0408")
    for sx in (-1, 1):
        s += flat(ell(50 + sx * 13, 57, 5, 5), "#ff4040", sw=0)
    return drop(s, 1, 1.6, 1.2)


def progress_arrow():
    s = cel(smooth([(4, 5, "s"), (30, 5, "s"), (17, 29, "s")], True, 0.3), P.GOLD, P.GOLD_DK, "#fff2b8", k=2.5, h=1.2,
            sw=2.4)
    return s


# ---------- hit-point bar ----------

def hp_bar_bg():
    w, h = 400, 40
    s = f'<path d="{rrect(1, 1, w - 2, h - 2, 12)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, "#8d8699"), (0.5, P.STONE), (1, "#3a3446")])
    s += gd + f'<path d="{rrect(3.5, 3.5, w - 7, h - 7, 10)}" fill="{gu}"/>'
    s += f'<path d="{rrect(5, 4.5, w - 10, 5, 2.5)}" fill="#fff" opacity="0.25"/>'
    # the slot the fill runs in
    s += f'<path d="{rrect(13, 7, w - 24, h - 14, 5)}" fill="#120c1a" stroke="{P.INK}" stroke-width="1.5"/>'
    s += f'<rect x="15" y="9" width="{w - 28}" height="4" fill="#000" opacity="0.45"/>'
    for x in (7, w - 7):
        s += cel(circle(x, h / 2, 2.6), P.GOLD, sw=1, k=0.8, h=0.4)
    return s


def hp_fill_corner():
    # 14 x 20, tinted to the fill's colour in code: flat white where it meets the fill, so the
    # join vanishes, and a rounded, lightly shaded tip
    s = '<path d="M0,0H6A8,10 0 0 1 6,20H0Z" fill="#ffffff"/>'
    s += '<path d="M7,19.6A8,10 0 0 0 13.9,11.5L12.2,11.5A6.5,8 0 0 1 7,17.6Z" fill="#c4c4c4"/>'
    s += '<path d="M11,4A8,10 0 0 1 13.6,9" fill="none" stroke="#dcdcdc" stroke-width="1.2"/>'
    return s


def hearth():
    return drop(heart(50, 54, 42, "#e0303c"), 1, 2, 1.4)


def hearth_injured():
    s = heart(50, 54, 42, "#b0262e")
    crack = poly([(46, 18), (38, 38), (52, 50), (40, 66), (48, 92), (58, 66), (48, 52), (60, 36)])
    s += flat(crack, "#3a0a10", sw=0)
    # bandage across the crack
    band = g(cel(rrect(20, 44, 60, 14, 3), "#f0e6d0", "#c4b490", "#ffffff", k=2, h=1, sw=2.4) +
             stroke("M34,48V54M42,48V54M58,48V54M66,48V54", "#c4b490", 1.6), "rotate(-28 50 51)")
    s += band
    s += cel(smooth([(78, 70, "s"), (84, 82), (78, 88), (72, 82)]), "#e04848", sw=2, k=1, h=0.5)
    return drop(s, 1, 2, 1.4)


def energy():
    s = glow(50, 50, 50, "#3fb0ff", 0.6)
    s += cel(circle(50, 50, 40), "#1b4fa0", "#0e2a66", "#4f8ee0", k=4, h=2)
    bolt = poly([(58, 10), (28, 56), (48, 56), (40, 90), (74, 42), (54, 42), (64, 10)])
    s += cel(bolt, "#ffe45c", "#e0a020", "#fffbe0", k=3, h=1.5)
    return drop(s, 1, 1.6, 1.2)


def rage():
    s = glow(50, 56, 50, "#ff4a2a", 0.6)
    flame = smooth([(50, 94), (22, 84), (14, 60), (24, 36), (30, 48), (36, 20), (50, 4, "s"), (58, 28), (68, 16),
                    (80, 40), (86, 62), (78, 84)], True, 0.9)
    s += cel(flame, "#e8322a", "#9a1410", "#ff9a60", k=5, h=2.5)
    inner = smooth([(50, 90), (32, 82), (30, 64), (40, 50), (48, 62), (56, 44), (68, 62), (70, 80)], True, 0.9)
    s += flat(inner, "#ffb030", sw=0)
    # angry eyes
    for sx in (-1, 1):
        s += flat(poly([(50 + sx * 4, 70), (50 + sx * 18, 62), (50 + sx * 16, 74)]), P.INK, sw=0)
    return drop(s, 1, 1.6, 1.2)


# ---------- boss buttons ----------

def boss_button():
    w, h = 446, 144
    s = ""
    # horns curling up out of both top corners
    for sx in (-1, 1):
        def X(x):
            return x if sx < 0 else w - x
        hd = smooth([(X(104), 42), (X(54), 46), (X(20), 38), (X(6), 20), (X(16), 2, "s"), (X(24), 20), (X(42), 28),
                     (X(72), 30), (X(106), 34)], True, 0.9)
        s += cel(hd, "#e8dcc0", "#a8987a", "#ffffff", k=4, h=2, sw=4)
        s += stroke(f"M{X(16)},24 L{X(26)},27 M{X(24)},35 L{X(34)},34", "#a8987a", 2.4)
    s += f'<path d="{rrect(20, 30, w - 40, h - 38, 30)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, "#ffe38a"), (0.5, P.GOLD), (1, P.GOLD_DK)])
    s += gd + f'<path d="{rrect(24, 34, w - 48, h - 46, 26)}" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, "#3a1a2e"), (0.55, "#1c0e1e"), (1, "#0c0610")])
    s += gd2 + f'<path d="{rrect(32, 42, w - 64, h - 62, 20)}" fill="{gu2}" stroke="{P.INK}" stroke-width="2"/>'
    s += f'<path d="{rrect(44, 46, w - 88, 12, 6)}" fill="#fff" opacity="0.08"/>'
    # glowing red eyes at the ends
    for sx in (-1, 1):
        cx = w / 2 + sx * (w / 2 - 56)
        s += glow(cx, 83, 26, "#ff3030", 0.5)
        s += cel(circle(cx, 83, 11), "#c8323c", "#7a1018", "#ff8080", k=2.5, h=1.2, sw=2.6)
        s += f'<ellipse cx="{cx - 3}" cy="79" rx="3.5" ry="2.5" fill="#fff" opacity="0.8"/>'
    for x in (84, w / 2, w - 84):
        for y in (38, h - 14):
            s += cel(circle(x, y, 3.4), "#fff0b0", sw=1.4, k=1, h=0.5)
    return s


def boss_auto_button():
    s = cel(circle(50, 50, 46), "#c8323c", "#7a1018", "#ff7a7a", k=5, h=2.5, sw=3.5)
    s += flat(circle(50, 50, 38), "#2a0e16", sw=2)
    s += skull(50, 50, 18, horns="#e8dcc0")
    # two arrows circling the skull: the fight starts on its own
    for rot in (0, 180):
        arc = "M20,44 A31,31 0 0 1 72,24"
        head = poly([(66, 14), (80, 28), (62, 32)])
        s += g(stroke(arc, P.INK, 9) + stroke(arc, P.GOLD, 5) + flat(head, P.GOLD, sw=2.4), f"rotate({rot} 50 50)")
    return s


# ---------- corner buttons ----------

def marker():
    s = cel(circle(50, 50, 44), "#e8303a", "#9a1018", "#ff9090", k=6, h=3, sw=5)
    s += flat("M43,18H57L54,60H46Z", P.WHITE, sw=3)
    s += flat(circle(50, 74, 7.5), P.WHITE, sw=3)
    return s


def corner_button(inner):
    """The square frame the quest button is built on, repeated in the images of the two image
    buttons stacked under it, so the three read as one column."""
    s = flat(rrect(3, 3, 94, 94, 12), P.INK, sw=0)
    gd, gu = lgrad([(0, "#a59cb6"), (0.5, "#6b6478"), (1, "#3e3850")])
    s += gd + flat(rrect(5.5, 5.5, 89, 89, 10), gu, sw=0)
    s += flat(rrect(12, 12, 76, 76, 6), "#241b38", sw=2)
    for sx in (0, 1):
        for sy in (0, 1):
            def X(x):
                return x if sx == 0 else 100 - x

            def Y(y):
                return y if sy == 0 else 100 - y
            br = poly([(X(4), Y(4)), (X(26), Y(4)), (X(26), Y(10)), (X(10), Y(10)), (X(10), Y(26)), (X(4), Y(26))])
            s += cel(br, P.GOLD, P.GOLD_DK, "#fff2b8", k=1.2, h=0.6, sw=1.6)
    return s + g(inner, "translate(50 50) scale(0.86) translate(-50 -50)")


def daily():
    s = cel(rrect(14, 20, 72, 70, 8), P.PAPER, P.PAPER_DK, "#fffaf0", k=4, h=2)
    s += clip(rrect(14, 20, 72, 70, 8), f'<rect x="0" y="0" width="100" height="40" fill="#c8323c"/>'
              f'<rect x="0" y="38" width="100" height="3" fill="#7a1018"/>')
    s += flat(rrect(14, 20, 72, 70, 8), "none", sw=SW)
    for x in (32, 68):
        s += cel(rrect(x - 4, 12, 8, 18, 4), "#9aa3b1", sw=2.4, k=1.5, h=0.8)
    for i in range(3):
        for j in range(2):
            s += flat(rrect(24 + i * 18, 48 + j * 16, 12, 10, 2), PAPER_CELL, sw=0)
    s += cel(star(68, 72, 20, 9, 5), P.GOLD, P.GOLD_DK, "#fff2b8", k=3, h=1.5, sw=2.8)
    s += sparkle(82, 54, 6)
    return drop(s)


PAPER_CELL = "#d8c49a"


def ach_button():
    s = glow(50, 44, 48, P.GOLD, 0.45)
    cup = smooth([(24, 14, "s"), (76, 14, "s"), (74, 40), (62, 58), (50, 62), (38, 58), (26, 40)], True, 0.9)
    for sx in (-1, 1):
        hd = f"M{50 + sx * 24},22 C{50 + sx * 44},20 {50 + sx * 42},46 {50 + sx * 14},52"
        s += stroke(hd, P.INK, 10) + stroke(hd, P.GOLD_DK, 5)
    s += cel(cup, P.GOLD, P.GOLD_DK, "#fff2b8", k=5, h=2.5)
    s += cel(rrect(44, 60, 12, 14, 2), P.GOLD_DK, sw=SW, k=1.5, h=0.8)
    s += cel(rrect(28, 72, 44, 10, 3), P.GOLD, sw=SW, k=2, h=1)
    s += cel(rrect(22, 82, 56, 12, 3), P.WOOD, P.WOOD_DK, lt(P.WOOD, 0.3), k=2, h=1)
    s += cel(star(50, 34, 13, 5.5, 5), "#fff2b8", sw=2.2, k=1.5, h=0.6)
    s += stroke("M32,22 Q32,36 38,44", "#fff", 3, op=0.6)
    return drop(s)


def main():
    out = []

    def put(name, w, h, body, view=None):
        out.append(icon(name, w, h, body, view or "0 0 100 100"))

    put("ui_main_down", 828, 116, main_down(), "0 0 828 116")
    put("ui_main_down_glow", 168, 152, main_down_glow(), "0 0 168 152")
    put("ui_main_down_line", 4, 84, main_down_line(), "0 0 4 84")
    put("ui_equipment", 96, 96, equipment())
    put("ui_talents", 96, 96, talents())
    put("ui_training", 112, 112, training())
    put("ui_shop", 96, 96, shop())
    put("ui_settings", 96, 96, settings())
    put("ui_bg_res_panel", 288, 66, res_panel(), "0 0 288 66")
    put("ui_button_plus", 64, 64, button_plus())
    put("ui_icon_quests", 168, 166, quests(), "0 0 100 98.8")
    put("ui_zone_back_flag", 168, 53, zone_flag(), "0 0 168 53")
    put("ui_icon_potion_dmg", 128, 128, potion_dmg())
    put("ui_icon_potion_gold", 128, 128, potion_gold())
    put("ui_icon_potion_exp", 128, 128, potion_exp())
    put("ui_gift_back", 150, 59, gift_back(), "0 0 150 59")
    put("ui_icon_gift", 96, 96, gift())
    put("ui_icon_video_ad", 64, 64, video_ad())
    put("ui_upgrade_gold_back_icon", 160, 160, gold_back_icon())
    put("skill_point", 96, 96, skill_point())
    put("ui_progress_back", 376, 47, progress_back(), "0 0 376 47")
    put("ui_progress_empty", 32, 32, progress_empty(), "0 0 32 32")
    put("ui_progress_full", 32, 32, progress_full(), "0 0 32 32")
    put("ui_progress_boss_icon", 48, 48, progress_boss_icon())
    put("ui_progress_arrow", 34, 32, progress_arrow(), "0 0 34 32")
    put("ui_hp_bar_bg", 400, 40, hp_bar_bg(), "0 0 400 40")
    put("ui_hp_bar_fill_corner", 14, 20, hp_fill_corner(), "0 0 14 20")
    put("ui_icon_hearth", 64, 64, hearth())
    put("ui_icon_hearth_injured", 64, 64, hearth_injured())
    put("ui_icon_energy", 48, 48, energy())
    put("ui_icon_rage", 48, 48, rage())
    put("ui_boss_button", 446, 144, boss_button(), "0 0 446 144")
    put("ui_boss_auto_button", 88, 88, boss_auto_button())
    put("ui_marker", 64, 64, marker())
    put("ui_icon_daily", 144, 144, corner_button(daily()))
    put("ach_button", 144, 144, corner_button(ach_button()))
    print(f"gen_hud: {len(out)} images")


if __name__ == "__main__":
    main()
