#!/usr/bin/env python3
"""Draws the battle effects and loot into game/art/img as SVG: tap splash, death skull,
coin, gem and gold icons, the swing streak and the weak-point mark. Square pieces are drawn
in a 100 x 100 box and rendered at about twice their largest on-screen size."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import palette as P  # noqa: E402
from battle_shapes import reset_ids, blob, cel, ell, f, flat, glow, line, mix, poly, uid  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "game", "art", "img")
INK = P.INK


def doc(px_w, px_h, body, vw=100, vh=100):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{px_w}" height="{px_h}" viewBox="0 0 {vw} {vh}">\n'
            f'{body}\n</svg>\n')


def star_pts(cx, cy, n, r_out, r_in, rot=0.0, jag=None):
    pts = []
    for i in range(n * 2):
        a = rot + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        if jag and i % 2 == 0:
            r *= jag[(i // 2) % len(jag)]
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r, "s"))
    return pts


def tap_splash():
    s = [glow(50, 50, 50, "#ffd36a", 0.55)]
    jag = (1.0, 0.72, 0.9, 0.68, 0.95, 0.76, 0.86, 0.7)
    s.append(flat(poly([p[:2] for p in star_pts(50, 50, 8, 47, 20, -math.pi / 2, jag)]), "#ff8a3d", sw=2.2))
    s.append(flat(poly([p[:2] for p in star_pts(50, 50, 8, 34, 15, -math.pi / 2 + 0.2, jag)]), "#ffd36a", sw=0))
    s.append(flat(poly([p[:2] for p in star_pts(50, 50, 6, 20, 9, -math.pi / 2)]), "#fffbe8", sw=0))
    # flying shards
    for a, d in ((0.4, 44), (1.9, 46), (3.3, 42), (4.6, 45), (5.6, 40)):
        x, y = 50 + math.cos(a) * d, 50 + math.sin(a) * d
        s.append(flat(poly([(x, y - 3), (x + 2.5, y), (x, y + 3), (x - 2.5, y)]), "#fff3b0", sw=1))
    return doc(128, 128, "".join(s))


def skull():
    bone, b_sh, b_hi = P.BONE, "#a8977a", "#fffaf0"
    s = []
    head = blob([(50, 8), (74, 14), (86, 36), (84, 58), (74, 68), (70, 84), (58, 90), (42, 90), (30, 84), (26, 68), (16, 58), (14, 36), (26, 14)])
    s.append(cel(head, bone, b_sh, b_hi, k=6, h=2, sw=3.2,
                 extra=line([(66, 16), (60, 26), (64, 32)], b_sh, 1.8)))
    for side in (1, -1):
        sock = blob([(50 + side * 6, 46), (50 + side * 14, 38), (50 + side * 28, 40), (50 + side * 30, 52),
                     (50 + side * 20, 62), (50 + side * 8, 58)])
        s.append(flat(sock, "#2a1030", sw=2.4))
        s.append(f'<circle cx="{50 + side * 19}" cy="{51}" r="3.2" fill="#ff5a5a"/>')
    s.append(flat(poly([(50, 60), (55, 70), (45, 70)]), "#2a1030", sw=2))
    s.append(line([(36, 78), (64, 78)], INK, 2))
    for x in (40, 46, 52, 58):
        s.append(line([(x + 1, 73), (x + 1, 86)], INK, 2))
    return doc(256, 256, "".join(s))


def coin_face(cx, cy, r, sw):
    g, gsh, ghi = P.GOLD, P.GOLD_DK, "#fff2a8"
    s = [cel(ell(cx, cy, r), g, gsh, ghi, k=r * 0.14, h=r * 0.06, sw=sw)]
    s.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.72)}" fill="none" stroke="{gsh}" stroke-width="{f(r * 0.08)}"/>')
    # embossed crown
    cr = [(cx - r * 0.36, cy + r * 0.25), (cx - r * 0.42, cy - r * 0.22), (cx - r * 0.18, cy), (cx, cy - r * 0.36),
          (cx + r * 0.18, cy), (cx + r * 0.42, cy - r * 0.22), (cx + r * 0.36, cy + r * 0.25)]
    s.append(f'<path d="{poly(cr).d(r * 0.04, r * 0.05)}" fill="{gsh}"/>')
    s.append(f'<path d="{poly(cr).d()}" fill="{ghi}"/>')
    s.append(f'<ellipse cx="{f(cx - r * 0.42)}" cy="{f(cy - r * 0.5)}" rx="{f(r * 0.16)}" ry="{f(r * 0.1)}" fill="#fff" opacity="0.85" transform="rotate(-35 {f(cx - r * 0.42)} {f(cy - r * 0.5)})"/>')
    return "".join(s)


def coin():
    return doc(64, 64, coin_face(50, 50, 44, 5))


def gem_shape(cx, cy, w, h, base, dark, light, sw):
    """A faceted brilliant seen from the front: crown on top, pavilion pointing down."""
    top = cy - h * 0.45
    girdle = cy - h * 0.1
    bot = cy + h * 0.55
    outline = poly([(cx - w * 0.3, top), (cx + w * 0.3, top), (cx + w * 0.5, girdle), (cx, bot), (cx - w * 0.5, girdle)])
    s = [f'<path d="{outline.d()}" fill="{base}"/>']
    s.append(f'<path d="{poly([(cx - w * 0.5, girdle), (cx - w * 0.3, top), (cx - w * 0.12, girdle)]).d()}" fill="{light}"/>')
    s.append(f'<path d="{poly([(cx - w * 0.12, girdle), (cx, top), (cx + w * 0.12, girdle)]).d()}" fill="{mix(base, "#ffffff", 0.25)}"/>')
    s.append(f'<path d="{poly([(cx + w * 0.12, girdle), (cx + w * 0.3, top), (cx + w * 0.5, girdle)]).d()}" fill="{mix(base, "#000000", 0.15)}"/>')
    s.append(f'<path d="{poly([(cx - w * 0.5, girdle), (cx - w * 0.12, girdle), (cx, bot)]).d()}" fill="{mix(base, "#ffffff", 0.15)}"/>')
    s.append(f'<path d="{poly([(cx + w * 0.12, girdle), (cx + w * 0.5, girdle), (cx, bot)]).d()}" fill="{dark}"/>')
    for a, b in (((cx - w * 0.12, girdle), (cx, bot)), ((cx + w * 0.12, girdle), (cx, bot)),
                 ((cx - w * 0.5, girdle), (cx + w * 0.5, girdle))):
        s.append(line([a, b], mix(dark, "#000000", 0.2), sw * 0.35))
    s.append(f'<path d="{outline.d()}" fill="none" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>')
    s.append(f'<path d="M{f(cx - w * 0.26)},{f(top + h * 0.08)} L{f(cx - w * 0.1)},{f(top + h * 0.08)}" stroke="#fff" stroke-width="{f(sw * 0.9)}" stroke-linecap="round"/>')
    return "".join(s)


def sparkle(cx, cy, r, color="#ffffff"):
    s = r * 0.18
    d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + s)},{f(cy - s)} {f(cx + r)},{f(cy)} Q{f(cx + s)},{f(cy + s)} "
         f"{f(cx)},{f(cy + r)} Q{f(cx - s)},{f(cy + s)} {f(cx - r)},{f(cy)} Q{f(cx - s)},{f(cy - s)} {f(cx)},{f(cy - r)}Z")
    return f'<path d="{d}" fill="{color}"/>'


def gems():
    s = [glow(50, 54, 48, P.GEM, 0.35)]
    s.append(gem_shape(27, 70, 34, 34, "#3f7ae0", "#1c3a8c", "#a8c8ff", 3))
    s.append(gem_shape(74, 72, 30, 30, "#c040d0", "#6a1a7a", "#f0a8ff", 3))
    s.append(gem_shape(50, 48, 62, 66, P.GEM, P.GEM_DK, "#c8fff6", 3.4))
    s.append(sparkle(80, 22, 9))
    s.append(sparkle(18, 40, 5))
    return doc(192, 192, "".join(s))


def gold():
    g, gsh, ghi = P.GOLD, P.GOLD_DK, "#fff2a8"
    s = [glow(50, 60, 48, "#ffd36a", 0.3)]

    def stack(cx, base, n, r):
        out = []
        for i in range(n):
            y = base - i * r * 0.42
            side = (f"M{f(cx - r)},{f(y)} V{f(y + r * 0.2)} A{f(r)},{f(r * 0.4)} 0 0 0 {f(cx + r)},{f(y + r * 0.2)} V{f(y)}Z")
            out.append(f'<path d="{side}" fill="{gsh}" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
            out.append(line([(cx - r * 0.6, y + r * 0.42), (cx - r * 0.6, y + r * 0.5)], mix(gsh, "#000000", 0.3), 1))
            out.append(cel(ell(cx, y, r, r * 0.4), g, gsh, ghi, k=r * 0.08, h=0.8, sw=1.8))
        return "".join(out)

    s.append(stack(28, 80, 4, 20))
    s.append(stack(72, 82, 3, 20))
    s.append(stack(50, 86, 2, 20))
    s.append(coin_face(52, 40, 24, 3))
    s.append(sparkle(80, 30, 8, "#fffbe0"))
    s.append(sparkle(16, 52, 5, "#fffbe0"))
    return doc(192, 192, "".join(s))


def slash():
    # a crescent streak that starts thin at its left anchor and sweeps right
    gid = uid("sl")
    s = [f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8ad8ff" stop-opacity="0"/>'
         f'<stop offset="0.35" stop-color="#bfeaff" stop-opacity="0.8"/><stop offset="1" stop-color="#ffffff"/></linearGradient>']
    outer = "M2,78 C30,30 90,8 146,14 C126,26 84,40 60,58 C40,72 20,80 2,78Z"
    inner = "M10,76 C40,38 92,16 140,16 C118,30 82,44 60,58 C42,68 26,76 10,76Z"
    s.append(f'<path d="{outer}" fill="#5ab8ff" opacity="0.35" transform="translate(0,4)"/>')
    s.append(f'<path d="{outer}" fill="url(#{gid})"/>')
    s.append(f'<path d="{inner}" fill="#ffffff" opacity="0.9"/>')
    s.append(f'<path d="M40,60 C70,40 100,26 136,18" fill="none" stroke="#ffffff" stroke-width="1.5" stroke-linecap="round"/>')
    return doc(384, 256, "".join(s), vw=150, vh=100)


def weak_point():
    red, red_dk = "#ff3a3a", "#8a0a1a"
    gid = uid("wp")
    # the glow hugs the ring so the monster still shows through the middle
    s = [f'<radialGradient id="{gid}"><stop offset="0.45" stop-color="#ff4a3a" stop-opacity="0"/>'
         f'<stop offset="0.68" stop-color="#ff4a3a" stop-opacity="0.55"/><stop offset="1" stop-color="#ff4a3a" stop-opacity="0"/></radialGradient>'
         f'<circle cx="50" cy="50" r="50" fill="url(#{gid})"/>']
    s.append(f'<circle cx="50" cy="50" r="34" fill="none" stroke="{INK}" stroke-width="10"/>')
    s.append(f'<circle cx="50" cy="50" r="34" fill="none" stroke="{red}" stroke-width="5"/>')
    s.append(f'<circle cx="50" cy="50" r="34" fill="none" stroke="#ffb0a0" stroke-width="1.5" stroke-dasharray="14 8"/>')
    for a in range(4):
        ang = a * math.pi / 2 + math.pi / 4
        x1, y1 = 50 + math.cos(ang) * 26, 50 + math.sin(ang) * 26
        x2, y2 = 50 + math.cos(ang) * 46, 50 + math.sin(ang) * 46
        px, py = -math.sin(ang) * 5, math.cos(ang) * 5
        tri = poly([(x1, y1), (x2 + px, y2 + py), (x2 - px, y2 - py)])
        s.append(cel(tri, red, red_dk, "#ffc0b0", k=1.5, h=0.8, sw=2.4))
    s.append(f'<circle cx="50" cy="50" r="12" fill="none" stroke="{INK}" stroke-width="7"/>')
    s.append(f'<circle cx="50" cy="50" r="12" fill="none" stroke="#ffd36a" stroke-width="3.5"/>')
    s.append(f'<circle cx="50" cy="50" r="4.5" fill="#fff6d0" stroke="{INK}" stroke-width="2"/>')
    return doc(192, 192, "".join(s))


EFFECTS = {
    "fx_tap_splash": tap_splash, "ui_icon_skull": skull, "coin_no_shadow": coin,
    "gems": gems, "gold": gold, "vfx_slash": slash, "fx_weak_point": weak_point,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in EFFECTS.items():
        if len(sys.argv) > 1 and name not in sys.argv[1:]:
            continue
        reset_ids()  # same ids whichever subset is regenerated
        P.write(os.path.join(OUT, name + ".svg"), fn())


if __name__ == "__main__":
    main()
