"""Quest overlay art: the frame round the track reward, its glow (tinted in code), the
chop-point axe, the bramble lock that breaks away in five pieces, and the gem heaps."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, cel, circle, dk, drop, flat, gem, icon, lt, n, poly, rrect, shadow,  # noqa: E402
                     smooth, sparkle, star, stroke)

VINE = "#5c3b46"
VINE_HI = "#8a5e68"
LEAF = "#4f7a34"
THORN = "#e3d5b5"


def spline(pts, steps=12):
    """Dense points along a Catmull-Rom curve, for thorns that follow a vine."""
    out = []
    k = len(pts)
    for i in range(k - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, k - 1)]
        for j in range(steps):
            t = j / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[c]) + (-p0[c] + p2[c]) * t + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2
                                    + (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in (0, 1)))
    out.append(pts[-1])
    return out


def vine(pts, w, rng, thorn_every=3, thorn_len=None, leaves=0, taper=True):
    """A bramble stem: ink edge, stem colour, a light streak, thorns and a few leaves."""
    d = smooth(pts, closed=False)
    tl = thorn_len or w * 1.2
    s = ""
    thorns = ""
    dense = spline(pts, 10)
    for i in range(2, len(dense) - 1, thorn_every):
        (x0, y0), (x1, y1) = dense[i - 1], dense[i + 1]
        dx, dy = x1 - x0, y1 - y0
        m = math.hypot(dx, dy) or 1
        nx, ny = -dy / m, dx / m
        side = 1 if (i // thorn_every) % 2 else -1
        x, y = dense[i]
        frac = i / len(dense)
        ww = w * (1 - 0.5 * frac if taper else 1)
        bx, by = x + nx * side * ww * 0.35, y + ny * side * ww * 0.35
        tipx = bx + nx * side * tl * (0.8 + 0.4 * rng.random()) + dx / m * tl * 0.45
        tipy = by + ny * side * tl * (0.8 + 0.4 * rng.random()) + dy / m * tl * 0.45
        base = ww * 0.32
        thorns += flat(poly([(bx - dx / m * base, by - dy / m * base), (tipx, tipy), (bx + dx / m * base, by + dy / m * base)]),
                       THORN, sw=max(1.5, w * 0.14))
    s += thorns
    s += stroke(d, P.INK, w + max(3, w * 0.28))
    s += stroke(d, VINE, w)
    s += f'<path d="{d}" fill="none" stroke="{VINE_HI}" stroke-width="{n(w * 0.28)}" stroke-linecap="round" ' \
         f'transform="translate({n(-w * 0.18)},{n(-w * 0.18)})" opacity="0.8"/>'
    lv = ""
    for j in range(leaves):
        i = int((j + 0.5) / leaves * (len(dense) - 2)) + 1
        (x0, y0), (x1, y1) = dense[i - 1], dense[i + 1]
        a = math.degrees(math.atan2(y1 - y0, x1 - x0)) + (70 if j % 2 else -70)
        lv += leaf(dense[i][0], dense[i][1], w * 2.6, a, rng)
    return s + lv


def leaf(x, y, ln, ang, rng, color=LEAF):
    wd = ln * 0.42
    d = smooth([(0, 0, "s"), (ln * 0.35, -wd * 0.5), (ln * 0.75, -wd * 0.35), (ln, 0, "s"),
                (ln * 0.75, wd * 0.4), (ln * 0.35, wd * 0.5)])
    sw = max(1.6, ln * 0.05)
    s = cel(d, color, dk(color, 0.35), lt(color, 0.4), k=wd * 0.18, h=wd * 0.08, sw=sw)
    s += stroke(f"M{n(ln * 0.08)},0Q{n(ln * 0.5)},{n(-wd * 0.06)} {n(ln * 0.9)},0", dk(color, 0.45), sw * 0.6)
    # serrated tips read as thorny
    s += flat(poly([(ln * 0.5, -wd * 0.48), (ln * 0.58, -wd * 0.72), (ln * 0.64, -wd * 0.42)]), color, sw=sw * 0.7)
    return f'<g transform="translate({n(x)},{n(y)}) rotate({n(ang)})">{s}</g>'


# ---------- lock and pieces ----------

def lock_whole():
    W, H = 958, 408
    rng = random.Random(7)
    s = ""
    # back stems crossing the whole box (behind the reward base they stay hidden)
    s += vine([(-20, 330), (180, 250), (380, 300), (580, 220), (780, 270), (980, 180)], 22, rng, 3, 26, 3)
    s += vine([(-20, 90), (200, 150), (420, 100), (640, 170), (820, 110), (980, 150)], 20, rng, 3, 24, 3)
    # left mass
    s += vine([(-10, 200), (90, 170), (190, 230), (300, 190), (360, 120)], 30, rng, 3, 30, 3)
    s += vine([(0, 380), (110, 320), (220, 350), (320, 290)], 24, rng, 3, 26, 2)
    s += vine([(40, 20), (120, 90), (230, 60), (330, 40)], 18, rng, 3, 22, 2)
    # right mass
    s += vine([(970, 220), (860, 250), (760, 190), (660, 230), (600, 300)], 30, rng, 3, 30, 3)
    s += vine([(960, 40), (860, 90), (760, 60), (650, 100)], 22, rng, 3, 26, 2)
    s += vine([(950, 390), (840, 340), (730, 370), (640, 340)], 20, rng, 3, 24, 2)
    # a rusted padlock hanging from the left mass, and a chain link pair on the right
    s += padlock(250, 250, 70)
    return f'<g>{s}</g>'


def padlock(cx, cy, w):
    h = w * 0.9
    s = stroke(f"M{n(cx - w * 0.28)},{n(cy)}V{n(cy - h * 0.35)}A{n(w * 0.28)},{n(w * 0.28)} 0 0 1 "
               f"{n(cx + w * 0.28)},{n(cy - h * 0.35)}V{n(cy)}", P.INK, w * 0.2)
    s += stroke(f"M{n(cx - w * 0.28)},{n(cy)}V{n(cy - h * 0.35)}A{n(w * 0.28)},{n(w * 0.28)} 0 0 1 "
                f"{n(cx + w * 0.28)},{n(cy - h * 0.35)}V{n(cy)}", P.STONE, w * 0.11)
    s += cel(rrect(cx - w / 2, cy - h * 0.1, w, h * 0.72, w * 0.14), "#9a6a3a", "#5e3a1e", "#d09a5a",
             k=w * 0.08, h=w * 0.04, sw=4)
    s += flat(circle(cx, cy + h * 0.2, w * 0.09), P.INK, sw=0)
    s += flat(poly([(cx - w * 0.05, cy + h * 0.22), (cx + w * 0.05, cy + h * 0.22), (cx + w * 0.07, cy + h * 0.46),
                    (cx - w * 0.07, cy + h * 0.46)]), P.INK, sw=0)
    return s


def piece_leaf(W, H, ang, seed):
    """A single thorny leaf on a stub of stem, filling a W x H box."""
    rng = random.Random(seed)
    ln = H * 0.64
    s = vine([(W * 0.5, H * 0.96), (W * 0.52, H * 0.76)], max(5, W * 0.15), rng, 4, W * 0.18, 0, False)
    s += leaf(W * 0.5, H * 0.78, ln, ang, rng)
    return s


def piece_pair(W, H, seed):
    rng = random.Random(seed)
    s = vine([(W * 0.1, H * 0.9), (W * 0.45, H * 0.6), (W * 0.6, H * 0.45)], W * 0.12, rng, 4, W * 0.14, 0)
    s += leaf(W * 0.52, H * 0.55, W * 0.48, -75, rng)
    s += leaf(W * 0.52, H * 0.58, W * 0.42, 0, rng, lt(LEAF, 0.1))
    return s


def piece_branch(W, H, seed):
    rng = random.Random(seed)
    s = vine([(8, H * 0.7), (W * 0.3, H * 0.45), (W * 0.6, H * 0.62), (W - 10, H * 0.35)], 20, rng, 3, 22, 0)
    s += leaf(W * 0.36, H * 0.47, 48, -95, rng)
    s += leaf(W * 0.66, H * 0.6, 44, 80, rng, lt(LEAF, 0.1))
    s += leaf(W * 0.14, H * 0.62, 34, -120, rng, dk(LEAF, 0.1))
    return s


def piece_stem(W, H, seed):
    rng = random.Random(seed)
    s = vine([(W * 0.45, H - 6), (W * 0.6, H * 0.7), (W * 0.38, H * 0.4), (W * 0.55, 8)], 18, rng, 3, 20, 0)
    s += leaf(W * 0.5, H * 0.56, 36, -25, rng)
    s += leaf(W * 0.45, H * 0.32, 34, 205, rng, lt(LEAF, 0.1))
    s += leaf(W * 0.5, H * 0.8, 30, 200, rng, dk(LEAF, 0.1))
    return s


# ---------- reward frame, glow and icons ----------

def reward_border():
    outer = rrect(4, 4, 92, 92, 14)
    inner = rrect(14, 14, 72, 72, 8)
    s = cel(outer + inner, P.GOLD, P.GOLD_DK, "#fff1b8", k=3, h=1.5, sw=0)
    s += stroke(rrect(9, 9, 82, 82, 11), P.GOLD_DK, 1.2, op=0.8)
    s += flat(outer, "none", sw=SW) + flat(inner, "none", sw=2.4)
    for x, y in ((9, 9), (91, 9), (9, 91), (91, 91)):
        s += cel(star(x, y, 8, 3.4, 4), "#fff3c0", P.GOLD_DK, sw=1.8, k=1.2, h=0.6)
    for x, y in ((50, 9), (50, 91), (9, 50), (91, 50)):
        s += cel(poly([(x - 4.5, y), (x, y - 4.5), (x + 4.5, y), (x, y + 4.5)]), P.GEM, sw=1.6, k=1, h=0.6)
    return s


def glow_orb():
    s = '<radialGradient id="o" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff" stop-opacity="1"/>' \
        '<stop offset="0.22" stop-color="#fff" stop-opacity="0.75"/><stop offset="0.55" stop-color="#fff" stop-opacity="0.25"/>' \
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
    return s + '<circle cx="50" cy="50" r="50" fill="url(#o)"/>'


def axe_icon():
    s = cel(rrect(46, 14, 9, 80, 4.5), P.WOOD, dk(P.WOOD, 0.4), lt(P.WOOD, 0.4), k=3, h=1.4)
    s += cel(rrect(44.5, 78, 12, 14, 3), P.LEATHER, sw=2.4, k=1.5, h=0.8)
    for y in (81, 85, 89):
        s += stroke(f"M45,{y}l11,2", dk(P.LEATHER, 0.4), 1.2)
    head = smooth([(52, 18, "s"), (70, 8), (88, 14), (92, 34), (86, 54), (70, 50), (52, 40, "s")])
    s += cel(head, P.STEEL, dk(P.STEEL, 0.35), P.STEEL_HI, k=4, h=2)
    s += stroke("M86,16Q93,34 85,52", P.STEEL_HI, 2.6)
    s += cel(smooth([(50, 20, "s"), (38, 16), (34, 28), (50, 36, "s")]), P.STONE, sw=SW, k=2, h=1)
    s += cel(rrect(44, 16, 13, 24, 3), P.GOLD, P.GOLD_DK, sw=2.4, k=2, h=1)
    s += sparkle(80, 20, 6)
    return drop(f'<g transform="rotate(-20 50 52) translate(2 0)">{s}</g>', 1.2, 2, 1.4, 0.5)


def gem_heap(level):
    rng = random.Random(level)
    cols = [P.GEM, "#46b8ff", "#7af0e0", "#38d0ff"]
    s = shadow(50, 88, 12 + level * 12, 6 + level, 0.45)
    layout = {
        1: [(36, 74, 14), (62, 76, 13), (50, 60, 17)],
        2: [(24, 78, 12), (44, 80, 13), (64, 80, 12), (80, 78, 10), (34, 62, 14), (58, 62, 15), (47, 46, 16)],
        3: [(14, 80, 10), (30, 82, 12), (50, 84, 12), (70, 82, 12), (86, 80, 10), (22, 68, 12), (40, 68, 13),
            (60, 68, 13), (78, 68, 12), (32, 52, 13), (52, 52, 14), (70, 54, 12), (44, 38, 15), (60, 32, 11)],
    }[level]
    if level >= 2:
        # a mound of small loose gems under the big ones
        mound = smooth([(8 if level == 3 else 16, 88, "s"), (50, 88 - level * 22), (92 if level == 3 else 84, 88, "s")])
        s += cel(mound, "#1c8c9c", "#0f5a68", "#3fe0d0", k=3, h=1.5, sw=SW)
        for i in range(10 * level):
            x = rng.uniform(18, 82)
            y = rng.uniform(88 - level * 18, 86)
            s += flat(poly([(x, y - 3), (x + 2.6, y), (x, y + 3), (x - 2.6, y)]), rng.choice(["#7af0e0", "#bff8ff", "#46b8ff"]),
                      sw=0, op=0.8)
    for i, (x, y, r) in enumerate(layout):
        s += gem(x, y, r, cols[i % len(cols)], sw=2.4)
    s += sparkle(80, 30 + 10 * (3 - level), 7) + sparkle(20, 44 + 8 * (3 - level), 4.5)
    if level == 3:
        s += sparkle(86, 56, 4)
    return s


def main():
    out = []
    out.append(icon("ui_upgrade_back_icon_border", 256, 256, reward_border()))
    out.append(icon("vfx_glow_orb", 256, 256, glow_orb()))
    out.append(icon("ui_icon_axe", 128, 128, axe_icon()))
    out.append(icon("ui_quest_throns_0", 958, 408, lock_whole(), "0 0 958 408"))
    out.append(icon("ui_quest_throns_1", 48, 82, piece_leaf(48, 82, -80, 1), "0 0 48 82"))
    out.append(icon("ui_quest_throns_2", 57, 106, piece_leaf(57, 106, -100, 2), "0 0 57 106"))
    out.append(icon("ui_quest_throns_3", 211, 116, piece_branch(211, 116, 3), "0 0 211 116"))
    out.append(icon("ui_quest_throns_4", 86, 190, piece_stem(86, 190, 4), "0 0 86 190"))
    out.append(icon("ui_quest_throns_5", 86, 81, piece_pair(86, 81, 5), "0 0 86 81"))
    for lv in (1, 2, 3):
        out.append(icon(f"ui_icon_shop_gems_{lv}", 256, 256, gem_heap(lv)))
    return out


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
