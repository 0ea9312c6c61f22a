#!/usr/bin/env python3
"""Draws the monsters, the mimic and the bosses into game/art/img as SVG.
Each creature stands on the bottom edge of a square canvas (drawn in a 200 x 200 box),
faces the viewer and fills most of the canvas, so the game can anchor it by its feet."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import palette as P  # noqa: E402
from battle_shapes import (reset_ids, blob, cel, ell, flat, glow, line, mat, mirror_pts, mix, poly,  # noqa: E402
                           shadow, sym, uid, f)

OUT = os.path.join(HERE, "..", "..", "game", "art", "img")
PX = 576  # about twice the largest on-screen size of the monster box
INK = P.INK
MOUTH = "#3b0d1c"
TONGUE = "#d0506a"
SW = 2.4


def both(fn, *a, **kw):
    """Draws a part and its mirror image about the vertical centre line."""
    return fn(*a, side=1, **kw) + fn(*a, side=-1, **kw)


def mx(x, side):
    return x if side > 0 else 200 - x


def mpts(pts, side):
    return pts if side > 0 else list(reversed(mirror_pts(pts)))


def eye(cx, cy, r, iris="#f2c230", pupil="round", angry=0.0, skin=None, sclera="#fbf3dc",
        ry=None, side=1):
    """An eye with sclera, iris, pupil and glint; angry slants a lid of the skin colour."""
    ry = ry or r
    s = [flat(ell(cx, cy, r, ry), sclera, sw=SW * 0.8)]
    ir = r * 0.62
    s.append(f'<circle cx="{f(cx)}" cy="{f(cy + ry * 0.08)}" r="{f(ir)}" fill="{iris}"/>')
    if pupil == "slit":
        s.append(f'<ellipse cx="{f(cx)}" cy="{f(cy + ry * 0.08)}" rx="{f(ir * 0.25)}" ry="{f(ir * 0.85)}" fill="{INK}"/>')
    else:
        s.append(f'<circle cx="{f(cx)}" cy="{f(cy + ry * 0.08)}" r="{f(ir * 0.5)}" fill="{INK}"/>')
    s.append(f'<circle cx="{f(cx - r * 0.28)}" cy="{f(cy - ry * 0.25)}" r="{f(r * 0.2)}" fill="#fff"/>')
    if angry and skin:
        # lid drops toward the nose
        inner = cx - side * r * 1.3
        outer = cx + side * r * 1.3
        lid = poly([(outer, cy - ry * 1.4), (inner, cy - ry * 1.4), (inner, cy - ry + ry * 2 * angry),
                    (outer, cy - ry * 0.9)])
        cid = uid("ey")
        s.insert(0, f'<clipPath id="{cid}"><path d="{ell(cx, cy, r, ry).d()}"/></clipPath>')
        s.append(f'<g clip-path="url(#{cid})"><path d="{lid.d()}" fill="{skin}"/></g>')
        s.append(line([(outer + side * r * 0.1, cy - ry * 0.95), (inner, cy - ry + ry * 2 * angry)], INK, SW * 0.9))
        s.append(flat(ell(cx, cy, r, ry), "none", sw=SW * 0.8))
    return "".join(s)


def eyes(dx, cy, r, **kw):
    return (eye(100 + dx, cy, r, side=1, **kw) + eye(100 - dx, cy, r, side=-1, **kw))


def glow_eye(cx, cy, r, color, core="#fff", ry=None):
    ry = ry or r * 0.7
    return (glow(cx, cy, r * 3.2, color, 0.75) + flat(ell(cx, cy, r, ry), color, sw=SW * 0.7)
            + f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r * 0.45)}" ry="{f(ry * 0.45)}" fill="{core}"/>')


def teeth(pts_top, pts_bot=None, color=P.BONE, sw=1.2):
    """Triangles hanging from a row of points (x, y, length)."""
    s = []
    for x, y, ln in pts_top:
        w = abs(ln) * 0.45 + 1.5
        s.append(flat(poly([(x - w, y), (x + w, y), (x, y + ln)]), color, sw=sw))
    for x, y, ln in (pts_bot or []):
        w = abs(ln) * 0.45 + 1.5
        s.append(flat(poly([(x - w, y), (x + w, y), (x, y - ln)]), color, sw=sw))
    return "".join(s)


def horn(base_x, base_y, tip_x, tip_y, width, bend, color, side=1, rings=0):
    """A tapering horn from a wide root to a point along a curve bent sideways by bend."""
    import math
    bx, tx = mx(base_x, side), mx(tip_x, side)
    dx, dy = tx - bx, tip_y - base_y
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    cx, cy = (bx + tx) / 2 + nx * bend * side, (base_y + tip_y) / 2 + ny * bend * side

    def at(t):
        x = (1 - t) ** 2 * bx + 2 * (1 - t) * t * cx + t * t * tx
        y = (1 - t) ** 2 * base_y + 2 * (1 - t) * t * cy + t * t * tip_y
        gx = 2 * (1 - t) * (cx - bx) + 2 * t * (tx - cx)
        gy = 2 * (1 - t) * (cy - base_y) + 2 * t * (tip_y - cy)
        g = math.hypot(gx, gy) or 1.0
        return x, y, -gy / g, gx / g

    steps = 6
    left, right = [], []
    for i in range(steps):
        t = i / steps
        x, y, px, py = at(t)
        w = width / 2 * (1 - t) ** 0.8
        left.append((x + px * w, y + py * w))
        right.append((x - px * w, y - py * w))
    pts = left + [(tx, tip_y, "s")] + list(reversed(right))
    b, sh, hi = mat(color, 0.4, 0.4)
    out = cel(blob(pts), b, sh, hi, k=3, h=1.5, sw=SW)
    for i in range(rings):
        t = 0.18 + i * 0.16
        x, y, px, py = at(t)
        w = width / 2 * (1 - t) ** 0.8
        out += line([(x + px * w * 0.9, y + py * w * 0.9), (x - px * w * 0.9, y - py * w * 0.9)], sh, 1.4)
    return out


def fur(cx, cy, r_out, r_in, n, start, end, jitter=0.0):
    """Jagged outline points around an arc, for fur tufts and ragged cloth."""
    import math
    pts = []
    for i in range(n * 2 + 1):
        a = start + (end - start) * i / (n * 2)
        rr = r_out if i % 2 == 0 else r_in
        if jitter:
            rr += jitter * math.sin(i * 2.3)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a), "s" if i % 2 == 0 else None))
    return [(p[0], p[1], "s") if p[2] else (p[0], p[1]) for p in pts]


def doc(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PX}" height="{PX}" viewBox="0 0 200 200">\n'
            f'{body}\n</svg>\n')


# ---------------------------------------------------------------- creatures

def slime():
    b, sh, hi = "#72d35a", "#2e8a48", "#c9ff9c"
    body = sym([(100, 40), (112, 46), (132, 66), (160, 102), (180, 150), (182, 182), (168, 196), (100, 198)])
    spots = (f'<circle cx="70" cy="160" r="7" fill="{sh}" opacity="0.5"/>'
             f'<circle cx="140" cy="120" r="4" fill="{sh}" opacity="0.5"/>'
             f'<circle cx="128" cy="172" r="5" fill="{hi}" opacity="0.5"/>')
    s = [shadow(100, 195, 88, 6)]
    s.append(cel(body, b, sh, hi, k=12, h=3, extra=spots))
    s.append(f'<path d="M58,95 C66,72 84,58 96,54" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.75"/>')
    s.append('<circle cx="52" cy="110" r="3.5" fill="#fff" opacity="0.75"/>')
    s.append(eyes(26, 118, 15, iris="#3b2a14", skin=b, angry=0.25))
    mouth = blob([(76, 148), (100, 152), (124, 148), (118, 166), (100, 172), (82, 166)])
    s.append(flat(mouth, MOUTH))
    s.append(flat(blob([(90, 164), (100, 160), (110, 164), (106, 171), (94, 171)]), TONGUE, sw=1.2))
    s.append(teeth([(84, 150, 6), (116, 150, 6)]))
    return "".join(s)


def goblin():
    skin, sk_sh, sk_hi = "#7fb241", "#3f6b2a", "#c4e37c"
    s = [shadow(100, 195, 70, 6)]
    # legs and feet
    for side in (1, -1):
        leg = blob(mpts([(112, 160), (126, 160), (128, 186), (138, 190), (140, 197, "s"), (108, 197, "s"), (110, 184)], side))
        s.append(cel(leg, skin, sk_sh, sk_hi, k=4))
    # club (behind the hand)
    club = blob([(146, 170), (152, 172), (176, 128), (194, 110), (196, 94), (184, 86), (170, 96), (158, 126)])
    s.append(cel(club, P.WOOD, P.WOOD_DK, "#a8714a", k=5,
                 extra=line([(180, 100), (186, 94)], P.WOOD_DK, 2) + line([(166, 126), (170, 118)], P.WOOD_DK, 2)))
    for x, y in ((190, 98), (178, 106), (188, 114)):
        s.append(flat(poly([(x - 3, y), (x + 5, y - 3), (x + 1, y + 4)]), P.STEEL, sw=1.2))
    # body and tunic
    body = sym([(100, 108), (124, 112), (136, 132), (138, 164), (126, 170), (100, 172)])
    s.append(cel(body, skin, sk_sh, sk_hi, k=6))
    tunic = sym([(100, 124), (128, 124), (138, 150), (142, 172, "s"), (128, 168), (118, 176), (106, 168), (100, 174)])
    t, tsh, thi = mat(P.LEATHER)
    s.append(cel(tunic, t, tsh, thi, k=5, extra=line([(70, 146), (130, 146)], P.WOOD_DK, 3)))
    s.append(flat(poly([(94, 142), (106, 142), (106, 150), (94, 150)]), P.GOLD, sw=1.4))
    # arms
    for side in (1, -1):
        arm = blob(mpts([(128, 118), (142, 126), (154, 150), (156, 162), (146, 166), (136, 146), (126, 134)], side))
        s.append(cel(arm, skin, sk_sh, sk_hi, k=4))
        s.append(cel(ell(mx(151, side), 162, 8, 7), skin, sk_sh, sk_hi, k=3))
    # ears
    for side in (1, -1):
        ear = blob(mpts([(128, 62), (160, 50), (194, 36, "s"), (168, 70), (136, 88)], side))
        s.append(cel(ear, skin, sk_sh, sk_hi, k=5,
                     extra=f'<path d="{blob(mpts([(136, 68), (160, 58), (180, 46, "s"), (162, 70), (138, 80)], side)).d()}" fill="#d98b7a" opacity="0.7"/>'))
    head = sym([(100, 38), (122, 42), (136, 60), (138, 86), (126, 110), (100, 118)])
    s.append(cel(head, skin, sk_sh, sk_hi, k=8, h=2.5))
    s.append(eyes(17, 72, 9, iris="#ffd23d", pupil="slit", angry=0.45, skin=skin))
    nose = blob([(100, 74), (108, 90), (100, 96), (92, 90)])
    s.append(cel(nose, skin, sk_sh, None, k=3))
    mouth = blob([(80, 100), (100, 104), (120, 100), (112, 110), (100, 112), (88, 110)])
    s.append(flat(mouth, MOUTH, sw=2))
    s.append(teeth([(88, 101, 5), (100, 103, 4), (111, 101, 5)], [(84, 106, 6), (116, 106, 6)]))
    return "".join(s)


def skeleton():
    bone, b_sh, b_hi = "#e8dcc0", "#9d8e72", "#fffaf0"
    s = [shadow(100, 195, 60, 5)]
    # legs
    for side in (1, -1):
        s.append(line(mpts([(110, 150), (114, 172), (116, 192)], side), INK, 9))
        s.append(line(mpts([(110, 150), (114, 172), (116, 192)], side), bone, 5))
        s.append(cel(ell(mx(114, side), 172, 5, 4.5), bone, b_sh, b_hi, k=2))
        s.append(cel(blob(mpts([(108, 190), (124, 188), (132, 197, "s"), (106, 197, "s")], side)), bone, b_sh, b_hi, k=2))
    # pelvis
    pelvis = sym([(100, 138), (120, 140), (124, 152), (112, 158), (100, 152)])
    s.append(cel(pelvis, bone, b_sh, b_hi, k=3))
    # spine
    s.append(line([(100, 140), (100, 96)], INK, 9) + line([(100, 140), (100, 96)], bone, 5))
    # ribs
    for i, y in enumerate((100, 110, 120)):
        w = 26 - i * 4
        for side in (1, -1):
            s.append(line(mpts([(101, y), (100 + w, y + 2), (100 + w + 2, y + 10), (103, y + 12)], side), INK, 6.5))
            s.append(line(mpts([(101, y), (100 + w, y + 2), (100 + w + 2, y + 10), (103, y + 12)], side), bone, 3))
    # rusty sword in the right hand
    blade = poly([(150, 150), (156, 150), (160, 60), (153, 44), (146, 60)])
    s.append(cel(blade, "#a89a8c", "#6e5c52", "#d8d0c6", k=3,
                 extra=f'<circle cx="152" cy="90" r="3" fill="#8a4a2a" opacity="0.7"/><circle cx="155" cy="120" r="2" fill="#8a4a2a" opacity="0.7"/>'))
    s.append(cel(poly([(138, 150), (168, 148), (168, 154), (138, 156)]), P.STONE, "#3b3546", None, k=2))
    s.append(cel(poly([(150, 156), (157, 156), (157, 172), (150, 172)]), P.WOOD, P.WOOD_DK, None, k=2))
    # arms
    for side in (1, -1):
        s.append(line(mpts([(122, 96), (136, 126), (150, 154)], side), INK, 8))
        s.append(line(mpts([(122, 96), (136, 126), (150, 154)], side), bone, 4.5))
        s.append(cel(ell(mx(136, side), 126, 4.5), bone, b_sh, b_hi, k=2))
        s.append(cel(blob(mpts([(146, 150), (158, 150), (160, 162), (148, 164)], side)), bone, b_sh, b_hi, k=2))
    # shoulders
    s.append(cel(sym([(100, 90), (124, 90), (130, 98), (118, 102), (100, 100)]), bone, b_sh, b_hi, k=3))
    # skull
    skull = sym([(100, 22), (122, 26), (136, 44), (136, 64), (126, 76), (120, 90), (100, 92)])
    s.append(cel(skull, bone, b_sh, b_hi, k=7, h=2.5,
                 extra=line([(120, 30), (112, 40), (116, 48)], b_sh, 1.6)))
    for side in (1, -1):
        sock = blob(mpts([(104, 52), (124, 48), (128, 62), (118, 70), (106, 66)], side))
        s.append(flat(sock, "#1a0f22", sw=1.8))
        s.append(glow(mx(116, side), 60, 10, "#ff5a3d", 0.9))
        s.append(f'<circle cx="{f(mx(116, side))}" cy="60" r="3" fill="#ffd0a0"/>')
    s.append(flat(poly([(100, 68), (105, 78), (95, 78)]), "#1a0f22", sw=1.4))
    s.append(line([(84, 84), (116, 84)], INK, 1.6))
    for x in (88, 94, 100, 106, 112):
        s.append(line([(x, 80), (x, 89)], INK, 1.3))
    return "".join(s)


def bat():
    fur_c, f_sh, f_hi = "#5b3f7a", "#2f1f47", "#8e6db3"
    wing, w_sh, w_hi = "#7a4a8c", "#3f2350", "#b07fc2"
    s = [shadow(100, 195, 46, 5)]
    for side in (1, -1):
        w = blob(mpts([(112, 96), (130, 62), (160, 40), (196, 34, "s"), (188, 70), (194, 110, "s"),
                       (170, 104), (160, 128, "s"), (142, 116), (126, 138, "s"), (114, 120)], side), 0.8)
        ribs = "".join(line(mpts([(120, 92), p], side), w_sh, 1.8) for p in ((188, 40), (190, 104), (160, 124), (128, 134)))
        s.append(cel(w, wing, w_sh, w_hi, k=6, extra=ribs))
        s.append(flat(poly(mpts([(194, 34), (198, 26), (190, 34)], side)), P.BONE, sw=1.2))
    # feet dangling onto the ground
    for side in (1, -1):
        s.append(line(mpts([(108, 160), (112, 182), (112, 194)], side), INK, 6) + line(mpts([(108, 160), (112, 182), (112, 194)], side), f_sh, 3))
        s.append(cel(blob(mpts([(106, 192), (118, 190), (120, 197, "s"), (104, 197, "s")], side)), "#c9a0c8", "#8a5f8a", None, k=2))
    body = sym([(100, 82), (118, 86), (132, 106), (134, 134), (124, 156), (100, 168)])
    s.append(cel(body, fur_c, f_sh, f_hi, k=8, extra=f'<path d="{sym([(100, 112), (112, 116), (116, 138), (108, 154), (100, 158)]).d()}" fill="{f_hi}" opacity="0.45"/>'))
    # ears
    for side in (1, -1):
        ear = blob(mpts([(108, 64), (128, 30, "s"), (136, 72), (120, 84)], side))
        s.append(cel(ear, fur_c, f_sh, f_hi, k=4, extra=f'<path d="{blob(mpts([(114, 66), (127, 40, "s"), (130, 70), (120, 78)], side)).d()}" fill="#d98bb0" opacity="0.8"/>'))
    head = sym([(100, 56), (118, 60), (132, 74), (132, 92), (120, 106), (100, 110)])
    s.append(cel(head, fur_c, f_sh, f_hi, k=6))
    for side in (1, -1):
        s.append(glow_eye(mx(114, side), 80, 7, "#ff3d5a", ry=5.5))
    s.append(cel(blob([(94, 90), (106, 90), (104, 96), (96, 96)]), "#c9a0c8", "#8a5f8a", None, k=1.5, sw=1.6))
    mouth = blob([(86, 98), (100, 101), (114, 98), (108, 106), (100, 108), (92, 106)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(teeth([(91, 99, 7), (109, 99, 7)]))
    return "".join(s)


def wolf():
    c, sh, hi = "#8a93a6", "#4a4f66", "#c9d0de"
    belly = "#d7dbe4"
    s = [shadow(100, 195, 80, 6)]
    # tail curling at the side
    tail = blob([(140, 186), (168, 180), (186, 156), (192, 130), (182, 126), (176, 150), (160, 168), (138, 172)])
    s.append(cel(tail, c, sh, hi, k=5))
    # sitting haunches
    for side in (1, -1):
        h = blob(mpts([(116, 140), (144, 146), (156, 172), (150, 196, "s"), (112, 196, "s")], side))
        s.append(cel(h, c, sh, hi, k=6))
    body = sym([(100, 96), (126, 104), (136, 136), (130, 170), (120, 196, "s"), (100, 196)])
    s.append(cel(body, c, sh, hi, k=7))
    chest = sym([(100, 108), (116, 112), (124, 128), (118, 150), (108, 160, "s"), (104, 152), (100, 164, "s")])
    s.append(cel(chest, belly, "#9aa0b4", None, k=4))
    # front legs
    for side in (1, -1):
        leg = blob(mpts([(108, 140), (122, 140), (124, 186), (130, 190), (130, 197, "s"), (106, 197, "s"), (108, 186)], side))
        s.append(cel(leg, c, sh, hi, k=4, extra=line(mpts([(114, 192), (114, 197)], side), INK, 1.4) + line(mpts([(120, 192), (120, 197)], side), INK, 1.4)))
    # ears
    for side in (1, -1):
        ear = blob(mpts([(112, 40), (132, 8, "s"), (142, 50), (128, 56)], side))
        s.append(cel(ear, c, sh, hi, k=4, extra=f'<path d="{blob(mpts([(118, 40), (131, 18, "s"), (136, 46), (126, 50)], side)).d()}" fill="#5a3a4a" opacity="0.8"/>'))
    # head with cheek ruff
    head = sym([(100, 30), (120, 34), (136, 48), (146, 66, "s"), (138, 70), (148, 84, "s"), (134, 86), (126, 100), (110, 108), (100, 112)])
    s.append(cel(head, c, sh, hi, k=7))
    muzzle = sym([(100, 66), (110, 68), (118, 82), (116, 96), (106, 104), (100, 106)])
    s.append(cel(muzzle, belly, "#9aa0b4", "#fff", k=4))
    s.append(eyes(20, 62, 7, iris="#ffcf3a", pupil="slit", angry=0.5, skin=c))
    s.append(cel(blob([(92, 78), (108, 78), (104, 86), (96, 86)]), "#2b2233", INK, "#6b5a78", k=1.5, sw=1.6))
    mouth = blob([(88, 92), (100, 96), (112, 92), (106, 104), (100, 106), (94, 104)])
    s.append(flat(mouth, MOUTH, sw=1.6))
    s.append(teeth([(91, 93, 8), (109, 93, 8)], [(95, 104, 4), (105, 104, 4)]))
    # forehead fur tufts
    s.append(line([(92, 40), (96, 48)], sh, 2) + line([(108, 40), (104, 48)], sh, 2))
    return "".join(s)


def mushroom():
    cap, c_sh, c_hi = "#d23a3a", "#7d1f2e", "#ff8a7a"
    stem, s_sh, s_hi = "#efe2c4", "#b9a27c", "#fffaf0"
    s = [shadow(100, 195, 64, 6)]
    for side in (1, -1):
        foot = blob(mpts([(104, 170), (124, 170), (130, 190), (138, 197, "s"), (104, 197, "s")], side))
        s.append(cel(foot, "#a07a52", "#6b4a30", None, k=3))
    body = sym([(100, 92), (124, 96), (134, 128), (132, 164), (122, 180), (100, 184)])
    s.append(cel(body, stem, s_sh, s_hi, k=8))
    for side in (1, -1):
        arm = blob(mpts([(128, 126), (146, 134), (158, 154), (150, 160), (140, 146), (128, 142)], side))
        s.append(cel(arm, stem, s_sh, s_hi, k=3))
        s.append(cel(ell(mx(154, side), 158, 7, 6), stem, s_sh, s_hi, k=2))
    # cap with gills underneath
    gill = sym([(100, 76), (150, 80), (176, 94), (150, 104), (100, 106)])
    s.append(cel(gill, "#c9a070", "#8a6440", None, k=3,
                 extra="".join(line([(100 + x, 84), (100 + x * 1.1, 104)], "#8a6440", 1.2) for x in range(-70, 71, 8))))
    capd = sym([(100, 8), (130, 12), (162, 30), (184, 62), (190, 86), (176, 94), (150, 90), (100, 88)])
    spots = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.8}" fill="#fbf0dc"/>'
                    for x, y, r in ((100, 30, 10), (64, 50, 8), (140, 48, 9), (40, 78, 6), (166, 74, 6), (118, 70, 5), (80, 74, 5)))
    s.append(cel(capd, cap, c_sh, c_hi, k=9, h=3, extra=spots))
    s.append(eyes(15, 126, 8, iris="#6a3ab0", angry=0.3, skin=stem))
    mouth = blob([(88, 146), (100, 150), (112, 146), (108, 156), (100, 158), (92, 156)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(teeth([(93, 147, 4), (107, 147, 4)]))
    s.append(f'<ellipse cx="72" cy="140" rx="6" ry="3.5" fill="#f29a8a" opacity="0.7"/><ellipse cx="128" cy="140" rx="6" ry="3.5" fill="#f29a8a" opacity="0.7"/>')
    return "".join(s)


def imp():
    skin, sk_sh, sk_hi = "#d84a36", "#7d1f2a", "#ff9a6a"
    wing, w_sh = "#5a2040", "#2f0f24"
    s = [shadow(100, 195, 50, 5)]
    for side in (1, -1):
        w = blob(mpts([(116, 100), (140, 60), (176, 40, "s"), (172, 66), (190, 80, "s"), (168, 90), (178, 112, "s"), (150, 110), (124, 124)], side), 0.8)
        s.append(cel(w, wing, w_sh, "#8a4060", k=5, extra=line(mpts([(120, 104), (174, 46)], side), w_sh, 1.6) + line(mpts([(122, 110), (186, 82)], side), w_sh, 1.6)))
    # tail
    s.append(line([(118, 168), (150, 180), (170, 166), (176, 146)], INK, 7) + line([(118, 168), (150, 180), (170, 166), (176, 146)], skin, 3.5))
    s.append(cel(poly([(176, 132), (186, 150), (168, 148)]), skin, sk_sh, None, k=2))
    for side in (1, -1):
        leg = blob(mpts([(104, 156), (120, 156), (124, 176), (118, 184), (126, 190), (128, 197, "s"), (106, 197, "s"), (108, 182)], side))
        s.append(cel(leg, skin, sk_sh, sk_hi, k=4))
    body = sym([(100, 112), (118, 116), (126, 136), (122, 160), (100, 166)])
    s.append(cel(body, skin, sk_sh, sk_hi, k=6, extra=f'<path d="{sym([(100, 126), (110, 130), (112, 150), (100, 156)]).d()}" fill="{sk_hi}" opacity="0.35"/>'))
    for side in (1, -1):
        arm = blob(mpts([(118, 120), (136, 128), (146, 148), (138, 152), (128, 138)], side))
        s.append(cel(arm, skin, sk_sh, sk_hi, k=3))
        for i in range(3):
            s.append(flat(poly(mpts([(140 + i * 3, 150), (144 + i * 3, 150), (143 + i * 3, 158)], side)), P.BONE, sw=1))
    for side in (1, -1):
        s.append(horn(118, 52, 140, 10, 13, 14, "#3a2a30", side=side, rings=2))
        ear = blob(mpts([(128, 70), (158, 60, "s"), (134, 84)], side))
        s.append(cel(ear, skin, sk_sh, sk_hi, k=3))
    head = sym([(100, 42), (122, 48), (134, 66), (130, 90), (116, 106), (100, 110)])
    s.append(cel(head, skin, sk_sh, sk_hi, k=7))
    s.append(eyes(14, 74, 8, iris="#ffe13a", pupil="slit", angry=0.5, skin=skin))
    mouth = blob([(80, 88), (100, 96), (120, 88), (112, 100), (100, 104), (88, 100)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(teeth([(86, 90, 5), (94, 94, 4), (106, 94, 4), (114, 90, 5)]))
    return "".join(s)


def orc():
    skin, sk_sh, sk_hi = "#6f8f3a", "#3a5226", "#aac46a"
    met, m_sh, m_hi = mat("#8c8a98", 0.45, 0.45)
    s = [shadow(100, 195, 84, 6)]
    for side in (1, -1):
        leg = blob(mpts([(106, 150), (134, 150), (138, 184), (150, 190), (150, 197, "s"), (108, 197, "s"), (108, 180)], side))
        s.append(cel(leg, "#5a3a28", "#35201a", "#7a5440", k=5))
        s.append(cel(blob(mpts([(108, 184), (140, 184), (152, 197, "s"), (106, 197, "s")], side)), "#3b2a22", INK, "#5a4034", k=2))
    body = sym([(100, 84), (136, 88), (156, 110), (152, 150), (138, 164), (100, 166)])
    s.append(cel(body, skin, sk_sh, sk_hi, k=9))
    # belt and loin plate
    s.append(cel(sym([(100, 142), (146, 142), (146, 154), (100, 154)]), P.LEATHER, P.WOOD_DK, None, k=2))
    s.append(cel(poly([(90, 140), (110, 140), (110, 156), (90, 156)]), met, m_sh, m_hi, k=2))
    s.append(cel(poly([(86, 154), (114, 154), (108, 178), (92, 178)]), P.LEATHER, P.WOOD_DK, None, k=3))
    # chest strap
    s.append(cel(poly([(60, 92), (72, 88), (142, 140), (130, 144)]), P.LEATHER, P.WOOD_DK, None, k=2))
    for side in (1, -1):
        arm = blob(mpts([(140, 96), (164, 104), (180, 134), (178, 160), (164, 162), (160, 136), (146, 122)], side))
        s.append(cel(arm, skin, sk_sh, sk_hi, k=6))
        s.append(cel(blob(mpts([(162, 150), (182, 150), (184, 170), (168, 176), (160, 166)], side)), skin, sk_sh, sk_hi, k=3))
        s.append(cel(blob(mpts([(160, 140), (182, 140), (182, 150), (160, 150)], side)), P.LEATHER, P.WOOD_DK, None, k=2))
        pad = blob(mpts([(128, 84), (160, 82), (182, 98), (184, 116, "s"), (162, 108), (138, 106)], side))
        s.append(cel(pad, met, m_sh, m_hi, k=5, extra=f'<circle cx="{mx(160, side)}" cy="96" r="2.5" fill="{m_hi}"/>'))
        s.append(flat(poly(mpts([(156, 84), (164, 66), (168, 86)], side)), met, sw=1.6))
    head = sym([(100, 26), (124, 30), (138, 46), (140, 70), (132, 88), (116, 98), (100, 100)])
    s.append(cel(head, skin, sk_sh, sk_hi, k=8))
    # heavy brow
    s.append(cel(sym([(100, 46), (128, 46), (138, 52), (130, 58), (104, 58), (100, 56)]), sk_sh, INK, skin, k=1.5, h=1.5))
    s.append(eyes(16, 62, 6.5, iris="#ff5a2a", angry=0.2, skin=skin))
    s.append(cel(blob([(94, 66), (106, 66), (110, 76), (100, 80), (90, 76)]), skin, sk_sh, None, k=2))
    mouth = blob([(80, 84), (100, 88), (120, 84), (116, 94), (100, 96), (84, 94)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(teeth([], [(84, 94, 18), (116, 94, 18)]))
    s.append(teeth([(92, 86, 3), (100, 87, 3), (108, 86, 3)]))
    # top knot
    s.append(cel(blob([(92, 30), (100, 10), (108, 30), (100, 34)]), "#2a1a20", INK, "#5a3a48", k=2))
    return "".join(s)


def spider():
    c, sh, hi = "#3a2c4e", "#1c1428", "#6d5a8c"
    s = [shadow(100, 195, 96, 6)]
    legs = [((124, 120), (160, 84), (190, 197)), ((126, 128), (176, 110), (196, 180)),
            ((124, 136), (162, 140), (172, 197)), ((118, 142), (140, 158), (146, 197))]
    for side in (1, -1):
        for a, k_, e in legs:
            p = mpts([a, k_, e], side)
            s.append(line(p, INK, 10, tension=0.3) + line(p, c, 5.5, tension=0.3))
            s.append(line([p[1], p[1]], hi, 3))
    abdomen = sym([(100, 40), (124, 44), (146, 70), (150, 104), (134, 130), (100, 138)])
    mark = f'<path d="{sym([(100, 62), (110, 76), (100, 90), (110, 104), (100, 116)]).d()}" fill="{P.BLOOD}"/>'
    s.append(cel(abdomen, c, sh, hi, k=10, h=3, extra=mark))
    head = sym([(100, 112), (120, 116), (132, 136), (128, 160), (112, 172), (100, 174)])
    s.append(cel(head, c, sh, hi, k=6))
    for x, y, r in ((10, 134, 6), (24, 128, 4.5), (8, 148, 4), (22, 146, 3.5)):
        for side in (1, -1):
            s.append(glow_eye(100 + side * x, y, r, "#ff3048", ry=r))
    s.append(glow_eye(100, 124, 4, "#ff3048", ry=4))
    # fangs
    for side in (1, -1):
        s.append(cel(blob(mpts([(102, 162), (114, 160), (112, 178), (104, 190, "s"), (104, 176)], side)), "#5a2c3a", "#2a0f18", "#9a5a6a", k=2))
    return "".join(s)


def golem():
    st, s_sh, s_hi = "#8a8a96", "#4a4656", "#c6c4cc"
    rune = "#45e6ff"
    s = [shadow(100, 195, 92, 6)]
    for side in (1, -1):
        leg = poly(mpts([(108, 150), (140, 148), (146, 197), (104, 197)], side))
        s.append(cel(leg, st, s_sh, s_hi, k=6, extra=line(mpts([(110, 174), (142, 172)], side), s_sh, 1.6)))
    body = poly([(56, 80), (144, 80), (158, 110), (150, 158), (50, 158), (42, 110)])
    cracks = (line([(70, 96), (80, 110), (74, 124)], s_sh, 1.8) + line([(130, 130), (120, 142), (126, 152)], s_sh, 1.8)
              + line([(60, 140), (72, 146)], s_sh, 1.6) + line([(128, 90), (136, 100)], s_sh, 1.6)
              + "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.7}" fill="{s_sh}" opacity="0.35"/>'
                        for x, y, r in ((64, 116, 5), (138, 112, 4), (82, 144, 3.5), (116, 88, 3))))
    s.append(cel(body, st, s_sh, s_hi, k=9, extra=cracks + f'<path d="M100,96 L112,118 L100,140 L88,118Z" fill="none" stroke="{rune}" stroke-width="3"/>'))
    s.append(glow(100, 118, 26, rune, 0.45))
    s.append('<circle cx="100" cy="118" r="5" fill="#e0fbff"/>')
    # moss on the shoulders
    for side in (1, -1):
        arm = poly(mpts([(142, 80), (176, 84), (192, 120), (186, 170), (160, 172), (158, 124), (146, 104)], side))
        s.append(cel(arm, st, s_sh, s_hi, k=7, extra=line(mpts([(160, 130), (188, 130)], side), s_sh, 1.6)))
        fist = poly(mpts([(156, 160), (192, 158), (196, 190), (160, 192)], side))
        s.append(cel(fist, st, s_sh, s_hi, k=5, extra=line(mpts([(166, 176), (190, 176)], side), s_sh, 1.4)))
        moss = blob(mpts([(138, 82), (150, 74), (170, 76), (182, 86), (168, 90), (158, 86), (146, 92)], side))
        s.append(cel(moss, P.MOSS, "#35541f", "#9cc86a", k=2, sw=1.6))
    head = poly([(78, 34), (122, 34), (130, 50), (126, 78), (74, 78), (70, 50)])
    s.append(cel(head, st, s_sh, s_hi, k=6))
    s.append(cel(poly([(74, 46), (126, 46), (124, 56), (76, 56)]), s_sh, INK, None, k=0))
    for side in (1, -1):
        s.append(glow_eye(mx(113, side), 53, 7, rune, ry=3.6))
    s.append(line([(88, 68), (112, 68)], INK, 2.2))
    return "".join(s)


def ghost():
    c, sh, hi = "#cfe8f2", "#6f8fb8", "#ffffff"
    s = [shadow(100, 195, 50, 5, op=0.25)]
    s.append(glow(100, 110, 100, "#8fd8ff", 0.35))
    for side in (1, -1):
        arm = blob(mpts([(126, 96), (154, 100), (178, 86), (184, 96), (166, 118), (136, 124)], side))
        s.append(cel(arm, c, sh, hi, k=4, opacity=0.92))
    body = sym([(100, 18), (132, 24), (152, 54), (156, 100), (164, 150), (180, 186, "s"), (160, 176), (148, 192, "s"),
                (132, 178), (116, 194, "s"), (104, 180), (100, 186)])
    s.append(cel(body, c, sh, hi, k=10, h=3, opacity=0.92))
    for side in (1, -1):
        sock = blob(mpts([(106, 66), (126, 58), (132, 76), (120, 90), (108, 84)], side))
        s.append(flat(sock, "#1d1a3a", sw=1.8))
        s.append(glow(mx(120, side), 75, 9, "#7affd8", 0.9))
        s.append(f'<circle cx="{mx(120, side)}" cy="75" r="2.8" fill="#eafff8"/>')
    mouth = blob([(90, 104), (100, 100), (110, 104), (112, 124), (100, 134), (88, 124)])
    s.append(flat(mouth, "#1d1a3a", sw=1.8))
    # chain on the wrist
    for i in range(4):
        s.append(f'<ellipse cx="{180 - i * 7}" cy="{100 + i * 6}" rx="4" ry="2.6" fill="none" stroke="{INK}" stroke-width="3.2"/>')
        s.append(f'<ellipse cx="{180 - i * 7}" cy="{100 + i * 6}" rx="4" ry="2.6" fill="none" stroke="{P.STONE}" stroke-width="1.6"/>')
    return "".join(s)


def treant():
    bark, b_sh, b_hi = "#7a5234", "#42281a", "#a87a52"
    leaf, l_sh, l_hi = "#4f8a34", "#2a5224", "#8cc45a"
    s = [shadow(100, 195, 92, 6)]
    # crown of leaves behind
    balls = [(100, 31, 28), (70, 38, 24), (130, 38, 24), (46, 60, 22), (154, 60, 22), (30, 84, 17), (170, 84, 17),
             (80, 62, 22), (120, 62, 22), (100, 54, 22)]
    s.append("".join(f'<circle cx="{x}" cy="{y}" r="{r + 1.2}" fill="{leaf}" stroke="{INK}" stroke-width="{SW * 1.4}"/>' for x, y, r in balls))
    for x, y, r in balls:
        s.append(cel(ell(x, y, r), leaf, l_sh, l_hi, k=6, h=2.4, outline=False))
    # roots
    for side in (1, -1):
        root = blob(mpts([(110, 170), (136, 176), (160, 190), (172, 197, "s"), (108, 197, "s")], side))
        s.append(cel(root, bark, b_sh, b_hi, k=3))
    for side in (1, -1):
        arm = blob(mpts([(126, 100), (160, 92), (184, 70), (194, 62, "s"), (190, 78), (196, 88, "s"), (182, 90), (166, 114), (132, 126)], side))
        s.append(cel(arm, bark, b_sh, b_hi, k=4))
        s.append(cel(ell(mx(186, side), 64, 13), leaf, l_sh, l_hi, k=3))
    trunk = sym([(100, 62), (126, 66), (136, 110), (134, 160), (146, 196, "s"), (100, 196)])
    grain = "".join(line(pts, b_sh, 1.8) for pts in (
        [(80, 110), (76, 140), (82, 170)], [(122, 104), (126, 136), (118, 168)], [(100, 150), (102, 186)]))
    s.append(cel(trunk, bark, b_sh, b_hi, k=8, extra=grain))
    # face carved in the bark
    for side in (1, -1):
        sock = blob(mpts([(104, 92), (124, 86), (126, 100), (108, 104)], side))
        s.append(flat(sock, "#1a0f12", sw=1.8))
        s.append(glow(mx(116, side), 96, 10, "#ffd84a", 0.9))
        s.append(f'<ellipse cx="{mx(116, side)}" cy="96" rx="4" ry="3" fill="#fff6c0"/>')
    s.append(cel(sym([(100, 84), (130, 78), (134, 84), (104, 90), (100, 90)]), b_sh, INK, bark, k=0, h=1))
    mouth = blob([(82, 124), (100, 120), (118, 124), (114, 142), (100, 148), (86, 142)])
    s.append(flat(mouth, "#1a0f12", sw=2))
    s.append(teeth([(88, 124, 6), (112, 124, 6)], [(94, 144, 5), (106, 144, 5)], color="#c9a070"))
    s.append(cel(ell(70, 58, 6), "#c94a4a", "#7d1f2e", "#ff9a8a", k=2, sw=1.6))
    s.append(cel(ell(134, 36, 5), "#c94a4a", "#7d1f2e", "#ff9a8a", k=2, sw=1.6))
    return "".join(s)


def lizardman():
    sc, s_sh, s_hi = "#3fa08a", "#1f5a58", "#8ee0b4"
    bel = "#e0d48a"
    s = [shadow(100, 195, 70, 6)]
    # spear behind
    s.append(cel(poly([(150, 196), (156, 196), (158, 40), (152, 40)]), P.WOOD, P.WOOD_DK, "#a8714a", k=2))
    s.append(cel(poly([(155, 6), (166, 34), (158, 46), (152, 46), (144, 34)]), P.STEEL, P.STONE, P.STEEL_HI, k=3))
    s.append(cel(poly([(146, 46), (164, 46), (162, 52), (148, 52)]), P.GOLD, P.GOLD_DK, None, k=1))
    # tail
    s.append(cel(blob([(114, 170), (150, 182), (184, 176), (196, 160, "s"), (176, 190), (130, 196), (106, 186)]), sc, s_sh, s_hi, k=4))
    for side in (1, -1):
        leg = blob(mpts([(106, 150), (126, 150), (130, 178), (140, 190), (144, 197, "s"), (108, 197, "s"), (110, 178)], side))
        s.append(cel(leg, sc, s_sh, s_hi, k=4))
        for i in range(3):
            s.append(flat(poly(mpts([(128 + i * 6, 196), (132 + i * 6, 196), (134 + i * 6, 199)], side)), P.BONE, sw=0.8))
    body = sym([(100, 84), (124, 88), (134, 114), (130, 150), (118, 164), (100, 166)])
    s.append(cel(body, sc, s_sh, s_hi, k=7))
    bellyd = sym([(100, 94), (114, 98), (118, 124), (112, 150), (100, 158)])
    bands = "".join(line([(84, y), (116, y)], "#b0a050", 1.4) for y in range(104, 156, 9))
    s.append(cel(bellyd, bel, "#b0a050", None, k=3, extra=bands))
    # loincloth
    s.append(cel(poly([(84, 146), (116, 146), (112, 172), (100, 168), (88, 172)]), "#8a3a2a", "#4a1a18", None, k=2))
    for side in (1, -1):
        arm = blob(mpts([(122, 92), (142, 100), (154, 124), (150, 138), (140, 132), (132, 112)], side))
        s.append(cel(arm, sc, s_sh, s_hi, k=4))
        s.append(cel(ell(mx(151, side), 136, 7), sc, s_sh, s_hi, k=2))
    # crest
    for i, (x, y) in enumerate(((100, 10), (112, 16), (88, 16))):
        s.append(cel(poly([(x - 6, y + 24), (x, y), (x + 6, y + 24)]), "#e0603a", "#8a2a1a", "#ffa070", k=2, sw=1.8))
    head = sym([(100, 28), (118, 32), (130, 48), (128, 68), (120, 86), (100, 92)])
    s.append(cel(head, sc, s_sh, s_hi, k=6, extra="".join(
        f'<circle cx="{x}" cy="{y}" r="2.2" fill="{s_sh}" opacity="0.6"/>' for x, y in ((88, 40), (112, 38), (100, 46), (118, 56), (82, 56)))))
    s.append(eyes(18, 56, 7.5, iris="#ffde3a", pupil="slit", angry=0.4, skin=sc))
    mouth = blob([(84, 76), (100, 80), (116, 76), (110, 86), (100, 88), (90, 86)])
    s.append(flat(mouth, MOUTH, sw=1.6))
    s.append(teeth([(88, 77, 4), (94, 79, 4), (100, 80, 4), (106, 79, 4), (112, 77, 4)]))
    s.append(f'<circle cx="95" cy="68" r="1.6" fill="{INK}"/><circle cx="105" cy="68" r="1.6" fill="{INK}"/>')
    return "".join(s)


def cyclops():
    skin, sk_sh, sk_hi = "#d8a878", "#8a5a44", "#ffd8a8"
    s = [shadow(100, 195, 86, 6)]
    for side in (1, -1):
        leg = blob(mpts([(104, 150), (134, 150), (140, 186), (150, 197, "s"), (106, 197, "s"), (108, 184)], side))
        s.append(cel(leg, skin, sk_sh, sk_hi, k=5))
    body = sym([(100, 52), (134, 58), (156, 90), (156, 136), (140, 160), (100, 164)])
    s.append(cel(body, skin, sk_sh, sk_hi, k=10, extra=line([(100, 118), (100, 132)], sk_sh, 1.8)
                 + f'<path d="M80,100 Q90,108 100,100 Q110,108 120,100" fill="none" stroke="{sk_sh}" stroke-width="1.8"/>'))
    s.append(cel(poly([(60, 146), (140, 146), (136, 178, "s"), (120, 170), (108, 180), (92, 170), (78, 180), (64, 170)]), "#6a4a2a", "#3a2616", "#8a6a44", k=3))
    s.append(cel(poly([(60, 142), (140, 142), (140, 150), (60, 150)]), P.LEATHER, P.WOOD_DK, None, k=1))
    # big wooden club in the right hand
    s.append(cel(blob([(168, 160), (176, 160), (186, 60), (194, 40), (184, 26), (170, 30), (164, 60)]), P.WOOD, P.WOOD_DK, "#a8714a", k=4))
    for side in (1, -1):
        arm = blob(mpts([(148, 70), (170, 78), (184, 116), (182, 150), (164, 152), (164, 118), (150, 100)], side))
        s.append(cel(arm, skin, sk_sh, sk_hi, k=6))
        s.append(cel(ell(mx(173, side), 152, 12, 10), skin, sk_sh, sk_hi, k=3))
        s.append(cel(poly(mpts([(162, 120), (184, 116), (186, 128), (164, 132)], side)), "#5a4a3a", "#2a2018", None, k=1))
    # head sunk into the shoulders
    head = sym([(100, 18), (122, 22), (134, 40), (134, 66), (122, 82), (100, 86)])
    s.append(cel(head, skin, sk_sh, sk_hi, k=7))
    s.append(horn(100, 24, 100, 0, 12, 0, "#e8dcc0", rings=1))
    s.append(eye(100, 46, 15, iris="#3a8ad8", skin=skin, angry=0.35, side=1))
    s.append(cel(sym([(100, 28), (120, 30), (120, 34), (100, 36)]), sk_sh, INK, None, k=0))
    mouth = blob([(82, 68), (100, 72), (118, 68), (114, 78), (100, 80), (86, 78)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(teeth([(88, 69, 4), (112, 69, 4)], [(94, 78, 5), (106, 78, 5)]))
    return "".join(s)


def scorpion():
    c, sh, hi = "#d88a3a", "#8a4420", "#ffc27a"
    s = [shadow(100, 195, 96, 6)]
    # legs
    for side in (1, -1):
        for a, k_, e in (((120, 150), (150, 150), (166, 197)), ((118, 158), (140, 166), (146, 197)), ((116, 162), (128, 176), (128, 197))):
            p = mpts([a, k_, e], side)
            s.append(line(p, INK, 8, tension=0.3) + line(p, sh, 4, tension=0.3))
    # tail arching over the body, segment by segment, tip first so the root overlaps it
    import math
    P0, P1, P2, P3 = (100, 150), (128, 90), (120, 20), (76, 34)
    segs = []
    n = 9
    for i in range(n):
        t = i / (n - 1)
        x = (1 - t) ** 3 * P0[0] + 3 * (1 - t) ** 2 * t * P1[0] + 3 * (1 - t) * t * t * P2[0] + t ** 3 * P3[0]
        y = (1 - t) ** 3 * P0[1] + 3 * (1 - t) ** 2 * t * P1[1] + 3 * (1 - t) * t * t * P2[1] + t ** 3 * P3[1]
        segs.append((x, y, 17 - t * 8))
    # stinger bulb and barb
    sx, sy = segs[-1][0] - 8, segs[-1][1] + 4
    s.append(cel(blob([(sx + 8, sy - 6), (sx - 6, sy - 4), (sx - 12, sy + 8), (sx - 10, sy + 22, "s"), (sx - 2, sy + 10), (sx + 8, sy + 6)]),
                 "#5a2a4a", "#2a0f20", "#9a5a8a", k=2))
    s.append(glow(sx - 10, sy + 22, 7, "#a0ff40", 0.8))
    for x, y, r in reversed(segs):
        s.append(cel(ell(x, y, r, r * 0.82), c, sh, hi, k=4,
                     extra=line([(x - r * 0.6, y + r * 0.1), (x + r * 0.6, y + r * 0.1)], sh, 1.2)))
    body = sym([(100, 136), (124, 138), (140, 154), (136, 178), (118, 188), (100, 190)])
    s.append(cel(body, c, sh, hi, k=6, extra="".join(line([(70, y), (130, y)], sh, 1.6) for y in (160, 172))))
    for side in (1, -1):
        armp = mpts([(124, 158), (150, 146), (160, 120)], side)
        s.append(line(armp, INK, 11, tension=0.5) + line(armp, c, 6.5, tension=0.5))
        claw = blob(mpts([(150, 124), (160, 96), (176, 80), (192, 86, "s"), (174, 96), (182, 104, "s"), (196, 104, "s"), (182, 120), (164, 130)], side))
        s.append(cel(claw, c, sh, hi, k=4))
    head = sym([(100, 148), (114, 150), (120, 164), (112, 174), (100, 176)])
    s.append(cel(head, sh, INK, c, k=2, h=1.8))
    for side in (1, -1):
        s.append(glow_eye(mx(107, side), 158, 4, "#ffe04a", ry=4))
    s.append(teeth([(94, 170, 5), (106, 170, 5)]))
    return "".join(s)


def harpy():
    fe, f_sh, f_hi = "#6a8ab8", "#34466e", "#a8c4e8"
    skin, sk_sh, sk_hi = "#d8b4a0", "#8a6458", "#ffe0cc"
    s = [shadow(100, 195, 46, 5)]
    for side in (1, -1):
        w = blob(mpts([(118, 70), (150, 40), (190, 22, "s"), (186, 50), (198, 62, "s"), (184, 76), (196, 92, "s"),
                       (178, 100), (186, 118, "s"), (164, 116), (168, 136, "s"), (142, 124), (122, 120)], side), 0.7)
        ribs = "".join(line(mpts([(128, 78), p], side), f_sh, 1.6) for p in ((182, 32), (186, 68), (176, 108), (156, 126)))
        s.append(cel(w, fe, f_sh, f_hi, k=6, extra=ribs))
    # bird legs and talons
    for side in (1, -1):
        s.append(line(mpts([(110, 150), (116, 176), (114, 190)], side), INK, 7) + line(mpts([(110, 150), (116, 176), (114, 190)], side), "#e0b040", 3.5))
        for dx in (-8, 0, 8):
            s.append(flat(poly(mpts([(114, 188), (114 + dx, 197), (117 + dx, 197)], side)), "#2a2030", sw=1.4))
    body = sym([(100, 80), (118, 84), (128, 104), (126, 136), (116, 156), (100, 162)])
    s.append(cel(body, fe, f_sh, f_hi, k=6, extra="".join(
        f'<path d="M{x - 6},{y} Q{x},{y + 7} {x + 6},{y}" fill="none" stroke="{f_sh}" stroke-width="1.4"/>'
        for x in (90, 100, 110) for y in (118, 130, 142))))
    neck = sym([(100, 74), (110, 76), (112, 92), (100, 96)])
    s.append(cel(neck, skin, sk_sh, sk_hi, k=2))
    # hair swept back
    hair = sym([(100, 20), (124, 24), (142, 44), (150, 80, "s"), (136, 66), (138, 92, "s"), (124, 70), (100, 66)])
    s.append(cel(hair, "#3a2a5a", "#1c1430", "#6a58a0", k=5))
    face = sym([(100, 32), (116, 36), (124, 52), (120, 70), (108, 80), (100, 82)])
    s.append(cel(face, skin, sk_sh, sk_hi, k=5))
    s.append(cel(sym([(100, 30), (118, 34), (126, 44), (112, 42), (104, 48), (100, 44)]), "#3a2a5a", "#1c1430", "#6a58a0", k=2))
    s.append(eyes(10, 56, 6, iris="#e03a6a", pupil="slit", angry=0.5, skin=skin))
    # beaked mouth
    s.append(cel(blob([(94, 66), (106, 66), (104, 74), (100, 80, "s"), (96, 74)]), "#e0b040", "#8a6420", "#ffe08a", k=1.5, sw=1.6))
    # crest feathers
    for dx, h in ((-14, 8), (0, 0), (14, 8)):
        s.append(cel(poly([(100 + dx - 5, 30), (100 + dx * 1.4, h), (100 + dx + 5, 30)]), "#e0603a", "#8a2a1a", None, k=1.5, sw=1.6))
    return "".join(s)


def minotaur():
    fur_c, f_sh, f_hi = "#8a5232", "#4a2818", "#c48a5a"
    s = [shadow(100, 195, 86, 6)]
    # double axe behind
    s.append(cel(poly([(160, 196), (166, 196), (170, 30), (164, 30)]), P.WOOD, P.WOOD_DK, None, k=2))
    for side in (1, -1):
        bl = blob([(167 + side * 4, 40), (167 + side * 26, 22), (167 + side * 32, 48, "s"), (167 + side * 26, 74), (167 + side * 4, 60)])
        s.append(cel(bl, P.STEEL, P.STONE, P.STEEL_HI, k=3))
    for side in (1, -1):
        leg = blob(mpts([(104, 146), (134, 146), (138, 180), (132, 186), (136, 197, "s"), (106, 197, "s"), (108, 180)], side))
        s.append(cel(leg, fur_c, f_sh, f_hi, k=5))
        s.append(cel(poly(mpts([(108, 186), (136, 186), (138, 197), (106, 197)], side)), "#2a2030", INK, "#5a4a60", k=1))
    body = sym([(100, 62), (136, 66), (158, 88), (154, 130), (136, 154), (100, 156)])
    s.append(cel(body, fur_c, f_sh, f_hi, k=9, extra=f'<path d="M78,96 Q90,106 100,96 Q110,106 122,96" fill="none" stroke="{f_sh}" stroke-width="2"/>'
                 + line([(100, 112), (100, 138)], f_sh, 1.8)))
    s.append(cel(poly([(64, 136), (136, 136), (130, 176), (100, 168), (70, 176)]), "#3a3a4a", "#1c1c28", "#6a6a7a", k=3))
    s.append(cel(poly([(60, 132), (140, 132), (140, 142), (60, 142)]), P.LEATHER, P.WOOD_DK, None, k=1))
    s.append(cel(ell(100, 137, 6), P.GOLD, P.GOLD_DK, "#fff0a0", k=1.5, sw=1.6))
    for side in (1, -1):
        arm = blob(mpts([(146, 70), (170, 80), (182, 116), (176, 146), (160, 146), (160, 114), (148, 98)], side))
        s.append(cel(arm, fur_c, f_sh, f_hi, k=6))
        s.append(cel(ell(mx(168, side), 146, 11, 9), fur_c, f_sh, f_hi, k=3))
        s.append(cel(poly(mpts([(158, 120), (180, 116), (182, 128), (160, 132)], side)), P.STEEL, P.STONE, None, k=1))
    for side in (1, -1):
        s.append(horn(124, 34, 176, 6, 14, -16, "#e8dcc0", side=side, rings=2))
        ear = blob(mpts([(126, 44), (150, 42, "s"), (130, 54)], side))
        s.append(cel(ear, fur_c, f_sh, f_hi, k=2))
    head = sym([(100, 20), (122, 24), (132, 44), (128, 66), (122, 86), (100, 92)])
    s.append(cel(head, fur_c, f_sh, f_hi, k=7))
    snout = sym([(100, 64), (116, 66), (122, 80), (114, 92), (100, 94)])
    s.append(cel(snout, "#c8927a", "#8a5a4a", "#f0c0a8", k=3))
    s.append(f'<ellipse cx="93" cy="80" rx="3" ry="4" fill="{INK}"/><ellipse cx="107" cy="80" rx="3" ry="4" fill="{INK}"/>')
    s.append(f'<path d="M100,88 m-9,0 a9,8 0 1,0 18,0" fill="none" stroke="{INK}" stroke-width="4.5"/>'
             f'<path d="M100,88 m-9,0 a9,8 0 1,0 18,0" fill="none" stroke="{P.GOLD}" stroke-width="2.2"/>')
    s.append(eyes(17, 50, 6.5, iris="#ff3a2a", angry=0.5, skin=fur_c))
    s.append(cel(blob([(92, 22), (100, 14), (108, 22), (104, 34), (96, 34)]), f_sh, INK, fur_c, k=1))
    return "".join(s)


def wraith():
    cl, c_sh, c_hi = "#3a2a5a", "#1a1230", "#6a58a0"
    s = [glow(100, 110, 96, "#9a5aff", 0.35), shadow(100, 195, 50, 5, op=0.3)]
    for side in (1, -1):
        sleeve = blob(mpts([(124, 70), (154, 80), (176, 110), (186, 132, "s"), (168, 126), (160, 140, "s"), (146, 116), (128, 104)], side))
        s.append(cel(sleeve, cl, c_sh, c_hi, k=5))
        for i, (x, y) in enumerate(((170, 134), (178, 140), (186, 138))):
            p = mpts([(164, 126), (x, y + 6)], side)
            s.append(line(p, INK, 4.5) + line(p, P.BONE, 2))
    robe = sym([(100, 14), (126, 20), (146, 48), (150, 96), (162, 150), (180, 192, "s"), (158, 180), (146, 196, "s"),
                (128, 176), (112, 194, "s"), (100, 178)])
    s.append(cel(robe, cl, c_sh, c_hi, k=10, h=3,
                 extra=line([(80, 110), (74, 170)], c_sh, 2) + line([(120, 110), (128, 170)], c_sh, 2)))
    hood = sym([(100, 36), (114, 40), (124, 58), (122, 84), (110, 96), (100, 98)])
    s.append(flat(hood, "#0a0614", sw=2))
    for side in (1, -1):
        s.append(glow_eye(mx(110, side), 64, 6, "#c070ff", ry=3.2))
    s.append(glow(100, 82, 10, "#c070ff", 0.35))
    # clasp
    s.append(cel(poly([(94, 100), (106, 100), (100, 112)]), "#8a3acc", "#4a1a7a", "#c08aff", k=1.5, sw=1.6))
    for y, op in ((150, 0.35), (176, 0.25)):
        s.append(f'<path d="M60,{y} Q100,{y - 10} 140,{y}" fill="none" stroke="#c070ff" stroke-width="2" opacity="{op}"/>')
    return "".join(s)


def mimic():
    wood, w_sh, w_hi = "#8a4a2a", "#4a2416", "#c07a4a"
    gold, g_sh, g_hi = P.GOLD, P.GOLD_DK, "#fff2a8"
    s = [shadow(100, 195, 90, 6)]
    # the lid thrown back, its dark inside showing
    lid = poly([(26, 70), (38, 14), (162, 14), (174, 70)])
    s.append(cel(lid, wood, w_sh, w_hi, k=6, extra="".join(line([(x, 14), (x + (x - 100) * 0.1, 70)], w_sh, 1.8) for x in (62, 100, 138))))
    s.append(cel(poly([(34, 8), (166, 8), (168, 20), (32, 20)]), gold, g_sh, g_hi, k=2))
    s.append(cel(poly([(22, 66), (178, 66), (180, 78), (20, 78)]), gold, g_sh, g_hi, k=2))
    s.append(flat(poly([(22, 76), (178, 76), (174, 130), (26, 130)]), "#2a0812", sw=2))
    s.append(glow(100, 104, 52, "#ff4a2a", 0.4))
    top = [(30 + i * 14, 77, 20 if i % 2 == 0 else 13) for i in range(11)]
    s.append(teeth(top))
    for side in (1, -1):
        s.append(glow_eye(mx(146, side), 108, 6, "#ffcf3a", ry=4))
    # box
    box = poly([(16, 122), (184, 122), (180, 196), (20, 196)])
    s.append(cel(box, wood, w_sh, w_hi, k=7, extra="".join(line([(x, 124), (x, 196)], w_sh, 1.8) for x in (60, 140))))
    for x in (16, 170):
        s.append(cel(poly([(x, 122), (x + 14, 122), (x + 14, 196), (x, 196)]), gold, g_sh, g_hi, k=2))
    s.append(cel(poly([(14, 186), (186, 186), (186, 198), (14, 198)]), gold, g_sh, g_hi, k=2))
    s.append(cel(poly([(14, 120), (186, 120), (186, 130), (14, 130)]), gold, g_sh, g_hi, k=2))
    for x, y in ((23, 144), (23, 172), (177, 144), (177, 172)):
        s.append(f'<circle cx="{x}" cy="{y}" r="2.6" fill="{g_hi}" stroke="{INK}" stroke-width="1"/>')
    bot = [(32 + i * 14, 121, 16 if i % 2 else 11) for i in range(11) if not 78 < 32 + i * 14 < 124]
    s.append(teeth([], bot))
    # tongue lolling over the front of the box
    tongue = blob([(80, 104), (100, 98), (120, 104), (122, 132), (118, 160), (106, 178), (96, 176), (86, 160), (80, 132)])
    s.append(cel(tongue, TONGUE, "#8a2a44", "#ff9ab0", k=5, extra=line([(101, 110), (101, 164)], "#8a2a44", 2)))
    # lock plate turned into an eye
    s.append(cel(poly([(84, 26), (116, 26), (120, 50), (100, 62), (80, 50)]), gold, g_sh, g_hi, k=3))
    s.append(eye(100, 42, 9, iris="#ff2a2a", pupil="slit", sclera="#fff3a0", side=1))
    return "".join(s)


# ---------------------------------------------------------------- bosses

def crown(cx, cy, w, h, gold=P.GOLD, gem=P.BLOOD, points=5):
    g, gsh, ghi = gold, P.GOLD_DK, "#fff2a8"
    pts = [(cx - w / 2, cy, "s")]
    for i in range(points):
        x0 = cx - w / 2 + w * i / points
        pts += [(x0 + w / points / 2, cy - h, "s"), (x0 + w / points, cy - h * 0.45, "s")]
    pts[-1] = (cx + w / 2, cy - h * 0.45, "s")
    pts += [(cx + w / 2, cy, "s")]
    out = cel(poly([(p[0], p[1]) for p in pts]), g, gsh, ghi, k=3)
    out += cel(poly([(cx - w / 2, cy - h * 0.22), (cx + w / 2, cy - h * 0.22), (cx + w / 2, cy + 3), (cx - w / 2, cy + 3)]), g, gsh, ghi, k=2)
    for i in range(points):
        x = cx - w / 2 + w * (i + 0.5) / points
        out += f'<circle cx="{f(x)}" cy="{f(cy - h)}" r="2.4" fill="{ghi}" stroke="{INK}" stroke-width="1"/>'
    out += cel(ell(cx, cy - h * 0.35, 4.5, 5), gem, mix(gem, "#000000", 0.5), "#fff", k=1.5, sw=1.4)
    return out


def demon_lord():
    skin, sk_sh, sk_hi = "#b8283a", "#5a0f24", "#ff6a5a"
    wing, w_sh = "#3a1020", "#1a0610"
    s = [glow(100, 90, 100, "#ff5a1a", 0.3), shadow(100, 195, 92, 6)]
    for side in (1, -1):
        w = blob(mpts([(124, 80), (150, 30), (182, 6, "s"), (178, 40), (198, 50, "s"), (186, 80), (198, 104, "s"),
                       (178, 110), (186, 140, "s"), (160, 126), (134, 120)], side), 0.8)
        s.append(cel(w, wing, w_sh, "#6a2a40", k=6, extra="".join(line(mpts([(130, 84), p], side), w_sh, 2) for p in ((180, 12), (194, 54), (194, 102), (182, 134)))))
    for side in (1, -1):
        leg = blob(mpts([(104, 146), (136, 146), (142, 176), (136, 184), (146, 197, "s"), (108, 197, "s"), (108, 180)], side))
        s.append(cel(leg, skin, sk_sh, sk_hi, k=5))
        s.append(cel(poly(mpts([(108, 186), (142, 186), (148, 197), (106, 197)], side)), "#1a1020", INK, "#4a3a50", k=1))
    body = sym([(100, 66), (138, 70), (160, 94), (154, 134), (138, 156), (100, 158)])
    s.append(cel(body, skin, sk_sh, sk_hi, k=9, extra=f'<path d="M78,98 Q90,108 100,98 Q110,108 122,98" fill="none" stroke="{sk_sh}" stroke-width="2"/>'
                 + line([(100, 110), (100, 140)], sk_sh, 1.8) + line([(86, 124), (114, 124)], sk_sh, 1.6)))
    # spiked dark armour
    s.append(cel(poly([(62, 136), (138, 136), (134, 180), (100, 172), (66, 180)]), "#2a2030", "#120c18", "#5a4a66", k=3))
    s.append(cel(poly([(58, 132), (142, 132), (142, 142), (58, 142)]), "#4a3a50", INK, "#8a7a96", k=1))
    s.append(cel(sym([(100, 128), (110, 136), (100, 150)]), P.GOLD, P.GOLD_DK, None, k=1))
    s.append(glow(100, 139, 8, "#ff5a1a", 0.9))
    for side in (1, -1):
        arm = blob(mpts([(148, 74), (172, 84), (186, 120), (180, 148), (164, 148), (162, 116), (150, 100)], side))
        s.append(cel(arm, skin, sk_sh, sk_hi, k=6))
        s.append(cel(ell(mx(172, side), 148, 11, 9), skin, sk_sh, sk_hi, k=3))
        for i in range(3):
            s.append(flat(poly(mpts([(164 + i * 6, 154), (169 + i * 6, 154), (168 + i * 6, 164)], side)), "#1a1020", sw=1))
        pad = blob(mpts([(134, 68), (164, 64), (186, 80), (176, 96), (150, 92)], side))
        s.append(cel(pad, "#2a2030", "#120c18", "#5a4a66", k=4))
        s.append(cel(poly(mpts([(160, 70), (176, 42), (178, 76)], side)), "#4a3a50", INK, "#8a7a96", k=1.5))
    for side in (1, -1):
        s.append(horn(116, 34, 174, 22, 22, -30, "#2a1a24", side=side, rings=3))
    for side in (1, -1):
        s.append(cel(blob(mpts([(126, 44), (156, 34, "s"), (130, 60)], side)), skin, sk_sh, sk_hi, k=2))
    head = sym([(100, 18), (120, 22), (132, 40), (130, 64), (118, 82), (100, 88)])
    s.append(cel(head, skin, sk_sh, sk_hi, k=7))
    s.append(cel(sym([(100, 36), (124, 34), (132, 42), (120, 44), (104, 44), (100, 42)]), sk_sh, INK, skin, k=1))
    s.append(line([(100, 22), (100, 34)], sk_sh, 1.6))
    for side in (1, -1):
        s.append(glow_eye(mx(113, side), 50, 7, "#ffb01a", ry=4))
        s.append(line(mpts([(104, 40), (126, 36)], side), INK, 3))
    mouth = blob([(82, 64), (100, 70), (118, 64), (112, 78), (100, 82), (88, 78)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(glow(100, 74, 8, "#ff5a1a", 0.6))
    s.append(teeth([(86, 66, 6), (94, 68, 4), (106, 68, 4), (114, 66, 6)], [(92, 79, 4), (108, 79, 4)]))
    # goatee
    s.append(cel(blob([(92, 84), (100, 82), (108, 84), (100, 100, "s")]), "#1a0610", INK, "#4a1a30", k=1))
    return "".join(s)


def lich_king():
    robe, r_sh, r_hi = "#2e3a6a", "#141a3a", "#5a6aa8"
    bone, b_sh, b_hi = "#e8dcc0", "#9d8e72", "#fffaf0"
    s = [glow(100, 100, 100, "#5aff9a", 0.22), shadow(100, 195, 86, 6)]
    # staff with a skull orb
    s.append(cel(poly([(160, 196), (166, 196), (170, 40), (164, 40)]), "#4a3a2a", "#2a2018", "#7a6a4a", k=2))
    s.append(glow(167, 30, 26, "#5aff9a", 0.7))
    s.append(cel(ell(167, 30, 12), "#8affc0", "#2a9a6a", "#fff", k=4))
    for side in (1, -1):
        s.append(cel(blob([(167, 44), (167 + side * 16, 30), (167 + side * 14, 12, "s"), (167 + side * 8, 30)]), P.GOLD, P.GOLD_DK, None, k=1.5))
    body = sym([(100, 60), (130, 66), (150, 96), (156, 150), (170, 196, "s"), (100, 196)])
    trim = f'<path d="M100,60 L100,196" stroke="{P.GOLD}" stroke-width="8"/><path d="M100,60 L100,196" stroke="{P.GOLD_DK}" stroke-width="2"/>'
    s.append(cel(body, robe, r_sh, r_hi, k=10, extra=trim + line([(74, 120), (64, 190)], r_sh, 2) + line([(128, 120), (138, 190)], r_sh, 2)))
    # rune belt
    s.append(cel(poly([(56, 128), (144, 128), (146, 138), (54, 138)]), "#4a1a3a", "#2a0a20", None, k=1))
    for x in (70, 86, 114, 130):
        s.append(f'<circle cx="{x}" cy="133" r="2.2" fill="#8affc0"/>')
    for side in (1, -1):
        sleeve = blob(mpts([(130, 70), (160, 80), (176, 120), (180, 148, "s"), (156, 140), (150, 112), (136, 100)], side))
        s.append(cel(sleeve, robe, r_sh, r_hi, k=5))
        for i in range(4):
            p = mpts([(166, 142), (162 + i * 4, 154 + (i % 2) * 2)], side)
            s.append(line(p, INK, 4) + line(p, bone, 1.8))
    # high collar and shoulder spikes
    for side in (1, -1):
        s.append(cel(poly(mpts([(112, 64), (146, 30), (140, 70)], side)), robe, r_sh, r_hi, k=3))
        pad = blob(mpts([(124, 62), (156, 58), (174, 78), (150, 86), (128, 82)], side))
        s.append(cel(pad, "#8a8a9a", "#4a4a5a", "#d0d0e0", k=3))
        s.append(flat(poly(mpts([(150, 60), (162, 36), (164, 64)], side)), "#d0d0e0", sw=1.6))
    skull = sym([(100, 26), (118, 30), (128, 46), (126, 66), (118, 74), (112, 86), (100, 88)])
    s.append(cel(skull, bone, b_sh, b_hi, k=6))
    for side in (1, -1):
        s.append(flat(blob(mpts([(103, 50), (120, 46), (122, 60), (112, 66), (104, 62)], side)), "#0a1410", sw=1.6))
        s.append(glow_eye(mx(112, side), 56, 5, "#5aff9a", ry=4))
    s.append(flat(poly([(100, 64), (104, 72), (96, 72)]), "#0a1410", sw=1.2))
    s.append(line([(88, 80), (112, 80)], INK, 1.4))
    for x in (91, 96, 100, 104, 109):
        s.append(line([(x, 76), (x, 85)], INK, 1.2))
    s.append(crown(100, 34, 54, 28, gem="#5aff9a"))
    return "".join(s)


def dragon():
    sc, s_sh, s_hi = "#2f8a5a", "#164a38", "#6ad08a"
    bel = "#e8c86a"
    wing, w_sh = "#3a6a5a", "#1a3a34"
    s = [glow(100, 80, 80, "#ffa030", 0.2), shadow(100, 195, 96, 6)]
    for side in (1, -1):
        w = blob(mpts([(128, 96), (150, 40), (172, 8, "s"), (178, 40), (198, 40, "s"), (190, 70), (200, 90, "s"),
                       (184, 96), (194, 124, "s"), (170, 116), (168, 144, "s"), (146, 126)], side), 0.8)
        s.append(cel(w, wing, w_sh, "#6a9a8a", k=6, extra="".join(line(mpts([(136, 100), p], side), w_sh, 2) for p in ((172, 14), (194, 44), (196, 90), (180, 130)))))
        s.append(flat(poly(mpts([(172, 8), (176, 0), (178, 12)], side)), P.BONE, sw=1.2))
    # tail sweeping around the feet
    s.append(cel(blob([(120, 176), (160, 184), (190, 176), (199, 156, "s"), (196, 186), (160, 197), (116, 194)]), sc, s_sh, s_hi, k=4))
    for side in (1, -1):
        leg = blob(mpts([(108, 140), (146, 146), (154, 176), (148, 186), (158, 197, "s"), (110, 197, "s"), (112, 180)], side))
        s.append(cel(leg, sc, s_sh, s_hi, k=6))
        for i in range(3):
            s.append(flat(poly(mpts([(126 + i * 10, 194), (132 + i * 10, 194), (134 + i * 10, 200)], side)), P.BONE, sw=1))
    body = sym([(100, 70), (130, 76), (152, 104), (150, 146), (134, 170), (100, 174)])
    s.append(cel(body, sc, s_sh, s_hi, k=9))
    bellyd = sym([(100, 80), (116, 84), (124, 112), (120, 150), (100, 166)])
    bands = "".join(line([(78, y), (122, y)], "#b08a3a", 1.6) for y in range(92, 166, 10))
    s.append(cel(bellyd, bel, "#b08a3a", "#fff0b0", k=4, extra=bands))
    for side in (1, -1):
        arm = blob(mpts([(136, 90), (158, 100), (166, 128), (158, 140), (146, 126), (138, 108)], side))
        s.append(cel(arm, sc, s_sh, s_hi, k=4))
        for i in range(3):
            s.append(flat(poly(mpts([(150 + i * 5, 138), (155 + i * 5, 138), (154 + i * 5, 148)], side)), P.BONE, sw=1))
    # neck and horned head
    neck = sym([(100, 50), (116, 54), (120, 80), (100, 86)])
    s.append(cel(neck, sc, s_sh, s_hi, k=4))
    for side in (1, -1):
        s.append(horn(114, 28, 152, 0, 15, -10, "#e8dcc0", side=side, rings=2))
        s.append(cel(poly(mpts([(122, 40), (148, 36), (128, 50)], side)), sc, s_sh, s_hi, k=2))
    head = sym([(100, 14), (118, 18), (130, 34), (128, 52), (118, 66), (116, 78), (100, 82)])
    s.append(cel(head, sc, s_sh, s_hi, k=6))
    for side in (1, -1):
        s.append(eye(mx(114, side), 40, 6.5, iris="#ffb01a", pupil="slit", angry=0.55, skin=sc, side=side))
        s.append(f'<ellipse cx="{mx(105, side)}" cy="64" rx="1.8" ry="2.8" fill="{INK}"/>')
    mouth = blob([(86, 70), (100, 74), (114, 70), (112, 80), (100, 84), (88, 80)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(glow(100, 78, 10, "#ffa030", 0.8))
    s.append(teeth([(89, 71, 6), (95, 73, 4), (105, 73, 4), (111, 71, 6)]))
    for y in (24, 32):
        s.append(flat(poly([(96, y), (100, y - 6), (104, y)]), s_sh, sw=1))
    return "".join(s)


def troll_chief():
    skin, sk_sh, sk_hi = "#5a8a9a", "#2a4a5a", "#9ac8d0"
    s = [shadow(100, 195, 96, 6)]
    # bone-studded club
    s.append(cel(blob([(170, 170), (178, 170), (192, 70), (198, 44), (186, 30), (172, 36), (166, 70)]), P.WOOD, P.WOOD_DK, "#a8714a", k=4))
    for x, y in ((186, 44), (174, 58), (190, 70)):
        s.append(flat(poly([(x - 4, y), (x + 6, y - 4), (x + 1, y + 5)]), P.BONE, sw=1.2))
    for side in (1, -1):
        leg = blob(mpts([(104, 150), (140, 150), (146, 186), (158, 197, "s"), (106, 197, "s"), (108, 184)], side))
        s.append(cel(leg, skin, sk_sh, sk_hi, k=5))
    body = sym([(100, 54), (140, 58), (166, 90), (166, 140), (148, 164), (100, 168)])
    s.append(cel(body, skin, sk_sh, sk_hi, k=11, extra=f'<path d="M72,132 Q100,150 128,132" fill="none" stroke="{sk_sh}" stroke-width="2"/>'))
    # fur loincloth and belt with a skull buckle
    s.append(cel(poly([(56, 146), (144, 146), (148, 182), (132, 176), (118, 186), (100, 178), (82, 186), (68, 176), (52, 182)]),
                 "#8a6a4a", "#4a3422", "#c0a07a", k=3))
    s.append(cel(poly([(52, 140), (148, 140), (148, 150), (52, 150)]), P.LEATHER, P.WOOD_DK, None, k=1))
    s.append(cel(sym([(100, 136), (108, 138), (110, 148), (104, 156), (100, 156)]), P.BONE, "#9d8e72", None, k=1.5, sw=1.6))
    for side in (1, -1):
        arm = blob(mpts([(150, 66), (176, 76), (192, 118), (190, 160), (168, 162), (166, 122), (152, 100)], side))
        s.append(cel(arm, skin, sk_sh, sk_hi, k=7))
        s.append(cel(ell(mx(179, side), 162, 13, 11), skin, sk_sh, sk_hi, k=3))
        s.append(cel(poly(mpts([(166, 126), (192, 122), (192, 136), (168, 140)], side)), P.GOLD, P.GOLD_DK, "#fff2a8", k=1.5))
        # bone pauldron
        s.append(cel(blob(mpts([(136, 58), (166, 56), (186, 72), (170, 86), (144, 80)], side)), "#8a6a4a", "#4a3422", "#c0a07a", k=3))
        s.append(flat(poly(mpts([(160, 60), (174, 34), (176, 66)], side)), P.BONE, sw=1.6))
    head = sym([(100, 24), (120, 28), (134, 46), (134, 68), (124, 86), (100, 92)])
    s.append(cel(head, skin, sk_sh, sk_hi, k=7))
    for side in (1, -1):
        ear = blob(mpts([(130, 50), (160, 40, "s"), (134, 66)], side))
        s.append(cel(ear, skin, sk_sh, sk_hi, k=2))
    s.append(cel(sym([(100, 44), (128, 42), (134, 50), (124, 54), (104, 54), (100, 52)]), sk_sh, INK, skin, k=1))
    s.append(eyes(15, 58, 6.5, iris="#ffde3a", angry=0.3, skin=skin))
    s.append(cel(blob([(92, 60), (108, 60), (114, 74), (100, 80), (86, 74)]), skin, sk_sh, sk_hi, k=2))
    mouth = blob([(78, 80), (100, 84), (122, 80), (118, 90), (100, 92), (82, 90)])
    s.append(flat(mouth, MOUTH, sw=1.8))
    s.append(teeth([], [(84, 90, 18), (116, 90, 18)]))
    s.append(teeth([(94, 82, 3), (106, 82, 3)]))
    # crown of bones and feathers
    for dx, h, c in ((-24, 4, "#d8a03a"), (24, 4, "#d8a03a"), (-12, -4, P.BONE), (12, -4, P.BONE), (0, -10, P.BLOOD)):
        s.append(cel(blob([(100 + dx - 5, 34), (100 + dx * 1.2, h, "s"), (100 + dx + 5, 34)]), c, mix(c, "#000000", 0.45), None, k=1.5, sw=1.6))
    s.append(cel(poly([(72, 28), (128, 28), (132, 40), (68, 40)]), P.GOLD, P.GOLD_DK, "#fff2a8", k=2))
    for x in (80, 100, 120):
        s.append(f'<circle cx="{x}" cy="34" r="2.4" fill="{P.BLOOD}" stroke="{INK}" stroke-width="1"/>')
    return "".join(s)


def dark_knight():
    ar, a_sh, a_hi = "#4a4a62", "#1e1e30", "#9a9ab8"
    trim = "#8a1a2a"
    s = [glow(100, 100, 96, "#b01a3a", 0.25), shadow(100, 195, 90, 6)]
    # tattered cape
    cape = sym([(100, 56), (150, 62), (176, 120), (186, 196, "s"), (166, 184), (150, 196, "s"), (100, 196)])
    s.append(cel(cape, "#5a1020", "#2a0610", "#8a2a3a", k=6))
    # greatsword planted in front, drawn first so the gauntlets rest on it
    for side in (1, -1):
        leg = poly(mpts([(104, 140), (138, 140), (142, 180), (150, 197), (104, 197)], side))
        s.append(cel(leg, ar, a_sh, a_hi, k=5, extra=line(mpts([(106, 166), (142, 166)], side), a_sh, 2)))
        s.append(cel(ell(mx(124, side), 166, 9, 7), ar, a_sh, a_hi, k=2))
    body = poly([(58, 64), (142, 64), (150, 100), (136, 146), (64, 146), (50, 100)])
    s.append(cel(body, ar, a_sh, a_hi, k=9, extra=line([(100, 70), (100, 140)], a_sh, 2) + line([(66, 106), (134, 106)], a_sh, 1.6)))
    s.append(cel(poly([(60, 140), (140, 140), (136, 176), (100, 168), (64, 176)]), trim, "#4a0810", "#c04a5a", k=3))
    s.append(cel(poly([(56, 134), (144, 134), (144, 144), (56, 144)]), "#2a2a3a", INK, a_hi, k=1))
    s.append(glow(100, 96, 14, "#ff2a4a", 0.7))
    s.append(cel(sym([(100, 86), (110, 96), (100, 108)]), "#ff4a5a", "#8a0a1a", "#ffc0c0", k=1.5, sw=1.6))
    # sword
    s.append(cel(poly([(94, 190), (106, 190), (108, 120), (100, 110), (92, 120)]), P.STEEL, P.STONE, P.STEEL_HI, k=3, extra=line([(100, 120), (100, 186)], P.STONE, 1.4)))
    s.append(cel(poly([(76, 114), (124, 114), (128, 122), (72, 122)]), "#2a2a3a", INK, a_hi, k=1.5))
    s.append(cel(poly([(96, 92), (104, 92), (104, 114), (96, 114)]), P.LEATHER, P.WOOD_DK, None, k=1))
    s.append(cel(ell(100, 90, 5), trim, "#4a0810", "#ff8a9a", k=1.5, sw=1.6))
    for side in (1, -1):
        arm = poly(mpts([(138, 68), (162, 80), (166, 112), (124, 118), (120, 108), (146, 98)], side))
        s.append(cel(arm, ar, a_sh, a_hi, k=5))
        s.append(cel(blob(mpts([(106, 106), (124, 104), (128, 118), (108, 122)], side)), ar, a_sh, a_hi, k=2))
        pauld = blob(mpts([(128, 56), (160, 52), (184, 70), (184, 94, "s"), (166, 84), (140, 84)], side))
        s.append(cel(pauld, ar, a_sh, a_hi, k=5, extra=line(mpts([(140, 70), (180, 82)], side), trim, 3)))
        s.append(cel(poly(mpts([(158, 56), (178, 26), (174, 62)], side)), a_sh, INK, ar, k=1.5))
    # horned helm
    for side in (1, -1):
        s.append(horn(120, 34, 168, 4, 16, 16, "#2a2230", side=side, rings=0))
    helm = sym([(100, 12), (120, 18), (132, 36), (132, 60), (122, 76), (100, 84)])
    s.append(cel(helm, ar, a_sh, a_hi, k=6, extra=line([(100, 14), (100, 40)], a_sh, 2)))
    s.append(flat(sym([(100, 44), (126, 42), (124, 50), (104, 52), (100, 56)]), "#0a0610", sw=1.6))
    for side in (1, -1):
        s.append(glow_eye(mx(114, side), 47, 6, "#ff2a4a", ry=2.6))
    for y in (60, 66, 72):
        s.append(line([(92, y), (108, y)], a_sh, 1.6))
    return "".join(s)


CREATURES = {
    "monster_0": slime, "monster_1": goblin, "monster_2": skeleton, "monster_3": bat,
    "monster_4": wolf, "monster_5": mushroom, "monster_6": imp, "monster_7": orc,
    "monster_8": spider, "monster_9": golem, "monster_10": ghost, "monster_11": treant,
    "monster_12": lizardman, "monster_13": cyclops, "monster_14": scorpion,
    "monster_15": harpy, "monster_16": minotaur, "monster_17": wraith,
    "monster_gold": mimic,
    "boss_1": demon_lord, "boss_2": lich_king, "boss_3": dragon, "boss_4": troll_chief,
    "boss_5": dark_knight,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for name, fn in CREATURES.items():
        if only and name not in only:
            continue
        reset_ids()  # same ids whichever subset is regenerated
        P.write(os.path.join(OUT, name + ".svg"), doc(fn()))


if __name__ == "__main__":
    main()
