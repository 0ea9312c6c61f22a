#!/usr/bin/env python3
"""Draws the four battle backgrounds into game/art/img as SVG (1354 x 1000, the scene's
1.354 : 1). The monster's feet land at about 82 % of the height, and a phone shows only the
middle ~62 % of the width, so the centre stays calm and the framing lives at the sides."""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import palette as P  # noqa: E402
from battle_shapes import reset_ids, blob, f, glow, line, mix, poly, uid  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "game", "art", "img")
W, H = 1354, 1000
FLOOR_Y = 818  # where the monster stands
INK = P.INK


def lin_grad(stops, x1=0, y1=0, x2=0, y2=1):
    gid = uid("lg")
    st = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                 for o, c, a in [(s + (None,))[:3] for s in stops])
    return gid, f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'


def rect_fill(fill, x=0, y=0, w=W, h=H, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"{extra}/>'


def sky(top, mid, bottom, y_end=H):
    gid, g = lin_grad([(0, top), (0.55, mid), (1, bottom)])
    return g + rect_fill(f"url(#{gid})", h=y_end)


def ridge(y, amp, seed, step=40, rough=0.55, bottom=H, x0=-20, x1=W + 20, smooth=False, fill="#000", stroke=None, sw=0):
    """A silhouette line across the scene (midpoint displacement), closed down to bottom."""
    rnd = random.Random(seed)
    n = 1
    pts = [y + rnd.uniform(-amp, amp), y + rnd.uniform(-amp, amp)]
    a = amp
    while (x1 - x0) / n > step:
        new = []
        for i in range(len(pts) - 1):
            new += [pts[i], (pts[i] + pts[i + 1]) / 2 + rnd.uniform(-a, a)]
        new.append(pts[-1])
        pts = new
        n *= 2
        a *= rough
    xs = [x0 + (x1 - x0) * i / (len(pts) - 1) for i in range(len(pts))]
    top = list(zip(xs, pts))
    if smooth:
        d = blob([(x1, bottom, "s"), (x0, bottom, "s")] + [(x, yy) for x, yy in top], 0.9).d()
    else:
        d = poly([(x0, bottom)] + top + [(x1, bottom)]).d()
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}/>'


def vignette(strength=0.55, color="#0a0612"):
    gid = uid("vg")
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.55" r="0.75"><stop offset="0.55" stop-color="{color}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="{strength}"/></radialGradient>'
            + rect_fill(f"url(#{gid})"))


def floor_light(cx, cy, rx, ry, color, op=0.5):
    gid = uid("fl")
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{color}" stop-opacity="{op}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#{gid})"/>')


def pine(x, base, h, w, fill, rnd=None, tiers=4, stroke=None):
    pts = [(x, base - h)]
    right = []
    for i in range(tiers):
        t = (i + 1) / tiers
        yy = base - h + h * t * 0.92
        ww = w * (0.35 + 0.65 * t)
        right.append((x + ww, yy))
        right.append((x + ww * 0.45, yy - h * 0.04))
    right = right[:-1]
    left = [(2 * x - px, py) for px, py in reversed(right)]
    pts = pts + right + [(x + w * 0.12, base), (x - w * 0.12, base)] + left
    st = f' stroke="{stroke}" stroke-width="3" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{poly(pts).d()}" fill="{fill}"{st}/>'


