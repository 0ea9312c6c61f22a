#!/usr/bin/env python3
"""Collection panel and weapon card art: the card background and its highlight, the name,
damage, bonus and level plates, the five rarity plates, lock, check, flip, sort flag and the
collection count icon."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, cel, circle, dk, drop, flat, g, glow, icon, lgrad, lt, poly, rrect,  # noqa: E402
                     smooth, sparkle, stroke, sword, uid)

R = P.RARITY


def card_bg():
    w, h = 480, 631
    s = f'<path d="{rrect(2, 2, w - 4, h - 4, 34)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, "#ffe9a0"), (0.3, P.GOLD), (0.7, P.GOLD_DK), (1, "#8a5e18")])
    s += gd + f'<path d="{rrect(7, 7, w - 14, h - 14, 30)}" fill="{gu}"/>'
    s += f'<path d="{rrect(17, 17, w - 34, h - 34, 22)}" fill="{P.INK}"/>'
    gid = uid("rg")
    s += (f'<radialGradient id="{gid}" cx="0.5" cy="0.45" r="0.62"><stop offset="0" stop-color="#5c4888"/>'
          f'<stop offset="0.55" stop-color="#332750"/><stop offset="1" stop-color="#1a1328"/></radialGradient>')
    s += f'<path d="{rrect(21, 21, w - 42, h - 42, 19)}" fill="url(#{gid})"/>'
    # a faint rune circle behind where the weapon stands
    s += f'<circle cx="{w / 2}" cy="{h * 0.46}" r="150" fill="none" stroke="#8a70c0" stroke-width="3" opacity="0.22"/>'
    s += f'<circle cx="{w / 2}" cy="{h * 0.46}" r="130" fill="none" stroke="#8a70c0" stroke-width="1.5" ' \
         f'stroke-dasharray="6 10" opacity="0.25"/>'
    s += f'<path d="{rrect(26, 24, w - 52, 16, 8)}" fill="#fff" opacity="0.06"/>'
    # corner ornaments
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        cx = 30 if sx == 0 else w - 30
        cy = 30 if sy == 0 else h - 30
        s += cel(poly([(cx, cy - 18), (cx + 18, cy), (cx, cy + 18), (cx - 18, cy)]), P.GOLD, P.GOLD_DK, "#fff2b8",
                 k=2.5, h=1.2, sw=2.6)
        s += cel(circle(cx, cy, 6), P.GEM, P.GEM_DK, P.WHITE, k=1.6, h=0.8, sw=1.8)
    return s


def card_active():
    # only a thin rim shows round the card in front of it: a bright gold edge with a soft halo
    w, h = 260, 336
    s = ""
    for i, op in enumerate((0.18, 0.3, 0.5)):
        s += f'<path d="{rrect(i * 2, i * 2, w - i * 4, h - i * 4, 26 - i * 2)}" fill="{P.GOLD}" opacity="{op}"/>'
    gd, gu = lgrad([(0, "#fff6c8"), (0.5, P.GOLD), (1, P.EMBER)])
    s += gd + f'<path d="{rrect(6, 6, w - 12, h - 12, 20)}" fill="{gu}" stroke="{P.INK}" stroke-width="2"/>'
    s += f'<path d="{rrect(9, 9, w - 18, h - 18, 17)}" fill="none" stroke="#fffbe8" stroke-width="2.5"/>'
    s += f'<path d="{rrect(14, 14, w - 28, h - 28, 14)}" fill="#3a2a10" opacity="0.35"/>'
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        s += sparkle(x, y, 14)
    return s


def plate(w, h, body, edge, hi, r=None, border=None):
    """A dark inset plate with a coloured rim: the common shape of the card's plates."""
    r = r if r is not None else h * 0.32
    s = f'<path d="{rrect(1, 1, w - 2, h - 2, r)}" fill="{P.INK}"/>'
    gd, gu = lgrad([(0, lt(edge, 0.35)), (0.5, edge), (1, dk(edge, 0.4))])
    s += gd + f'<path d="{rrect(4, 4, w - 8, h - 8, r - 3)}" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, lt(body, 0.15)), (1, dk(body, 0.35))])
    bw = border if border is not None else h * 0.12
    s += gd2 + f'<path d="{rrect(4 + bw, 4 + bw, w - 8 - 2 * bw, h - 8 - 2 * bw, max(r - 3 - bw, 2))}" ' \
               f'fill="{gu2}" stroke="{P.INK}" stroke-width="1.5"/>'
    s += f'<path d="{rrect(8 + bw, 6 + bw, w - 16 - 2 * bw, (h - 8 - 2 * bw) * 0.3, 4)}" fill="{hi}" opacity="0.12"/>'
    return s


