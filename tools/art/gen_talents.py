"""Talent tiles: the tile frame and backing (both tinted in code, so drawn light and neutral)
and one pictogram per talent kind, all in one hand so the tree reads as a set."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, arrow, burst, cel, circle, clip, coin, coin_stack, crown, dk, drop,  # noqa: E402
                     flat, g, gem, glow, heart, hourglass, icon, lt, poly, rrect, skull,
                     smooth, sparkle, star, stroke, sword, wing)

ICON = 128
RED = "#e0463c"
GREEN = P.RARITY["uncommon"]
BLUE = P.RARITY["rare"]
PURPLE = P.RARITY["epic"]


# ---------- tile frame and backing (neutral, tinted in code) ----------

def tile_border():
    s = ""
    outer = rrect(3, 3, 94, 94, 16)
    inner = rrect(13, 13, 74, 74, 9)
    ring = outer + inner
    s += cel(ring, "#f4f4f4", "#a9a9a9", "#ffffff", k=3.2, h=1.6, sw=0)
    s += f'<path d="{ring}" fill="none" stroke="{P.INK}" stroke-width="2.6" stroke-linejoin="round"/>'
    s += stroke(rrect(7.5, 7.5, 85, 85, 12), "#ffffff", 1.2, op=0.7)
    s += flat(inner, "#5a5a5a", sw=2.2)
    for x, y in ((8, 8), (92, 8), (8, 92), (92, 92)):
        s += cel(circle(x, y, 4.2), "#ffffff", "#9c9c9c", "#ffffff", k=1.4, h=0.7, sw=1.8)
    for x, y, w, h in ((44, 2.5, 12, 5.5), (44, 92, 12, 5.5), (2.5, 44, 5.5, 12), (92, 44, 5.5, 12)):
        s += cel(rrect(x, y, w, h, 2.2), "#ffffff", "#a0a0a0", sw=1.6, k=1.2, h=0.6)
    return s


def tile_bg():
    s = '<radialGradient id="tb" cx="0.42" cy="0.38" r="0.7"><stop offset="0" stop-color="#ffffff"/>' \
        '<stop offset="0.7" stop-color="#d8d8d8"/><stop offset="1" stop-color="#a8a8a8"/></radialGradient>'
    d = rrect(2, 2, 96, 96, 10)
    s += flat(d, "url(#tb)", sw=0)
    # faint stone grain so a flat tint still has some texture
    grain = ""
    for i, (x, y, r) in enumerate(((22, 28, 7), (70, 22, 5), (78, 70, 8), (30, 76, 6), (52, 50, 4), (14, 56, 3),
                                   (60, 86, 4), (88, 40, 3))):
        grain += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#9a9a9a" opacity="{0.12 + 0.03 * (i % 3)}"/>'
    s += clip(d, grain + stroke(rrect(5, 5, 90, 90, 8), "#7a7a7a", 4, op=0.35))
    s += flat(d, "none", sw=2.4)
    return s


# ---------- pictograms ----------

def hand_tap():
    s = burst(30, 24, 19, P.EMBER, P.GOLD, 9)
    skin, cuff = "#f0c196", P.LEATHER
    h = ""
    h += cel(rrect(44, 14, 14, 44, 7), skin, sw=SW, k=3, h=1.5)           # pointing finger
    h += cel(smooth([(38, 52), (58, 46), (76, 50), (80, 64), (74, 82), (46, 84), (36, 72)]), skin, sw=SW, k=4, h=2)
    for i, y in enumerate((50, 60, 70)):                                      # curled fingers
        h += cel(rrect(60, y - 1, 20, 10, 5), skin, sw=SW * 0.8, k=2, h=1)
    h += cel(smooth([(38, 60), (30, 52), (26, 58), (32, 70), (40, 74)]), skin, sw=SW * 0.9, k=2, h=1)  # thumb
    h += stroke("M49,22 Q51,20 53,22", "#ffffff", 1.6, op=0.7)
    h += cel(rrect(40, 80, 40, 14, 3), cuff, sw=SW, k=2.5, h=1.2)
    h += stroke("M44,87H76", dk(cuff, 0.3), 1.4)
    s += g(h, "rotate(-32 52 60) translate(4 2)")
    return s


def gold_bonus():
    s = coin_stack(40, 90, 24, 4)
    s += coin(62, 48, 22)
    s += arrow(80, 76, 16, True, GREEN)
    return s


def gold_hit():
    s = coin(40, 62, 24)
    s += sword(86, 10, 44, 56, w=9, guard=1.0)
    for x, y, r in ((16, 36, 8), (70, 74, 7), (22, 88, 6)):
        s += coin(x, y, r, sw=2.2, mark=False)
    s += sparkle(54, 38, 10, P.GOLD) + sparkle(54, 38, 5)
    return s


def gold_offline():
    moon = smooth([(30, 8), (12, 22), (8, 44), (20, 62), (42, 66), (58, 56), (40, 54), (28, 42), (26, 24)])
    s = cel(moon, "#cfe0ff", "#7f94c9", "#ffffff", k=4, h=2)
    s += sparkle(58, 16, 6, "#fff6c0") + sparkle(48, 34, 4, "#fff6c0")
    s += coin_stack(64, 92, 26, 4)
    s += f'<g font-family="sans-serif" font-weight="bold" fill="{P.WHITE}" stroke="{P.INK}" stroke-width="1.6" ' \
         f'paint-order="stroke">' \
         f'<text x="64" y="36" font-size="16">z</text><text x="76" y="24" font-size="12">z</text></g>'
    return s


def horns(cx, cy, r, color=P.BONE):
    s = ""
    for sx in (-1, 1):
        hd = smooth([(cx + sx * r * 0.35, cy - r * 0.45), (cx + sx * r * 0.95, cy - r * 0.9),
                     (cx + sx * r * 1.05, cy - r * 1.45, "s"), (cx + sx * r * 0.7, cy - r * 1.05),
                     (cx + sx * r * 0.15, cy - r * 0.75)])
        s += cel(hd, color, sw=SW, k=2, h=1)
    return s


def monster_hp():
    s = horns(46, 52, 34, "#d8c9a8")
    s += heart(46, 54, 34, "#8fd14f")
    for sx in (-1, 1):
        s += flat(poly([(46 + sx * 6, 44), (46 + sx * 20, 38), (46 + sx * 18, 48)]), P.INK, sw=0)
    s += stroke("M36,64 L42,60 L46,64 L50,60 L56,64", P.INK, 2.4)
    s += arrow(80, 76, 17, False, RED)
    return s


def boss_hp():
    s = heart(46, 58, 34, P.BLOOD)
    s += stroke("M40,34 L48,48 L40,56 L50,68", dk(P.BLOOD, 0.45), 2.6)
    s += crown(46, 20, 40)
    s += arrow(80, 76, 17, False, RED)
    return s


def boss_time():
    s = hourglass(42, 52, 84)
    s += skull(78, 76, 17, horns=P.BONE)
    return s


def slot_frame(x, y, w, h):
    return cel(rrect(x, y, w, h, 8), P.PLUM, dk(P.PLUM, 0.35), lt(P.PLUM, 0.35), k=3, h=1.5) + \
        flat(rrect(x + 6, y + 6, w - 12, h - 12, 5), dk(P.DUSK, 0.2), sw=1.6)


def weapon_slot_dmg():
    s = slot_frame(8, 10, 66, 66)
    s += sword(18, 66, 66, 18, w=9)
    s += arrow(78, 74, 18, True, GREEN)
    return s


def weapon_slot_speed():
    s = ""
    for i, y in enumerate((30, 46, 62)):
        s += stroke(f"M{8 + i * 4},{y + 14}H{30 + i * 4}", "#bfe8ff", 4, op=0.9)
    s += wing(46, 62, 1.05, False, "#f4f4ff")
    s += wing(54, 62, 1.05, True, "#f4f4ff")
    s += sword(30, 90, 80, 12, w=9)
    return s


def boss_dmg():
    s = skull(46, 58, 30, horns="#cfc2a2")
    s += sword(90, 8, 40, 58, w=9)
    s += sparkle(64, 34, 9, P.GOLD) + sparkle(64, 34, 4)
    return s


def healthy_dmg():
    s = glow(46, 58, 44, "#9dff7a", 0.55)
    s += heart(46, 58, 32, "#5ed65a")
    s += stroke("M38,56H54M46,48V64", P.WHITE, 5)
    s += sword(92, 8, 56, 50, w=8)
    return s


def injured_dmg():
    s = heart(44, 56, 32, P.BLOOD)
    s += flat(poly([(44, 26), (38, 42), (48, 52), (40, 66), (46, 84), (54, 66), (46, 54), (54, 40)]),
              dk(P.BLOOD, 0.6), sw=0)
    for x, y, r in ((24, 88, 4), (34, 94, 3)):
        s += cel(smooth([(x, y - r * 2.2, "s"), (x + r, y), (x, y + r), (x - r, y)]), "#e04848", sw=1.8, k=1, h=0.5)
    s += sword(92, 8, 58, 48, w=8)
    return s


def double_hit():
    s = sword(14, 88, 86, 16, w=9)
    s += sword(86, 88, 14, 16, w=9)
    s += sparkle(50, 40, 14, P.GOLD) + sparkle(50, 40, 6)
    return s


def upgrade_cost():
    tag = poly([(14, 30), (30, 14), (82, 14), (82, 66), (30, 66)])
    s = cel(tag, P.PAPER, P.PAPER_DK, "#fffaf0", k=3, h=1.5)
    s += flat(circle(26, 40, 5), dk(P.DUSK, 0.1), sw=2)
    s += stroke("M22,36 Q8,26 14,12", P.INK, 2.2)
    s += coin(56, 40, 18)
    s += arrow(78, 76, 17, False, RED)
    return s


def boss_gems():
    s = skull(36, 44, 26, horns="#cfc2a2")
    s += gem(66, 70, 24, P.GEM)
    s += sparkle(88, 44, 6)
    return s


def class_bonus():
    sh = smooth([(46, 8, "s"), (80, 18, "s"), (78, 52), (46, 90, "s"), (14, 52), (12, 18, "s")])
    s = cel(sh, "#5a6ec8", "#34408a", "#8fa3ef", k=5, h=2)
    s += flat(smooth([(46, 16, "s"), (72, 24, "s"), (70, 50), (46, 80, "s"), (22, 50), (20, 24, "s")]),
              "none", sw=2.2, ink=P.GOLD)
    s += cel(star(46, 46, 20, 8.5), P.GOLD, sw=2.4, k=2, h=1)
    s += arrow(80, 76, 16, True, GREEN)
    return s


def exp_bonus():
    s = glow(44, 46, 42, BLUE, 0.5)
    s += cel(star(44, 48, 36, 15, 5), "#6fd3ff", "#2a86c0", "#d8f4ff", k=4, h=2)
    s += flat(star(44, 50, 17, 7, 5), "#e6f8ff", sw=0, op=0.75)
    s += sparkle(22, 16, 7) + sparkle(72, 18, 5)
    s += arrow(80, 76, 16, True, GREEN)
    return s


def boss_slayer():
    s = glow(50, 52, 48, "#ff5030", 0.5)
    s += skull(50, 60, 28, horns="#cfc2a2")
    s += crown(50, 26, 38)
    s += sword(12, 90, 92, 10, w=9)
    return s


def greedy_person():
    sack = smooth([(36, 30), (22, 50), (18, 74), (30, 92), (66, 92), (80, 74), (74, 50), (60, 30)])
    s = cel(sack, "#b98a52", "#7a5630", "#e0b97e", k=5, h=2)
    s += cel(smooth([(34, 32), (28, 18), (40, 22), (48, 14), (56, 22), (68, 18), (62, 32)]), "#b98a52", sw=SW, k=2, h=1)
    s += cel(rrect(32, 28, 32, 7, 3), P.BLOOD, sw=2.4, k=1.5, h=0.8)
    s += coin(48, 64, 15)
    for x, y, r in ((82, 88, 9), (14, 90, 7), (86, 66, 6)):
        s += coin(x, y, r, sw=2.2, mark=False)
    s += sparkle(76, 22, 8, P.GOLD) + sparkle(76, 22, 3)
    return s


def keen_eye():
    eye = smooth([(6, 50, "s"), (30, 24), (50, 20), (70, 24), (94, 50, "s"), (70, 76), (50, 80), (30, 76)])
    s = cel(eye, "#fffaf0", "#c8bca6", P.WHITE, k=3, h=1.5)
    iris = cel(circle(50, 50, 20), "#e6a61f", "#9c5c10", "#ffd878", k=3, h=1.5, sw=2.4)
    iris += flat(star(50, 50, 12, 5, 8), "#5a2a08", sw=0)
    iris += flat(circle(50, 50, 6), P.INK, sw=0)
    iris += flat(circle(44, 44, 4.5), P.WHITE, sw=0)
    s += clip(eye, iris)
    s += flat(eye, "none", sw=SW)
    for x1, y1, x2, y2 in ((50, 14, 50, 4), (28, 18, 22, 8), (72, 18, 78, 8), (14, 30, 6, 24), (86, 30, 94, 24)):
        s += stroke(f"M{x1},{y1}L{x2},{y2}", P.INK, 5) + stroke(f"M{x1},{y1}L{x2},{y2}", P.GOLD, 2.4)
    return s


def heavy_hitter():
    s = burst(30, 74, 22, P.EMBER, P.GOLD, 10)
    hm = ""
    hm += cel(rrect(46, 34, 9, 62, 4), P.WOOD, sw=SW, k=2.5, h=1)
    hm += cel(rrect(44, 86, 13, 10, 3), P.LEATHER, sw=2.4, k=1.5, h=0.8)
    hm += cel(rrect(22, 12, 56, 28, 5), P.STONE, dk(P.STONE, 0.4), lt(P.STONE, 0.5), k=4, h=2)
    hm += cel(rrect(16, 16, 10, 20, 3), P.STEEL, sw=2.4, k=2, h=1)
    hm += cel(rrect(74, 16, 10, 20, 3), P.STEEL, sw=2.4, k=2, h=1)
    hm += cel(rrect(42, 10, 16, 32, 3), P.GOLD, sw=2.4, k=2, h=1)
    s += g(hm, "rotate(-38 50 55) translate(8 -4)")
    return s


def fast_learner():
    s = wing(30, 48, 0.95, False, "#f4f4ff")
    s += wing(70, 48, 0.95, True, "#f4f4ff")
    s += cel(poly([(22, 30), (50, 36), (78, 30), (78, 78), (50, 84), (22, 78)]), "#7a2a3c", sw=SW, k=3, h=1.5)
    s += cel(poly([(26, 28), (50, 33), (50, 78), (26, 73)]), P.PAPER, P.PAPER_DK, sw=2.2, k=2.5, h=1)
    s += cel(poly([(74, 28), (50, 33), (50, 78), (74, 73)]), P.PAPER, P.PAPER_DK, sw=2.2, k=2.5, h=1)
    for i in range(4):
        y = 42 + i * 8
        s += stroke(f"M31,{y - 1}L45,{y + 2}", P.PAPER_DK, 2) + stroke(f"M55,{y + 2}L69,{y - 1}", P.PAPER_DK, 2)
    s += sparkle(50, 16, 9, P.GOLD) + sparkle(50, 16, 4)
    return s


def all_jack():
    s = ""
    # staff
    s += cel(rrect(46, 18, 8, 76, 4), P.WOOD, sw=SW, k=2, h=1)
    s += cel(circle(50, 16, 10), PURPLE, sw=SW, k=2.5, h=1.5)
    s += sparkle(47, 13, 4)
    # axe
    ax = cel(rrect(-4, -38, 8, 76, 4), P.WOOD, sw=SW, k=2, h=1)
    ax += cel(smooth([(2, -36, "s"), (22, -44), (28, -28), (22, -14), (2, -20, "s")]), P.STEEL, sw=SW, k=3, h=1.5)
    s += g(ax, "translate(30 56) rotate(-34)")
    # sword
    s += sword(28, 92, 82, 14, w=8)
    s += cel(star(78, 80, 14, 6), P.GOLD, sw=2.4, k=2, h=1)
    return s


ICONS = {
    "ui_talent_tap_dmg": hand_tap,
    "ui_talent_gold_bonus": gold_bonus,
    "ui_talent_gold_hit": gold_hit,
    "ui_talent_gold_offline": gold_offline,
    "ui_talent_monster_hp": monster_hp,
    "ui_talent_boss_hp": boss_hp,
    "ui_talent_boss_time": boss_time,
    "ui_talent_weapon_slot_dmg": weapon_slot_dmg,
    "ui_talent_weapon_slot_speed": weapon_slot_speed,
    "ui_talent_boss_dmg": boss_dmg,
    "ui_talent_healthy_dmg": healthy_dmg,
    "ui_talent_injured_dmg": injured_dmg,
    "ui_talent_double_hit": double_hit,
    "ui_talent_upgrade_cost": upgrade_cost,
    "ui_talent_boss_gems": boss_gems,
    "ui_talent_class_bonus": class_bonus,
    "ui_talent_exp_bonus": exp_bonus,
    "ui_talent_boss_slayer": boss_slayer,
    "ui_talent_greedy_person": greedy_person,
    "ui_talent_keen_eye": keen_eye,
    "ui_talent_heavy_hitter": heavy_hitter,
    "ui_talent_fast_learner": fast_learner,
    "ui_talent_all_jack": all_jack,
}


def main():
    out = [icon("ui_talent_bg_border", 128, 128, tile_border()),
           icon("ui_talent_bg", 112, 112, tile_bg())]
    for name, fn in ICONS.items():
        # a little margin so the shadow and outlines never touch the tile edge
        out.append(icon(name, ICON, ICON, drop(g(fn(), "translate(5 5) scale(0.9)")), "0 0 100 100"))
    return out


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