def leaves(cx, cy, rx, ry, fill, seed):
    """A clump of foliage: overlapping round leaf masses, outlined as one, lit on top."""
    rnd = random.Random(seed)
    balls = [(cx, cy, min(rx, ry) * 0.8)]
    for i in range(7):
        a = math.pi * 2 * i / 7 + rnd.uniform(-0.2, 0.2)
        balls.append((cx + math.cos(a) * rx * 0.6, cy + math.sin(a) * ry * 0.55, min(rx, ry) * rnd.uniform(0.45, 0.6)))
    lit = mix(fill, "#a0c870", 0.22)
    out = [f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 2)}" fill="{fill}" stroke="{INK}" stroke-width="5"/>' for x, y, r in balls]
    out += [f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{fill}"/>' for x, y, r in balls]
    out += [f'<circle cx="{f(x - r * 0.2)}" cy="{f(y - r * 0.25)}" r="{f(r * 0.6)}" fill="{lit}" opacity="0.7"/>' for x, y, r in balls[1:] if y < cy]
    return "".join(out)


def stars(n, seed, y_max, color="#fff"):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(0, y_max)
        r = rnd.choice((1.2, 1.6, 2.2, 3))
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" fill="{color}" opacity="{rnd.uniform(0.4, 0.95):.2f}"/>')
    return "".join(out)


def motes(n, seed, y0, y1, color, rmin=2, rmax=5, x0=0, x1=W):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.uniform(rmin, rmax)
        out.append(glow(x, y, r * 3.5, color, 0.55) + f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.6)}" fill="{mix(color, "#ffffff", 0.6)}"/>')
    return "".join(out)


def doc(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'{body}\n</svg>\n')


# ---------------------------------------------------------------- scenes

def forest():
    s = [sky("#1b2a4a", "#3f5a78", "#c9a27a", 760)]
    s.append(glow(677, 470, 420, "#ffd9a0", 0.45))
    s.append(f'<circle cx="980" cy="170" r="62" fill="#f4ecd0"/><circle cx="1002" cy="158" r="56" fill="#dbd2b8" opacity="0.35"/>')
    s.append(glow(980, 170, 160, "#f4ecd0", 0.35))
    # far mountains and three rows of pines, each nearer row darker and bluer-green
    s.append(ridge(470, 90, 3, fill="#56708a", smooth=True))
    rnd = random.Random(11)
    for row, (base, hmin, hmax, col, gap) in enumerate(((610, 110, 170, "#3c5a62", 34), (660, 150, 230, "#2a4450", 46), (700, 200, 300, "#1d3038", 60))):
        x = -30 + rnd.uniform(0, gap)
        while x < W + 40:
            if not (row == 2 and 430 < x < 924):
                h = rnd.uniform(hmin, hmax)
                s.append(pine(x, base + rnd.uniform(-10, 10), h, h * 0.3, col, tiers=4 + row))
            x += gap * rnd.uniform(0.6, 1.2)
        s.append(ridge(base - 6, 8, 20 + row, fill=col, smooth=True))
    # warm light shafts through the trees
    for x, w_ in ((520, 70), (640, 40), (760, 90)):
        gid, g = lin_grad([(0, "#ffe8b0", 0.2), (1, "#ffe8b0", 0)])
        s.append(g + f'<path d="M{x},0 L{x + w_},0 L{x + w_ + 140},{FLOOR_Y} L{x + 60},{FLOOR_Y}Z" fill="url(#{gid})"/>')
    # clearing floor
    gid, g = lin_grad([(0, "#4a6a34"), (1, "#1f3420")])
    s.append(g + ridge(720, 14, 31, fill=f"url(#{gid})", smooth=True))
    s.append(floor_light(677, FLOOR_Y + 10, 420, 90, "#c8e08a", 0.45))
    # dirt path leading back to the clearing
    s.append(f'<path d="M560,1000 C600,900 640,840 660,790 L700,790 C720,840 780,900 820,1000Z" fill="#6a5234" opacity="0.75"/>')
    rnd = random.Random(5)
    for _ in range(70):
        x = rnd.uniform(0, W)
        y = rnd.uniform(760, 990)
        hh = rnd.uniform(14, 30) * (0.6 + (y - 760) / 300)
        c = rnd.choice(("#2f4a24", "#5a7c38", "#3e5e2a"))
        s.append(f'<path d="M{f(x)},{f(y)} l{f(-hh * 0.25)},{f(-hh)} l{f(hh * 0.2)},{f(hh * 0.6)} l{f(hh * 0.15)},{f(-hh * 0.9)} l{f(hh * 0.1)},{f(hh * 0.9)} l{f(hh * 0.25)},{f(-hh * 0.7)} l{f(-hh * 0.05)},{f(hh)}Z" fill="{c}"/>')
    # framing trunks, roots and foliage at the edges
    for side in (0, 1):
        x = 90 if side == 0 else W - 90
        sgn = 1 if side == 0 else -1
        trunk = blob([(x - 70 * sgn, -10, "s"), (x + 60 * sgn, -10, "s"), (x + 50 * sgn, 600), (x + 90 * sgn, 900), (x + 160 * sgn, 1010, "s"),
                      (x - 200 * sgn, 1010, "s"), (x - 80 * sgn, 880), (x - 60 * sgn, 500)])
        s.append(f'<path d="{trunk.d()}" fill="#1a1410" stroke="{INK}" stroke-width="4"/>')
        s.append(line([(x + 20 * sgn, 60), (x + 10 * sgn, 400), (x + 30 * sgn, 700)], "#3a2c20", 8))
        s.append(line([(x - 30 * sgn, 200), (x - 34 * sgn, 500)], "#3a2c20", 6))
        for i in range(7):
            cx = x + sgn * (i * 80 - 40)
            cy = 30 + (i % 3) * 46 + i * 8
            s.append(leaves(cx, cy, 130 - i * 9, 80 - i * 4, ("#152a1c", "#1d3a24", "#102016")[i % 3], 100 + i + side * 10))
    # mushrooms at the foot of the trunks
    for x, y, r in ((250, 930, 26), (292, 950, 18), (1100, 940, 24), (1060, 960, 16)):
        s.append(f'<rect x="{x - r * 0.25}" y="{y - r * 0.4}" width="{r * 0.5}" height="{r * 0.9}" fill="#e8dcc0" stroke="{INK}" stroke-width="3"/>')
        s.append(f'<path d="M{x - r},{y - r * 0.3} Q{x},{y - r * 1.5} {x + r},{y - r * 0.3}Z" fill="#c83a3a" stroke="{INK}" stroke-width="3"/>')
    s.append(motes(22, 9, 380, 900, "#e8ff8a", 2, 4))
    s.append(vignette(0.6))
    return "".join(s)