def name_plate():
    w, h = 440, 80
    d = poly([(24, 4), (w - 24, 4), (w - 4, h / 2), (w - 24, h - 4), (24, h - 4), (4, h / 2)])
    s = f'<path d="{d}" fill="{P.INK}" stroke="{P.INK}" stroke-width="4" stroke-linejoin="round"/>'
    gd, gu = lgrad([(0, "#ffe9a0"), (0.5, P.GOLD), (1, P.GOLD_DK)])
    s += gd + f'<path d="{poly([(26, 7), (w - 26, 7), (w - 9, h / 2), (w - 26, h - 7), (26, h - 7), (9, h / 2)])}" fill="{gu}"/>'
    gd2, gu2 = lgrad([(0, "#b8323e"), (0.5, "#8a1e2e"), (1, "#5a1020")])
    s += gd2 + f'<path d="{poly([(30, 13), (w - 30, 13), (w - 18, h / 2), (w - 30, h - 13), (30, h - 13), (18, h / 2)])}" ' \
               f'fill="{gu2}" stroke="{P.INK}" stroke-width="1.5"/>'
    s += f'<rect x="32" y="16" width="{w - 64}" height="12" fill="#fff" opacity="0.12"/>'
    return s


def check():
    d = poly([(8, 52), (22, 38), (40, 56), (80, 12), (94, 26), (40, 86)])
    s = glow(50, 52, 46, "#9dff7a", 0.35)
    s += cel(d, "#5ed65a", "#2e8a30", "#c8ffb8", k=4, h=2, sw=4)
    return drop(s)


def lock():
    # 96 x 112: a padlock, a bit taller than wide
    s = f'<path d="M30,48V32A20,20 0 0 1 70,32V48" fill="none" stroke="{P.INK}" stroke-width="16"/>'
    s += f'<path d="M30,48V32A20,20 0 0 1 70,32V48" fill="none" stroke="#a8b0bc" stroke-width="9"/>'
    s += f'<path d="M27,44V32A23,23 0 0 1 40,11" fill="none" stroke="#eef3f8" stroke-width="2.5" opacity="0.8"/>'
    body = rrect(12, 46, 76, 60, 10)
    s += cel(body, P.GOLD, P.GOLD_DK, "#fff2b8", k=5, h=2.5, sw=3.5)
    s += flat(rrect(18, 52, 64, 48, 6), "none", sw=1.5, ink=P.GOLD_DK)
    s += flat(smooth([(50, 62), (57, 68), (54, 76, "s"), (56, 90, "s"), (44, 90, "s"), (46, 76, "s"), (43, 68)], True, 0.8),
              P.INK, sw=0)
    return drop(s)


def flip():
    s = cel(circle(50, 50, 44), "#3a2c58", "#1e1630", "#6a5690", k=4, h=2, sw=3.5)
    s += flat(circle(50, 50, 38), "none", sw=1.5, ink=P.GOLD_DK)
    for rot in (0, 180):
        arc = "M24,46 A27,27 0 0 1 70,28"
        head = poly([(62, 16), (80, 28), (62, 38)])
        s += g(stroke(arc, P.INK, 11) + stroke(arc, P.GOLD, 6) + flat(head, P.GOLD, sw=2.6), f"rotate({rot} 50 50)")
    return s


def sorting_flag():
    # 80 x 96: a pennant hanging from the title strip with a sort sign
    s = f'<rect x="4" y="0" width="72" height="10" rx="3" fill="{P.INK}"/>'
    d = poly([(10, 4), (70, 4), (70, 88), (40, 72), (10, 88)])
    s += cel(d, "#3c6ac8", "#1e3a7a", "#8ab0ff", k=4, h=2, sw=3.5)
    s += f'<path d="M16,10H64" stroke="{P.GOLD}" stroke-width="3"/>'
    s += f'<path d="{poly([(16, 14), (64, 14), (64, 80), (40, 67), (16, 80)])}" fill="none" stroke="{P.GOLD_DK}" ' \
         f'stroke-width="1.5"/>'
    for i, wdt in enumerate((30, 22, 14)):
        y = 24 + i * 12
        s += f'<path d="{rrect(18, y, wdt, 7, 3)}" fill="{P.WHITE}" stroke="{P.INK}" stroke-width="1.8"/>'
    s += f'<path d="M56,22V54" stroke="{P.INK}" stroke-width="8" stroke-linecap="round"/>'
    s += f'<path d="M56,22V54" stroke="{P.WHITE}" stroke-width="4" stroke-linecap="round"/>'
    s += f'<path d="{poly([(47, 50), (65, 50), (56, 62)])}" fill="{P.WHITE}" stroke="{P.INK}" stroke-width="2" ' \
         f'stroke-linejoin="round"/>'
    return s


