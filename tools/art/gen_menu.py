"""Menu art: the on/off switches, the community-link badges (our own generic pictograms),
the five help-page scenes and the close mark."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, arrow, burst, cel, circle, clip, coin, crown, dk, drop, ell, flat,  # noqa: E402
                     g, glow, hourglass, icon, lt, n, poly, rrect, shadow, smooth, sparkle,
                     star, stroke, sword)

GREEN = P.RARITY["uncommon"]


# ---------- switches and close ----------

def switch(on):
    face = "#4fbf45" if on else "#5a4a6a"
    s = cel(rrect(4, 4, 92, 92, 22), P.GOLD, P.GOLD_DK, "#fff1b0", k=4, h=2)
    s += cel(rrect(13, 13, 74, 74, 15), face, dk(face, 0.35), lt(face, 0.35), k=5, h=2.5, sw=2.4)
    s += f'<path d="M18,30Q20,18 32,18H68Q80,18 82,30Z" fill="#fff" opacity="0.22"/>'
    if on:
        d = "M28,52L43,66L72,34"
        s += stroke(d, P.INK, 15) + stroke(d, P.WHITE, 8)
    else:
        d = "M32,32L68,68M68,32L32,68"
        s += stroke(d, P.INK, 15) + stroke(d, "#ff6a5a", 8)
    return s


def close_mark():
    s = cel(circle(50, 50, 44), P.GOLD, P.GOLD_DK, "#fff1b0", k=4, h=2)
    s += cel(circle(50, 50, 35), "#d8403a", "#8a1f24", "#ff8a7a", k=5, h=2.5, sw=2.4)
    s += f'<ellipse cx="50" cy="32" rx="22" ry="10" fill="#fff" opacity="0.2"/>'
    d = "M35,35L65,65M65,35L35,65"
    s += stroke(d, P.INK, 15) + stroke(d, P.WHITE, 8)
    return drop(f'<g transform="translate(3 2) scale(0.94)">{s}</g>', 1, 2, 1.4, 0.45)


# ---------- community badges ----------

def badge(face, pict):
    s = cel(circle(50, 50, 46), P.GOLD, P.GOLD_DK, "#fff1b0", k=4, h=2)
    s += cel(circle(50, 50, 38), face, dk(face, 0.35), lt(face, 0.3), k=5, h=2.5, sw=2.4)
    s += pict
    s += f'<path d="M22,36A30,30 0 0 1 78,36" fill="none" stroke="#fff" stroke-width="4" opacity="0.25" stroke-linecap="round"/>'
    return drop(f'<g transform="translate(3 2) scale(0.94)">{s}</g>', 1, 2, 1.4, 0.45)


def white(d):
    return cel(d, "#fbf7ef", "#c9c0b8", P.WHITE, k=2, h=1, sw=2.6)


def pict_controller():
    body = smooth([(30, 38), (70, 38), (80, 46), (84, 66), (76, 72), (66, 64), (34, 64), (24, 72), (16, 66), (20, 46)])
    s = white(body)
    s += flat("M30,47h5v5h5v5h-5v5h-5v-5h-5v-5h5z", P.INK, sw=0)
    for x, y in ((66, 48), (72, 54), (60, 54), (66, 60)):
        s += flat(circle(x, y, 3), P.INK, sw=0)
    return s


def pict_plane():
    s = white(poly([(20, 50), (80, 28), (66, 76), (50, 62)]))
    s += flat(poly([(50, 62), (80, 28), (44, 72)]), "#c9c0b8", sw=2.2)
    s += stroke("M50,62L80,28", P.INK, 2)
    return s


def pict_picture():
    s = white(rrect(22, 28, 56, 44, 6))
    inner = rrect(28, 34, 44, 32, 3)
    s += flat(inner, "#6fc3ef", sw=1.8)
    s += clip(inner, flat(poly([(28, 66), (42, 46), (52, 58), (60, 50), (72, 66)]), P.MOSS, sw=1.6)
              + flat(circle(62, 42, 4.5), P.GOLD, sw=1.4))
    return s


def pict_bubble():
    d = smooth([(50, 26), (76, 32), (80, 48), (70, 62), (54, 64), (42, 76, "s"), (42, 64), (26, 60), (20, 46), (26, 32)])
    s = white(d)
    for x in (38, 50, 62):
        s += flat(circle(x, 46, 4), P.INK, sw=0)
    return s


# ---------- help scenes ----------

W, H = 540, 330


def backdrop(sky=("#3a2a5a", "#7a4a6a"), ground="#3e3a2a"):
    s = (f'<linearGradient id="sk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky[0]}"/>'
         f'<stop offset="1" stop-color="{sky[1]}"/></linearGradient>')
    s += f'<rect width="{W}" height="{H}" fill="url(#sk)"/>'
    s += glow(420, 70, 120, "#ffd0a0", 0.35)
    # far hills and a ruined tower
    s += flat(smooth([(-10, 200), (80, 150), (180, 175), (280, 135), (380, 170), (470, 140), (560, 170), (560, 340, "s"),
                      (-10, 340, "s")]), "#2a2040", sw=0)
    s += flat("M60,170V110L70,100L80,110V150L90,150V170Z", "#2a2040", sw=0)
    s += flat(smooth([(-10, 230), (120, 215), (260, 228), (400, 212), (560, 226), (560, 340, "s"), (-10, 340, "s")]), ground,
              sw=0)
    s += flat(smooth([(-10, 246), (140, 238), (300, 248), (440, 236), (560, 244), (560, 340, "s"), (-10, 340, "s")]),
              dk(ground, 0.3), sw=0)
    rng = random.Random(len(sky[0]) + int(sky[1][1:], 16) % 97)
    # stars high in the sky
    for _ in range(18):
        x, y = rng.uniform(20, 520), rng.uniform(14, 110)
        s += f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(rng.uniform(0.8, 2))}" fill="#fff" opacity="{n(rng.uniform(0.3, 0.8))}"/>'
    # rocks and grass tufts along the ground line
    for x in (40, 118, 470, 505):
        y = 236 + rng.uniform(-2, 4)
        s += cel(smooth([(x - 14, y + 6, "s"), (x - 10, y - 6), (x + 2, y - 9), (x + 14, y + 6, "s")]), "#5a5266",
                 sw=2.4, k=2.5, h=1)
    for i in range(16):
        x = 20 + i * 33 + rng.uniform(-8, 8)
        y = 232 + rng.uniform(0, 10)
        blades = "".join(f"M{n(x)},{n(y)}q{n(dx * 0.3)},-8 {n(dx)},-{n(h)}" for dx, h in ((-6, 12), (0, 16), (6, 11)))
        s += stroke(blades, P.INK, 4.2) + stroke(blades, "#6a8a3a", 2.2)
    return s


def frame_edge():
    return (f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="14" fill="none" stroke="{P.INK}" stroke-width="4"/>'
            f'<rect x="7" y="7" width="{W - 14}" height="{H - 14}" rx="10" fill="none" stroke="{P.GOLD_DK}" stroke-width="2" opacity="0.8"/>')


def monster(cx, cy, r, color="#6fbf4a", horns=True, boss=False):
    s = shadow(cx, cy + r * 0.95, r * 1.0, r * 0.18, 0.5)
    if horns:
        for sx in (-1, 1):
            hd = smooth([(cx + sx * r * 0.3, cy - r * 0.7), (cx + sx * r * 0.75, cy - r * 1.2),
                         (cx + sx * r * 0.95, cy - r * 1.65, "s"), (cx + sx * r * 0.55, cy - r * 1.25),
                         (cx + sx * r * 0.08, cy - r * 0.85)])
            s += cel(hd, P.BONE, sw=SW * 1.3, k=3, h=1.5)
    body = smooth([(cx, cy - r), (cx + r * 0.85, cy - r * 0.55), (cx + r, cy + r * 0.3), (cx + r * 0.7, cy + r * 0.95, "s"),
                   (cx - r * 0.7, cy + r * 0.95, "s"), (cx - r, cy + r * 0.3), (cx - r * 0.85, cy - r * 0.55)])
    s += cel(body, color, dk(color, 0.35), lt(color, 0.35), k=r * 0.16, h=r * 0.07, sw=SW * 1.3)
    for sx in (-1, 1):
        s += flat(ell(cx + sx * r * 0.36, cy - r * 0.15, r * 0.17, r * 0.2), "#fff6d0", sw=SW)
        s += flat(circle(cx + sx * r * 0.32, cy - r * 0.12, r * 0.08), P.INK, sw=0)
        s += stroke(f"M{n(cx + sx * r * 0.18)},{n(cy - r * 0.42)}L{n(cx + sx * r * 0.56)},{n(cy - r * 0.34)}", P.INK, SW * 1.3)
    mouth = f"M{n(cx - r * 0.45)},{n(cy + r * 0.3)}Q{n(cx)},{n(cy + r * 0.6)} {n(cx + r * 0.45)},{n(cy + r * 0.3)}Z"
    s += flat(mouth, "#5a1a2a", sw=SW)
    for sx in (-1, 1):
        s += flat(poly([(cx + sx * r * 0.3, cy + r * 0.34), (cx + sx * r * 0.2, cy + r * 0.5), (cx + sx * r * 0.12, cy + r * 0.38)]),
                  P.WHITE, sw=1.5)
    if boss:
        s += g(crown(0, 0, r * 0.9), f"translate({n(cx)},{n(cy - r * 1.05)})")
    return s


def hp_bar(x, y, w, frac, color=P.BLOOD):
    s = cel(rrect(x, y, w, 16, 8), P.NIGHT, sw=3, k=0, h=0)
    s += cel(rrect(x + 3, y + 3, (w - 6) * frac, 10, 5), color, k=2, h=1, sw=0)
    return s


def pointer(x, y, sc=1.0, ang=-20):
    skin = "#f0c196"
    h = ""
    h += cel(rrect(-7, 0, 14, 44, 7), skin, sw=SW, k=3, h=1.5)
    h += cel(smooth([(-13, 34), (7, 28), (26, 32), (30, 46), (24, 64), (-4, 66), (-14, 54)]), skin, sw=SW, k=4, h=2)
    for y0 in (32, 42, 52):
        h += cel(rrect(9, y0 - 1, 20, 10, 5), skin, sw=SW * 0.8, k=2, h=1)
    h += cel(rrect(-11, 62, 40, 14, 3), "#5a6ec8", sw=SW, k=2.5, h=1.2)
    return f'<g transform="translate({n(x)},{n(y)}) rotate({ang}) scale({sc})">{h}</g>'


def number(x, y, text, size=34, fill=P.GOLD):
    return (f'<text x="{x}" y="{y}" font-family="sans-serif" font-weight="900" font-size="{size}" fill="{fill}" '
            f'stroke="{P.INK}" stroke-width="6" paint-order="stroke" text-anchor="middle">{text}</text>')


def step1():
    # tap the monster to strike it
    s = backdrop()
    s += monster(250, 160, 62)
    s += hp_bar(170, 24, 160, 0.7)
    s += sword(430, 215, 318, 118, w=16)
    s += burst(250, 176, 30, P.EMBER, P.GOLD, 10)
    s += pointer(246, 178, 1.2, -22)
    s += number(352, 92, "-24")
    return s + frame_edge()


def step2():
    # coins spill from the beaten monster; spend them on upgrades
    s = backdrop(("#2e2a50", "#6a4a5a"))
    s += monster(150, 160, 56, "#8f7ad8", horns=False)
    rng = random.Random(2)
    for i in range(7):
        x, y = 206 + i * 20 + rng.uniform(-6, 6), 140 + rng.uniform(-50, 60)
        s += coin(x, y, 13, sw=2.6)
    # an upgrade card on the right
    s += cel(rrect(350, 50, 170, 150, 14), P.PAPER, P.PAPER_DK, "#fffaf0", k=4, h=2, sw=3.5)
    s += g(sword(0, 0, 70, -70, w=12), "translate(372 150)")
    s += arrow(470, 110, 30, True, GREEN)
    s += cel(rrect(368, 160, 134, 30, 10), "#4fbf45", sw=3, k=3, h=1.5)
    s += coin(390, 175, 10, sw=2.2)
    s += stroke("M408,175H488", "#e8ffe0", 5, op=0.8)
    return s + frame_edge()


def card(x, y, rarity, weapon_angle=-45, sc=1.0):
    col = P.RARITY[rarity]
    s = cel(rrect(-34, -48, 68, 96, 8), col, dk(col, 0.35), lt(col, 0.35), k=3, h=1.5, sw=3)
    s += flat(rrect(-27, -41, 54, 82, 5), P.DUSK, sw=2)
    s += sword(-18, 28, 18, -30, w=8)
    return f'<g transform="translate({x},{y}) rotate({weapon_angle}) scale({sc})">{s}</g>'


def step3():
    # open chests to find weapons of every rarity
    s = backdrop(("#2a2244", "#4a3a6a"))
    s += glow(270, 140, 150, "#ffe08a", 0.55)
    s += card(170, 110, "uncommon", -18)
    s += card(270, 90, "legendary", 0)
    s += card(370, 110, "epic", 18)
    # the open chest below the cards
    s += cel(poly([(192, 180), (206, 140), (334, 140), (348, 180)]), "#5a1424", sw=3.5, k=3, h=0)
    s += glow(270, 175, 70, "#fff0a0", 0.8)
    for x, y in ((236, 176), (256, 170), (282, 172), (304, 176)):
        s += coin(x, y, 11, sw=2.2, mark=False)
    s += cel("M196,180H344V236Q344,242 338,242H202Q196,242 196,236Z", "#8c1f33", sw=3.5, k=5, h=2)
    s += cel(rrect(192, 176, 156, 12, 3), P.GOLD, P.GOLD_DK, "#fff1b0", k=2, h=1, sw=3)
    s += cel(rrect(192, 232, 156, 10, 3), P.GOLD, P.GOLD_DK, "#fff1b0", k=2, h=1, sw=3)
    s += cel("M258,184h24v22l-12,10l-12,-10z", P.GOLD, P.GOLD_DK, sw=2.6, k=2, h=1)
    for x, y, r in ((150, 60, 10), (400, 56, 8), (300, 36, 7), (226, 40, 6)):
        s += sparkle(x, y, r)
    return s + frame_edge()


def step4():
    # bosses must fall before the timer runs out
    s = backdrop(("#3a1a2a", "#8a3a3a"), "#3a2a22")
    s += monster(250, 178, 68, "#b8453c", horns=True, boss=True)
    s += hp_bar(150, 20, 200, 0.45)
    s += cel(rrect(380, 60, 130, 100, 14), P.DUSK, sw=3.5, k=3, h=1.5)
    s += g(hourglass(0, 0, 70), "translate(412 110)")
    s += number(470, 124, "0:25", 26, P.WHITE)
    s += burst(190, 130, 26, P.EMBER, P.GOLD, 9)
    return s + frame_edge()


def step5():
    # rebirth through the portal, spend skill points on talents
    s = backdrop(("#1e1a40", "#3a2a6a"))
    for i, r in enumerate((86, 70, 54, 38)):
        col = ("#5a2a9a", "#804acc", "#a880f0", "#e0d0ff")[i]
        s += flat(ell(150, 140, r * 0.75, r), col, sw=3 if i == 0 else 0)
    s += glow(150, 140, 100, "#b890ff", 0.4)
    s += sparkle(110, 70, 10) + sparkle(196, 200, 7)
    # a small talent tree
    tiles = [(330, 70, "legendary"), (290, 140, "rare"), (370, 140, "epic"), (330, 210, "common"), (450, 140, "uncommon")]
    for a, b in ((0, 1), (0, 2), (1, 3), (2, 3), (2, 4)):
        (x1, y1, _), (x2, y2, _) = tiles[a], tiles[b]
        s += stroke(f"M{x1},{y1}L{x2},{y2}", P.INK, 9) + stroke(f"M{x1},{y1}L{x2},{y2}", P.GOLD_DK, 4)
    for x, y, rar in tiles:
        col = P.RARITY[rar] if rar != "common" else "#9e7d59"
        s += cel(rrect(x - 26, y - 26, 52, 52, 9), col, sw=3, k=3, h=1.5)
        s += flat(rrect(x - 19, y - 19, 38, 38, 6), "#7d5c40", sw=2)
        s += cel(star(x, y, 12, 5.2), P.GOLD, P.GOLD_DK, "#fff1b0", sw=2, k=1.5, h=0.8)
    return s + frame_edge()


def main():
    out = [icon("ui_button_on", 96, 96, switch(True)),
           icon("ui_button_off", 96, 96, switch(False)),
           icon("ui_close", 96, 96, close_mark()),
           icon("ui_social_disc", 160, 160, badge(P.RARITY["epic"], pict_controller())),
           icon("ui_social_telegram", 160, 160, badge("#2a9a8a", pict_plane())),
           icon("ui_social_inst", 160, 160, badge("#d0603a", pict_picture())),
           icon("ui_social_twitter", 160, 160, badge("#3a5aa8", pict_bubble()))]
    for i, fn in enumerate((step1, step2, step3, step4, step5), 1):
        out.append(icon(f"ui_tutorial_mini_s_{i}", W, H, clip(rrect(0, 0, W, H, 16), fn()), f"0 0 {W} {H}"))
    return out


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