def cave():
    s = [rect_fill("#120e1c")]
    # glowing opening far behind the monster
    s.append(glow(677, 470, 360, "#5a8ab8", 0.55))
    s.append(f'<path d="M470,800 C480,560 560,400 677,380 C800,400 880,560 890,800Z" fill="#2a3a5a" opacity="0.8"/>')
    s.append(f'<path d="M540,800 C550,600 610,470 677,460 C750,470 810,600 820,800Z" fill="#4a6a90" opacity="0.6"/>')
    # back walls on both sides, three depths
    for depth, (col, inset) in enumerate((("#2a2438", 420), ("#211c2e", 300), ("#171322", 170))):
        for side in (0, 1):
            rnd = random.Random(40 + depth * 2 + side)
            pts = [(-20, -20, "s")]
            for i in range(9):
                y = i * 125
                x = inset + rnd.uniform(-60, 60) - (1 - abs(y - 520) / 520) * 60
                pts.append((x, y))
            pts.append((-20, 1020, "s"))
            if side:
                pts = [(W - p[0],) + tuple(p[1:]) for p in pts]
            s.append(f'<path d="{blob(pts, 0.8).d()}" fill="{col}" stroke="{INK}" stroke-width="3"/>')
    # ceiling with stalactites
    rnd = random.Random(77)
    ceil = [(-20, -20, "s"), (W + 20, -20, "s")]
    x = W + 20
    while x > -20:
        w_ = rnd.uniform(40, 110)
        depth = rnd.uniform(60, 220) * (1.3 - 0.6 * math.cos((x - 677) / 677 * math.pi / 2) ** 2)
        if 480 < x < 880:
            depth *= 0.45
        ceil += [(x, 60 + rnd.uniform(0, 40), "s"), (x - w_ / 2, 60 + depth, "s")]
        x -= w_
    ceil.append((-20, 80, "s"))
    s.append(f'<path d="{poly(ceil).d()}" fill="#1c1728" stroke="{INK}" stroke-width="3"/>')
    # floor
    gid, g = lin_grad([(0, "#3a3248"), (1, "#15111e")])
    s.append(g + ridge(740, 16, 12, fill=f"url(#{gid})", smooth=True, stroke=INK, sw=3))
    s.append(floor_light(677, FLOOR_Y + 10, 400, 80, "#8ab0e0", 0.35))
    s.append(f'<ellipse cx="677" cy="{FLOOR_Y + 60}" rx="200" ry="26" fill="#3a5a80" opacity="0.55"/>'
             f'<ellipse cx="660" cy="{FLOOR_Y + 54}" rx="90" ry="8" fill="#8ab8e8" opacity="0.35"/>')
    # stalagmites at the sides
    for x, hh, w_ in ((60, 380, 120), (200, 240, 80), (330, 150, 60), (1040, 170, 60), (1160, 260, 90), (1300, 360, 120)):
        d = blob([(x - w_ / 2, 1010, "s"), (x - w_ * 0.2, 1000 - hh * 0.6), (x, 1000 - hh, "s"), (x + w_ * 0.25, 1000 - hh * 0.5), (x + w_ / 2, 1010, "s")]).d()
        s.append(f'<path d="{d}" fill="#2a2438" stroke="{INK}" stroke-width="3"/>')
        s.append(line([(x - w_ * 0.05, 1000 - hh * 0.85), (x - w_ * 0.2, 990)], "#463e58", 6))
    # crystal clusters
    for cx, cy, sc, col in ((230, 700, 1.0, "#3fe0d0"), (150, 560, 0.7, "#a060ff"), (1150, 680, 1.1, "#a060ff"),
                            (1240, 520, 0.7, "#3fe0d0"), (360, 900, 0.8, "#3fe0d0"), (1010, 910, 0.8, "#a060ff")):
        s.append(glow(cx, cy, 150 * sc, col, 0.45))
        for ang, ln in ((-0.5, 90), (0, 130), (0.45, 80), (-0.2, 60), (0.25, 100)):
            a = ang - math.pi / 2
            tx, ty = cx + math.cos(a) * ln * sc, cy + math.sin(a) * ln * sc
            px, py = -math.sin(a) * 14 * sc, math.cos(a) * 14 * sc
            bx, by = cx + math.cos(a) * ln * sc * 0.75, cy + math.sin(a) * ln * sc * 0.75
            s.append(f'<path d="{poly([(cx + px, cy + py), (bx + px, by + py), (tx, ty), (bx - px, by - py), (cx - px, cy - py)]).d()}" '
                     f'fill="{col}" stroke="{INK}" stroke-width="3"/>')
            s.append(f'<path d="{poly([(cx, cy), (bx, by), (tx, ty), (bx - px, by - py), (cx - px, cy - py)]).d()}" fill="#ffffff" opacity="0.3"/>')
    s.append(motes(14, 4, 300, 900, "#8affff", 2, 3.5))
    s.append(vignette(0.7))
    return "".join(s)


