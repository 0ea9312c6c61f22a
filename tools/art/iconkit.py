"""Drawing helpers for the interface icons: path builders, a cel-shaded fill (base, shadow
crescent away from the top-left light, rim light, ink outline) and a few recurring
pictograms (coins, gems, swords, hearts, skulls, arrows, stars) so every icon shares one hand."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "art", "img")
BIG = "M-5000,-5000H9000V9000H-5000Z"
SW = 3.0  # ink width in a 100-unit icon box

_ids = [0]


def uid(p="k"):
    _ids[0] += 1
    return f"{p}{_ids[0]}"


def n(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


# ---------- colours ----------

def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{max(0, min(255, round(a[i] + (b[i] - a[i]) * t))):02x}" for i in range(3))


def lt(c, t):
    return mix(c, "#fff6e6", t)


def dk(c, t):
    return mix(mix(c, "#000000", t), "#2a1840", 0.2)


# ---------- path builders ----------

def circle(cx, cy, r):
    return ell(cx, cy, r, r)


def ell(cx, cy, rx, ry):
    return (f"M{n(cx - rx)},{n(cy)}A{n(rx)},{n(ry)} 0 1 0 {n(cx + rx)},{n(cy)}"
            f"A{n(rx)},{n(ry)} 0 1 0 {n(cx - rx)},{n(cy)}Z")


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{n(x + r)},{n(y)}H{n(x + w - r)}A{n(r)},{n(r)} 0 0 1 {n(x + w)},{n(y + r)}"
            f"V{n(y + h - r)}A{n(r)},{n(r)} 0 0 1 {n(x + w - r)},{n(y + h)}H{n(x + r)}"
            f"A{n(r)},{n(r)} 0 0 1 {n(x)},{n(y + h - r)}V{n(y + r)}A{n(r)},{n(r)} 0 0 1 {n(x + r)},{n(y)}Z")


def poly(pts, closed=True):
    s = "M" + "L".join(f"{n(x)},{n(y)}" for x, y in pts)
    return s + ("Z" if closed else "")


def smooth(pts, closed=True, t=1.0):
    """Catmull-Rom through pts; a point given as (x, y, 's') keeps a sharp corner."""
    k = len(pts)
    xy = [(p[0], p[1]) for p in pts]
    sharp = [len(p) > 2 for p in pts]
    out = [f"M{n(xy[0][0])},{n(xy[0][1])}"]
    segs = k if closed else k - 1
    for i in range(segs):
        p0 = xy[(i - 1) % k] if (closed or i > 0) else xy[i]
        p1, p2 = xy[i], xy[(i + 1) % k]
        p3 = xy[(i + 2) % k] if (closed or i + 2 < k) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        if sharp[i]:
            c1 = p1
        if sharp[(i + 1) % k]:
            c2 = p2
        out.append(f"C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}")
    return "".join(out) + ("Z" if closed else "")


def star_pts(cx, cy, r1, r2, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r1, r2, k=5, rot=-90):
    return poly(star_pts(cx, cy, r1, r2, k, rot))


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (p[0] - cx) * c - (p[1] - cy) * s, cy + (p[0] - cx) * s + (p[1] - cy) * c) + tuple(p[2:])
            for p in pts]


# ---------- painting ----------

def cel(d, base, shade=None, hi=None, k=4.0, h=2.0, sw=SW, ink=P.INK, extra="", op=None,
        ang=(-1.0, -1.0)):
    """Cel-shaded fill of path d: light from the top left."""
    cid = uid("c")
    ax, ay = ang
    m = math.hypot(ax, ay) or 1
    ax, ay = ax / m, ay / m
    shade = shade if shade is not None else dk(base, 0.32)
    hi = hi if hi is not None else lt(base, 0.45)
    o = f' opacity="{op}"' if op is not None else ""
    s = [f'<g{o}><clipPath id="{cid}"><path d="{d}" clip-rule="evenodd"/></clipPath>'
         f'<path d="{d}" fill="{base}" fill-rule="evenodd"/>',
         f'<g clip-path="url(#{cid})">']
    if hi and h:
        s.append(f'<path d="{BIG}{d}" fill="{hi}" fill-rule="evenodd" '
                 f'transform="translate({n(-ax * h)},{n(-ay * h)})"/>')
    if shade and k:
        s.append(f'<path d="{BIG}{d}" fill="{shade}" fill-rule="evenodd" '
                 f'transform="translate({n(ax * k)},{n(ay * k)})"/>')
    s.append(extra)
    s.append("</g>")
    if sw:
        s.append(f'<path d="{d}" fill="none" stroke="{ink}" stroke-width="{n(sw)}" stroke-linejoin="round"/>')
    s.append("</g>")
    return "".join(s)


def flat(d, fill, sw=SW, ink=P.INK, op=None, rule=None):
    o = f' opacity="{op}"' if op is not None else ""
    st = f' stroke="{ink}" stroke-width="{n(sw)}" stroke-linejoin="round"' if sw else ""
    r = f' fill-rule="{rule}"' if rule else ""
    return f'<path d="{d}" fill="{fill}"{st}{o}{r}/>'


def stroke(d, color=P.INK, w=SW, op=None, cap="round"):
    o = f' opacity="{op}"' if op is not None else ""
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{n(w)}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"{o}/>')


def clip(d, inner):
    cid = uid("q")
    return f'<clipPath id="{cid}"><path d="{d}"/></clipPath><g clip-path="url(#{cid})">{inner}</g>'


def glow(cx, cy, r, color, op=0.8, mid=None):
    gid = uid("g")
    m = f'<stop offset="0.45" stop-color="{color}" stop-opacity="{mid}"/>' if mid is not None else ""
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{color}" stop-opacity="{op}"/>{m}'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>'
            f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="url(#{gid})"/>')


def shadow(cx, cy, rx, ry, op=0.4):
    gid = uid("s")
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="#000" stop-opacity="{op}"/>'
            f'<stop offset="0.6" stop-color="#000" stop-opacity="{op * 0.6:.2f}"/>'
            f'<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>'
            f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="url(#{gid})"/>')


def lgrad(stops, x1=0, y1=0, x2=0, y2=1):
    """Returns (defs, url) of a linear gradient in bounding-box units."""
    gid = uid("l")
    st = ""
    for stp in stops:
        a = f' stop-opacity="{stp[2]}"' if len(stp) > 2 else ""
        st += f'<stop offset="{stp[0]}" stop-color="{stp[1]}"{a}/>'

    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>',
            f"url(#{gid})")


def sparkle(cx, cy, r, color=P.WHITE, op=1.0):
    d = star(cx, cy, r, r * 0.22, 4, -90)
    return f'<path d="{d}" fill="{color}" opacity="{op}"/>'


def g(inner, tf):
    return f'<g transform="{tf}">{inner}</g>'


# ---------- pictograms (100-unit box unless stated) ----------

def coin(cx, cy, r, face=P.GOLD, sw=SW, mark=True):
    s = cel(circle(cx, cy, r), face, dk(face, 0.35), lt(face, 0.55), k=r * 0.16, h=r * 0.1, sw=sw)
    s += flat(circle(cx, cy, r * 0.68), "none", sw=sw * 0.5, ink=dk(face, 0.4))
    if mark:
        s += flat(star(cx, cy, r * 0.42, r * 0.18, 4, -90), lt(face, 0.5), sw=sw * 0.45, ink=dk(face, 0.45))
    return s


def coin_side(cx, cy, rx, ry, th, face=P.GOLD, sw=SW):
    """A coin lying flat, seen from above at an angle: an ellipse with its rim."""
    rim = (f"M{n(cx - rx)},{n(cy)}A{n(rx)},{n(ry)} 0 0 0 {n(cx + rx)},{n(cy)}V{n(cy + th)}"
           f"A{n(rx)},{n(ry)} 0 0 1 {n(cx - rx)},{n(cy + th)}Z")
    s = flat(rim, dk(face, 0.3), sw=sw)
    s += cel(ell(cx, cy, rx, ry), face, dk(face, 0.2), lt(face, 0.55), k=ry * 0.25, h=ry * 0.15, sw=sw)
    s += flat(ell(cx, cy, rx * 0.62, ry * 0.62), "none", sw=sw * 0.45, ink=dk(face, 0.35))
    return s


def coin_stack(cx, base_y, rx, count, face=P.GOLD, sw=SW, th=None):
    ry = rx * 0.42
    th = th if th is not None else rx * 0.32
    s = ""
    for i in range(count):
        y = base_y - i * th
        s += coin_side(cx + (i % 2) * rx * 0.06 - rx * 0.03, y - th, rx, ry, th, face, sw)
    return s


def gem(cx, cy, r, color=P.GEM, sw=SW):
    """A cut gem seen from the front: crown and pavilion with facets."""
    w, top, mid, bot = r, cy - r * 0.62, cy - r * 0.2, cy + r
    outline = poly([(cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w, mid), (cx, bot), (cx - w, mid)])
    s = cel(outline, color, dk(color, 0.35), lt(color, 0.5), k=r * 0.12, h=r * 0.08, sw=0)
    s += flat(poly([(cx - w * 0.55, top), (cx - w * 0.25, mid), (cx - w, mid)]), lt(color, 0.35), sw=0)
    s += flat(poly([(cx - w * 0.25, mid), (cx, bot), (cx - w, mid)]), lt(color, 0.15), sw=0)
    s += flat(poly([(cx + w * 0.25, mid), (cx + w, mid), (cx, bot)]), dk(color, 0.3), sw=0)
    s += flat(poly([(cx - w * 0.25, mid), (cx + w * 0.25, mid), (cx + w * 0.55, top), (cx - w * 0.55, top)]),
              lt(color, 0.6), sw=0)
    s += stroke(poly([(cx - w, mid), (cx + w, mid)], False), dk(color, 0.45), sw * 0.4)
    s += stroke(poly([(cx - w * 0.55, top), (cx - w * 0.25, mid), (cx, bot), (cx + w * 0.25, mid),
                      (cx + w * 0.55, top)], False), dk(color, 0.45), sw * 0.4)
    s += flat(outline, "none", sw=sw)
    s += sparkle(cx - w * 0.3, top + r * 0.18, r * 0.28)
    return s


def sword(x1, y1, x2, y2, w=7.0, blade=P.STEEL, hilt=P.GOLD, grip=P.LEATHER, sw=SW, guard=1.0):
    """A straight sword from the pommel (x1, y1) to the tip (x2, y2)."""
    L = math.hypot(x2 - x1, y2 - y1)
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    # built along +x from 0 to L, then rotated into place
    gl = L * 0.24  # grip length incl. pommel
    bl = L - gl
    bw = w / 2
    blade_d = poly([(gl, -bw), (L - bw * 2.2, -bw), (L, 0), (L - bw * 2.2, bw), (gl, bw)])
    s = cel(rrect(gl * 0.18, -w * 0.32, gl * 0.86, w * 0.64, w * 0.2), grip, sw=sw, k=1.2, h=0.8)
    s += cel(blade_d, blade, dk(blade, 0.3), P.STEEL_HI, k=bw * 0.7, h=bw * 0.35, sw=sw, ang=(0, -1))
    s += stroke(poly([(gl + 2, 0), (L - bw * 2.6, 0)], False), dk(blade, 0.25), sw * 0.45)
    gw = w * 1.25 * guard
    s += cel(rrect(gl - w * 0.35, -gw, w * 0.7, gw * 2, w * 0.3), hilt, sw=sw, k=1.2, h=0.8)
    s += cel(circle(gl * 0.12, 0, w * 0.48), hilt, sw=sw, k=1.0, h=0.7)
    del bl
    return f'<g transform="translate({n(x1)},{n(y1)}) rotate({n(ang)})">{s}</g>'


def heart_d(cx, cy, r):
    return smooth([(cx, cy + r * 0.95, "s"), (cx - r * 0.62, cy + r * 0.3), (cx - r, cy - r * 0.28),
                   (cx - r * 0.55, cy - r * 0.78), (cx - r * 0.05, cy - r * 0.5), (cx, cy - r * 0.38, "s"),
                   (cx + r * 0.05, cy - r * 0.5), (cx + r * 0.55, cy - r * 0.78), (cx + r, cy - r * 0.28),
                   (cx + r * 0.62, cy + r * 0.3)])


def heart(cx, cy, r, color=P.BLOOD, sw=SW):
    s = cel(heart_d(cx, cy, r), color, dk(color, 0.35), lt(color, 0.45), k=r * 0.18, h=r * 0.1, sw=sw)
    s += f'<ellipse cx="{n(cx - r * 0.45)}" cy="{n(cy - r * 0.35)}" rx="{n(r * 0.16)}" ry="{n(r * 0.1)}" ' \
         f'fill="#fff" opacity="0.75" transform="rotate(-35 {n(cx - r * 0.45)} {n(cy - r * 0.35)})"/>'
    return s


def skull(cx, cy, r, bone=P.BONE, sw=SW, horns=None, eyes=P.INK):
    s = ""
    if horns:
        for sx in (-1, 1):
            hd = smooth([(cx + sx * r * 0.55, cy - r * 0.55), (cx + sx * r * 1.05, cy - r * 0.85),
                         (cx + sx * r * 1.2, cy - r * 1.35, "s"), (cx + sx * r * 0.85, cy - r * 1.0),
                         (cx + sx * r * 0.4, cy - r * 0.85)])
            s += cel(hd, horns, sw=sw, k=2, h=1)
    head = smooth([(cx, cy - r), (cx + r * 0.82, cy - r * 0.6), (cx + r * 0.9, cy + r * 0.05),
                   (cx + r * 0.55, cy + r * 0.45), (cx + r * 0.5, cy + r * 0.85, "s"), (cx - r * 0.5, cy + r * 0.85, "s"),
                   (cx - r * 0.55, cy + r * 0.45), (cx - r * 0.9, cy + r * 0.05), (cx - r * 0.82, cy - r * 0.6)])
    s += cel(head, bone, dk(bone, 0.3), P.WHITE, k=r * 0.18, h=r * 0.08, sw=sw)
    for sx in (-1, 1):
        s += flat(ell(cx + sx * r * 0.38, cy + r * 0.02, r * 0.24, r * 0.27), eyes, sw=0)
    s += flat(poly([(cx, cy + r * 0.3), (cx - r * 0.1, cy + r * 0.5), (cx + r * 0.1, cy + r * 0.5)]), P.INK, sw=0)
    for i in (-1, 0, 1):
        s += stroke(f"M{n(cx + i * r * 0.2)},{n(cy + r * 0.62)}V{n(cy + r * 0.85)}", P.INK, sw * 0.6)
    return s


def arrow(cx, cy, size, up=True, color=P.RARITY["uncommon"], sw=SW):
    s = size
    pts = [(0, -s), (s * 0.8, -s * 0.1), (s * 0.32, -s * 0.1), (s * 0.32, s * 0.8), (-s * 0.32, s * 0.8),
           (-s * 0.32, -s * 0.1), (-s * 0.8, -s * 0.1)]
    if not up:
        pts = [(x, -y) for x, y in pts]
    d = poly([(cx + x, cy + y) for x, y in pts])
    return cel(d, color, dk(color, 0.35), lt(color, 0.5), k=s * 0.18, h=s * 0.12, sw=sw)


def hourglass(cx, cy, hgt, sand=P.GOLD, frame=P.WOOD, sw=SW, glass="#bfe6ff"):
    w = hgt * 0.62
    top, bot = cy - hgt / 2, cy + hgt / 2
    bulb = smooth([(cx - w * 0.42, top + hgt * 0.1, "s"), (cx + w * 0.42, top + hgt * 0.1, "s"),
                   (cx + w * 0.38, cy - hgt * 0.18), (cx + w * 0.07, cy, "s"), (cx + w * 0.38, cy + hgt * 0.18),
                   (cx + w * 0.42, bot - hgt * 0.1, "s"), (cx - w * 0.42, bot - hgt * 0.1, "s"),
                   (cx - w * 0.38, cy + hgt * 0.18), (cx - w * 0.07, cy, "s"), (cx - w * 0.38, cy - hgt * 0.18)])
    s = flat(bulb, glass, sw=0, op=0.55)
    sand_top = poly([(cx - w * 0.3, cy - hgt * 0.16), (cx + w * 0.3, cy - hgt * 0.16), (cx, cy)])
    sand_bot = smooth([(cx - w * 0.4, bot - hgt * 0.1, "s"), (cx + w * 0.4, bot - hgt * 0.1, "s"),
                       (cx + w * 0.2, cy + hgt * 0.24), (cx, cy + hgt * 0.18, "s"), (cx - w * 0.2, cy + hgt * 0.24)])
    s += clip(bulb, flat(sand_top, sand, sw=0) + flat(sand_bot, sand, sw=0) +
              f'<rect x="{n(cx - 1)}" y="{n(cy - 1)}" width="2" height="{n(hgt * 0.3)}" fill="{sand}"/>')
    s += flat(bulb, "none", sw=sw)
    s += stroke(f"M{n(cx - w * 0.28)},{n(top + hgt * 0.16)}Q{n(cx - w * 0.3)},{n(cy - hgt * 0.1)} "
                f"{n(cx - w * 0.12)},{n(cy - hgt * 0.04)}", "#fff", sw * 0.6, op=0.8)
    for y in (top, bot - hgt * 0.1):
        s += cel(rrect(cx - w / 2, y, w, hgt * 0.1, hgt * 0.03), frame, sw=sw, k=1.5, h=1)
    return s


def crown(cx, cy, w, color=P.GOLD, gemc=P.BLOOD, sw=SW):
    h = w * 0.62
    top, bot = cy - h / 2, cy + h / 2
    d = poly([(cx - w / 2, bot), (cx - w / 2, top + h * 0.15), (cx - w * 0.25, top + h * 0.5),
              (cx, top), (cx + w * 0.25, top + h * 0.5), (cx + w / 2, top + h * 0.15), (cx + w / 2, bot)])
    s = cel(d, color, dk(color, 0.35), lt(color, 0.55), k=w * 0.05, h=w * 0.03, sw=sw)
    s += cel(rrect(cx - w / 2, bot - h * 0.26, w, h * 0.26, h * 0.05), dk(color, 0.12), sw=sw, k=1.5, h=1)
    for x, y, r in ((cx - w / 2, top + h * 0.12, w * 0.07), (cx, top - w * 0.02, w * 0.08), (cx + w / 2, top + h * 0.12, w * 0.07)):
        s += cel(circle(x, y, r), color, sw=sw * 0.8, k=r * 0.3, h=r * 0.2)
    s += cel(circle(cx, bot - h * 0.13, w * 0.075), gemc, sw=sw * 0.7, k=1, h=0.6)
    for x in (cx - w * 0.3, cx + w * 0.3):
        s += cel(circle(x, bot - h * 0.13, w * 0.045), P.GEM, sw=sw * 0.6, k=0.6, h=0.4)
    return s


def icon(name, w, h, body, view="0 0 100 100"):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(OUT, exist_ok=True)
    P.write(path, P.svg(w, h, body, view))
    return path


def drop(inner, dx=1.5, dy=2.5, blur=1.6, op=0.55):
    """Soft shadow under a pictogram so it stays readable on any backing."""
    fid = uid("f")
    return (f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="140%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dx="{dx}" dy="{dy}"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{op}"/></feComponentTransfer>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            f'<g filter="url(#{fid})">{inner}</g>')


def burst(cx, cy, r, color=P.EMBER, core=P.GOLD, k=9, sw=SW):
    s = cel(star(cx, cy, r, r * 0.5, k, -90), color, sw=sw, k=r * 0.1, h=r * 0.06)
    s += flat(star(cx, cy, r * 0.6, r * 0.3, k, -90 + 180 / k), core, sw=0)
    return s


def wing(x, y, s, flip=False, color=P.WHITE, sw=SW):
    """A feathered wing whose root is at (x, y), spreading to the left (or right when flipped)."""
    m = -1 if not flip else 1
    pts = [(0, 0), (m * 10, -14), (m * 26, -18), (m * 34, -12), (m * 30, -6), (m * 32, -2),
           (m * 26, 3), (m * 27, 7), (m * 18, 10), (m * 16, 13), (m * 6, 10)]
    pts = [(x + px * s, y + py * s) for px, py in pts]
    d = smooth(pts, True, 0.6)
    out = cel(d, color, dk(color, 0.25), P.WHITE, k=2 * s, h=1, sw=sw)
    for a, b in (((m * 12, -6), (m * 28, -9)), ((m * 10, 0), (m * 26, 1)), ((m * 8, 5), (m * 18, 8))):
        out += stroke(poly([(x + a[0] * s, y + a[1] * s), (x + b[0] * s, y + b[1] * s)], False),
                      dk(color, 0.35), sw * 0.5)
    return out
