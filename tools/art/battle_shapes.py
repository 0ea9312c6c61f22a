"""Shape helpers for the battle art: smooth outlines from point lists, mirrored halves,
and a cel-shading wrapper (base fill, shadow crescent, rim light, ink outline)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402

_ids = [0]


def uid(prefix="c"):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def reset_ids(prefix_seed=0):
    _ids[0] = prefix_seed


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def _path(pts, closed, tension, dx, dy):
    """Catmull-Rom through pts as cubic Beziers; a point (x, y, 's') keeps a sharp corner."""
    n = len(pts)
    xy = [(p[0] + dx, p[1] + dy) for p in pts]
    sharp = [len(p) > 2 and p[2] == "s" for p in pts]
    out = [f"M{f(xy[0][0])},{f(xy[0][1])}"]
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = xy[(i - 1) % n] if (closed or i > 0) else xy[i]
        p1 = xy[i]
        p2 = xy[(i + 1) % n]
        p3 = xy[(i + 2) % n] if (closed or i + 2 < n) else p2
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        if sharp[i]:
            c1 = p1
        if sharp[(i + 1) % n]:
            c2 = p2
        out.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    if closed:
        out.append("Z")
    return "".join(out)


class Shape:
    """A closed outline that can be redrawn shifted (needed for the shading crescents)."""

    def __init__(self, pts=None, tension=1.0, ellipse=None, raw=None, bbox=None):
        self.pts = pts
        self.tension = tension
        self.ellipse = ellipse
        self.raw = raw
        self._bbox = bbox

    def d(self, dx=0.0, dy=0.0):
        if self.ellipse:
            cx, cy, rx, ry = self.ellipse
            cx += dx
            cy += dy
            return (f"M{f(cx - rx)},{f(cy)}A{f(rx)},{f(ry)} 0 1 0 {f(cx + rx)},{f(cy)}"
                    f"A{f(rx)},{f(ry)} 0 1 0 {f(cx - rx)},{f(cy)}Z")
        if self.raw:
            return self.raw(dx, dy)
        return _path(self.pts, True, self.tension, dx, dy)

    def bbox(self):
        if self._bbox:
            return self._bbox
        if self.ellipse:
            cx, cy, rx, ry = self.ellipse
            return (cx - rx, cy - ry, cx + rx, cy + ry)
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        return (min(xs), min(ys), max(xs), max(ys))


def blob(pts, tension=1.0):
    return Shape(pts, tension)


def ell(cx, cy, rx, ry=None):
    return Shape(ellipse=(cx, cy, rx, ry if ry is not None else rx))


def poly(pts):
    return Shape([(p[0], p[1], "s") for p in pts])


def mirror_pts(pts, axis=100.0):
    return [((2 * axis - p[0]),) + tuple(p[1:]) for p in pts]


def sym(half, axis=100.0, tension=1.0):
    """half runs from the top centre down the right side to the bottom centre; the left
    side is its mirror, so bodies and heads stay symmetric."""
    left = mirror_pts(list(reversed(half[1:-1])), axis)
    return Shape(list(half) + left, tension)


def open_path(pts, tension=1.0):
    return _path(pts, False, tension, 0, 0)


BIG = "M-2000,-2000H4000V4000H-2000Z"


def cel(shape, base, shade, hi=None, k=5.0, h=2.2, sw=2.4, ink=P.INK, extra="",
        ang=(-1.0, -1.0), outline=True, opacity=None):
    """Base colour, a shadow crescent away from the light (top left), a thin rim light on the
    lit edge, then the ink outline. extra is drawn inside the clip (patterns, spots)."""
    cid = uid("cl")
    d0 = shape.d()
    ax, ay = ang
    n = math.hypot(ax, ay) or 1.0
    ax, ay = ax / n, ay / n
    op = f' opacity="{opacity}"' if opacity is not None else ""
    s = [f'<g{op}><clipPath id="{cid}"><path d="{d0}"/></clipPath>',
         f'<path d="{d0}" fill="{base}"/>',
         f'<g clip-path="url(#{cid})">']
    if hi:
        s.append(f'<path d="{BIG}{shape.d(-ax * h, -ay * h)}" fill="{hi}" fill-rule="evenodd"/>')
    if shade and k:
        s.append(f'<path d="{BIG}{shape.d(ax * k, ay * k)}" fill="{shade}" fill-rule="evenodd"/>')
    s.append(extra)
    s.append("</g>")
    if outline and sw:
        s.append(f'<path d="{d0}" fill="none" stroke="{ink}" stroke-width="{sw}" '
                 f'stroke-linejoin="round"/>')
    s.append("</g>")
    return "".join(s)


def flat(shape, fill, sw=2.4, ink=P.INK, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    st = f' stroke="{ink}" stroke-width="{sw}" stroke-linejoin="round"' if sw else ""
    return f'<path d="{shape.d()}" fill="{fill}"{st}{op}/>'


def line(pts, color=P.INK, w=2.0, tension=1.0, cap="round", opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<path d="{open_path(pts, tension)}" fill="none" stroke="{color}" stroke-width="{w}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"{op}/>')


def glow(cx, cy, r, color, op=0.8):
    gid = uid("g")
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{color}" stop-opacity="{op}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>'
            f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#{gid})"/>')


def shadow(cx, cy, rx, ry, op=0.35):
    gid = uid("sh")
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="#000" stop-opacity="{op}"/>'
            f'<stop offset="0.7" stop-color="#000" stop-opacity="{op * 0.6:.2f}"/>'
            f'<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="url(#{gid})"/>')


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


def tone(c, light=0.0, dark=0.0):
    if light:
        return mix(c, "#ffffff", light)
    if dark:
        return mix(c, "#000000", dark)
    return c


def mat(c, sh=0.35, hi=0.35):
    """Three tones of one material: base, shadow, highlight."""
    return c, mix(mix(c, "#000000", sh), "#2a1840", 0.25), mix(c, "#fff6e0", hi)