def castle():
    s = [sky("#0e0c24", "#2a2452", "#6a4a7a", 780)]
    s.append(stars(120, 2, 520))
    s.append(f'<circle cx="330" cy="190" r="80" fill="#f0e6ff"/><circle cx="360" cy="176" r="72" fill="#2a2452" opacity="0.15"/>')
    s.append(glow(330, 190, 220, "#d0c0ff", 0.4))
    # distant hills and the ruined keep
    s.append(ridge(600, 40, 8, fill="#2e2a4e", smooth=True))
    keep = "#1f1b38"
    towers = [(560, 330, 90, True), (720, 260, 110, False), (860, 360, 80, True), (430, 420, 70, False), (980, 440, 70, True)]
    for x, top, w_, broken in towers:
        pts = [(x - w_ / 2, 700)]
        if broken:
            pts += [(x - w_ / 2, top + 30), (x - w_ * 0.2, top), (x, top + 40), (x + w_ * 0.15, top + 10), (x + w_ / 2, top + 50)]
        else:
            for i in range(5):
                xx = x - w_ / 2 + w_ * i / 4
                pts += [(xx, top), (xx + w_ / 8, top)] if i < 4 else [(xx, top)]
                if i < 4:
                    pts += [(xx + w_ / 8, top + 18), (xx + w_ / 4, top + 18)]
        pts.append((x + w_ / 2, 700))
        s.append(f'<path d="{poly(pts).d()}" fill="{keep}"/>')
        for wy in range(top + 70, 640, 90):
            s.append(f'<path d="M{x - 9},{wy + 30} V{wy + 10} Q{x},{wy} {x + 9},{wy + 10} V{wy + 30}Z" fill="#ffb050" opacity="0.7"/>')
    s.append(f'<path d="M380,700 V520 H1040 V700Z" fill="{keep}"/>')
    for i in range(10):
        x = 400 + i * 64
        s.append(f'<rect x="{x}" y="500" width="32" height="22" fill="{keep}"/>')
    # arches of a fallen hall in the middle distance
    arch_c = "#2e2848"
    for side in (0, 1):
        for i in range(3):
            x = 120 + i * 150 if side == 0 else W - 120 - i * 150
            if 380 < x < 980:
                continue
            hh = 420 - i * 60
            s.append(f'<path d="M{x - 50},{780} V{780 - hh} H{x + 50} V780Z" fill="{arch_c}" stroke="{INK}" stroke-width="3"/>')
            s.append(f'<path d="M{x - 50},{780 - hh} h100 v-26 h-100Z" fill="#3a3458" stroke="{INK}" stroke-width="3"/>')
            for y in range(800 - hh, 780, 60):
                s.append(line([(x - 50, y), (x + 50, y)], "#1f1b38", 3))
    # courtyard floor of worn flagstones
    gid, g = lin_grad([(0, "#4a4262"), (1, "#1e1a30")])
    s.append(g + f'<path d="M-10,760 Q677,730 1364,760 V1010 H-10Z" fill="url(#{gid})" stroke="{INK}" stroke-width="3"/>')
    for r in range(6):
        y = 770 + r * r * 8 + r * 14
        s.append(line([(-10, y), (W + 10, y)], "#1a1628", 3, opacity=0.7))
        n = 8 + r * 2
        off = (r % 2) * 0.5
        for i in range(n + 1):
            x = (i + off) / n * W
            y2 = 770 + (r + 1) ** 2 * 8 + (r + 1) * 14
            s.append(line([(677 + (x - 677) * 0.9, y), (677 + (x - 677) * 1.05, y2)], "#1a1628", 3, opacity=0.7))
    s.append(floor_light(677, FLOOR_Y + 10, 400, 80, "#b0a0e0", 0.35))
    # torn banners and broken pillars framing the sides
    for side in (0, 1):
        sg = 1 if side == 0 else -1
        x = 70 if side == 0 else W - 70
        s.append(f'<path d="M{x - 60},1010 V160 l30,-30 l20,40 l40,-50 l30,40 V1010Z" fill="#3a3458" stroke="{INK}" stroke-width="4"/>')
        for y in range(220, 1000, 110):
            s.append(line([(x - 60, y), (x + 60, y)], "#2a2444", 4))
        s.append(line([(x - 30, 200), (x - 36, 980)], "#524a74", 6))
        bx = x + sg * 110
        s.append(f'<path d="M{bx - 45},210 H{bx + 45} V520 l-18,-30 l-14,46 l-22,-40 l-16,30 l-15,-26Z" fill="#7a1a2a" stroke="{INK}" stroke-width="4"/>')
        s.append(f'<path d="M{bx - 20},300 l20,-30 l20,30 l-20,40Z" fill="{P.GOLD}" stroke="{INK}" stroke-width="3"/>')
        s.append(f'<rect x="{bx - 55}" y="196" width="110" height="16" fill="#4a3a2a" stroke="{INK}" stroke-width="3"/>')
    for x, y, r in ((250, 940, 40), (300, 970, 26), (1110, 950, 44), (1060, 978, 24)):
        s.append(f'<path d="{blob([(x - r, y + r * 0.4), (x - r * 0.6, y - r * 0.5), (x + r * 0.3, y - r * 0.6), (x + r, y + r * 0.4)]).d()}" fill="#3a3458" stroke="{INK}" stroke-width="3"/>')
    s.append(motes(8, 6, 300, 700, "#d0c0ff", 1.5, 3))
    s.append(vignette(0.6))
    return "".join(s)