def collection_icon():
    s = ""
    for rot, col in ((-18, "#5a4682"), (0, "#6a5690"), (16, "#7a64a4")):
        c = rrect(30, 14, 40, 56, 6)
        s += g(cel(c, col, dk(col, 0.35), lt(col, 0.3), k=3, h=1.5) +
               flat(rrect(34, 18, 32, 48, 4), "none", sw=1.5, ink=P.GOLD_DK), f"rotate({rot} 50 86)")
    s += g(sword(36, 68, 66, 22, w=7), "rotate(16 50 86)")
    return drop(s)


def rarity_plate(w, h, col, wings=False, crown_tips=False):
    s = ""
    if crown_tips:
        # small gold spikes rising above the plate
        for x, hh in ((w / 2, 23), (w / 2 - 40, 15), (w / 2 + 40, 15), (w / 2 - 76, 9), (w / 2 + 76, 9)):
            s += cel(poly([(x - 15, 28), (x, 28 - hh), (x + 15, 28)]), P.GOLD, P.GOLD_DK, "#fff2b8", k=1.5, h=0.8, sw=2.4)
            s += cel(circle(x, 28 - hh, 3.6), "#ff5a5a" if hh > 20 else "#fff2b8", sw=1.4, k=0.6, h=0.3)
    if wings:
        for sx in (-1, 1):
            cx = w / 2 + sx * (w / 2 - 4)
            wd = smooth([(w / 2 + sx * (w / 2 - 26), h * 0.3), (cx, h * 0.12, "s"), (cx - sx * 6, h * 0.5),
                         (cx, h * 0.88, "s"), (w / 2 + sx * (w / 2 - 26), h * 0.7)], True, 0.7)
            s += cel(wd, lt(col, 0.35), col, P.WHITE, k=2, h=1, sw=2.6)
    top = 24 if crown_tips else 0
    ins = 16 if wings else 0
    pw, ph = w - 2 * ins, h - top
    s += g(plate(pw, ph, lt(col, 0.08), lt(col, 0.45), P.WHITE, r=ph * 0.3, border=ph * 0.1),
           f"translate({ins} {top})")
    # a glint on the rim
    s += sparkle(ins + pw * 0.14, top + ph * 0.22, ph * 0.16)
    return s


def main():
    out = []

    def put(name, w, h, body, view="0 0 100 100"):
        out.append(icon(name, w, h, body, view))

    put("ui_weapon_back_no_active", 480, 631, card_bg(), "0 0 480 631")
    put("ui_weapon_back_active", 260, 336, card_active(), "0 0 260 336")
    put("ui_weapon_tittle", 440, 80, name_plate(), "0 0 440 80")
    put("ui_weapon_back_damage", 480, 72, plate(480, 72, "#3a1a2a", "#c8323c", "#ff9a9a"), "0 0 480 72")
    put("ui_weapon_back_bonus", 480, 72, plate(480, 72, "#1a2e26", R["uncommon"], "#d0ffc8"), "0 0 480 72")
    put("ui_weapon_lvl", 200, 72, plate(200, 72, "#1a2040", "#4a7ae0", "#c0d8ff"), "0 0 200 72")
    put("ui_weapon_lock", 96, 112, lock(), "0 0 100 116.7")
    put("ui_weapon_check", 96, 96, check())
    put("ui_icon_flip", 64, 64, flip())
    put("ui_sorting_flag", 80, 96, sorting_flag(), "0 0 80 96")
    put("ui_collection_icon", 64, 64, collection_icon())
    put("ui_back_common", 228, 69, rarity_plate(228, 69, R["common"]), "0 0 228 69")
    put("ui_back_uncommon", 228, 69, rarity_plate(228, 69, R["uncommon"]), "0 0 228 69")
    put("ui_back_rare", 136, 70, rarity_plate(136, 70, R["rare"], wings=True), "0 0 136 70")
    put("ui_back_epic", 136, 70, rarity_plate(136, 70, R["epic"], wings=True), "0 0 136 70")
    put("ui_back_legendary", 264, 87, rarity_plate(264, 87, R["legendary"], crown_tips=True), "0 0 264 87")
    print(f"gen_collection_ui: {len(out)} images")


if __name__ == "__main__":
    main()