def volcano():
    s = [sky("#2a0e18", "#8a2a1a", "#f08a3a", 760)]
    s.append(glow(677, 560, 500, "#ffb050", 0.35))
    # erupting volcano far behind
    s.append(f'<path d="M300,700 L560,330 Q600,300 640,320 L680,300 Q720,300 760,330 L1060,700Z" fill="#3a1a20"/>')
    s.append(glow(660, 300, 160, "#ffb030", 0.9))
    s.append(f'<path d="M600,326 C610,400 590,470 570,560 L585,562 C615,470 640,410 650,330Z" fill="#ff8a2a"/>')
    s.append(f'<path d="M700,326 C720,420 760,500 800,600 L812,596 C780,500 740,410 716,330Z" fill="#ff6a1a"/>')
    # ash plume
    rnd = random.Random(3)
    for i in range(14):
        cx = 660 + rnd.uniform(-50, 50) + i * 14
        cy = 270 - i * 22
        r = 40 + i * 8
        s.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{r}" fill="{mix("#2a1418", "#6a3a3a", i / 14)}" opacity="0.85"/>')
    s.append(ridge(650, 50, 14, fill="#2a1218"))
    s.append(ridge(700, 40, 15, fill="#1e0c12"))
    # black rock spires framing the sides
    for x, hh, w_ in ((40, 640, 150), (190, 470, 110), (310, 300, 80), (1050, 300, 80), (1170, 480, 110), (1310, 660, 160)):
        d = poly([(x - w_ / 2, 1010), (x - w_ * 0.3, 1000 - hh * 0.55), (x - w_ * 0.1, 1000 - hh), (x + w_ * 0.2, 1000 - hh * 0.8),
                  (x + w_ * 0.35, 1000 - hh * 0.4), (x + w_ / 2, 1010)]).d()
        s.append(f'<path d="{d}" fill="#1a0c10" stroke="{INK}" stroke-width="4"/>')
        s.append(line([(x - w_ * 0.1, 1000 - hh * 0.95), (x - w_ * 0.25, 1000 - hh * 0.5), (x - w_ * 0.3, 990)], "#4a2024", 6))
    # cracked ground with lava seams
    gid, g = lin_grad([(0, "#3a1c1c"), (1, "#140a0c")])
    s.append(g + ridge(744, 12, 22, fill=f"url(#{gid})", smooth=True, stroke=INK, sw=3))
    s.append(floor_light(677, FLOOR_Y + 10, 420, 80, "#ff8a3a", 0.35))
    for pts in ([(0, 860), (160, 850), (260, 880), (400, 870)], [(1354, 880), (1200, 862), (1090, 890), (960, 880)],
                [(300, 990), (420, 940), (520, 950)], [(1050, 1000), (940, 950), (840, 960)]):
        s.append(line(pts, "#ff5a1a", 14, opacity=0.35) + line(pts, "#ffb040", 6) + line(pts, "#fff0a0", 2))
    # lava pool at the right edge
    s.append(f'<ellipse cx="1200" cy="960" rx="160" ry="34" fill="#ff6a1a" stroke="{INK}" stroke-width="4"/>'
             f'<ellipse cx="1190" cy="954" rx="110" ry="18" fill="#ffc050"/>')
    s.append(glow(1200, 950, 200, "#ff8a2a", 0.45))
    s.append(motes(40, 12, 200, 950, "#ff9a3a", 1.5, 3.5))
    s.append(vignette(0.6, "#12040a"))
    return "".join(s)


SCENES = {"back_1": forest, "back_2": cave, "back_3": castle, "back_4": volcano}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in SCENES.items():
        if len(sys.argv) > 1 and name not in sys.argv[1:]:
            continue
        reset_ids()  # same ids whichever subset is regenerated
        P.write(os.path.join(OUT, name + ".svg"), doc(fn()))


if __name__ == "__main__":
    main()
