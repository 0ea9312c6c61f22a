#!/usr/bin/env python3
"""Draws the 22 weapons into game/art/img as SVG, each at its exact pixel size, pointing up
with the grip low (slot weapons hang from 0.9 of their height). Heads of "right" and "left"
weapons face that way, because the game mirrors them by side when swinging. The look climbs
with rarity: plain iron, then bronze and green, blue silver, dark purple steel, then gold
with a glow."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import palette as P  # noqa: E402
from battle_shapes import reset_ids, blob, cel, ell, f, flat, glow, line, mat, mix, poly, uid  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "game", "art", "img")
INK = P.INK

# Per rarity: blade metal (base, shadow, light), fittings metal, accent gem colour.
TIER = {
    "common": dict(steel=("#a9b0ba", "#6c7280", "#dfe4ea"), fit=("#7d7f88", "#4c4d58", "#b5b7c0"),
                   gem=None, wrap=("#7a4a2a", "#4d2c17")),
    "uncommon": dict(steel=("#b9c2cf", "#6e7a8c", "#eef3f8"), fit=("#c08a4a", "#7a4f22", "#f0c48a"),
                     gem=P.RARITY["uncommon"], wrap=("#3f6b3a", "#23401f")),
    "rare": dict(steel=("#c4d2e2", "#6f84a2", "#f4f9ff"), fit=("#c9d2de", "#7e8ba0", "#ffffff"),
                 gem=P.RARITY["rare"], wrap=("#2a4a7a", "#162a4a")),
    "epic": dict(steel=("#8f8aa8", "#4e4766", "#d2cce8"), fit=("#4a3a6a", "#2a1e42", "#8a74b8"),
                 gem="#b070ff", wrap=("#3a2452", "#1e1230")),
    "legendary": dict(steel=("#f2f4f8", "#a8b4c8", "#ffffff"), fit=(P.GOLD, P.GOLD_DK, "#fff2a8"),
                      gem="#ff5a3a", wrap=("#8a1a2a", "#4a0a14")),
}


class Canvas:
    def __init__(self, w, h, rarity):
        self.w, self.h, self.r = w, h, rarity
        self.t = TIER[rarity]
        self.sw = max(6.0, h * 0.0085)
        self.parts = []

    def add(self, s):
        self.parts.append(s)

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n' + "".join(self.parts) + "\n</svg>\n")

    # ------------------------------------------------------------ pieces

    def metal(self, shape, tones=None, k=None):
        b, sh, hi = tones or self.t["steel"]
        return cel(shape, b, sh, hi, k=k if k is not None else self.sw * 1.3, h=self.sw * 0.6, sw=self.sw)

    def blade(self, pts, ridge=None, split=None, tones=None, extra=""):
        """A blade: light half and dark half split along the ridge, ink outline."""
        b, sh, hi = tones or self.t["steel"]
        shape = blob(pts)
        cid = uid("bl")
        s = [f'<clipPath id="{cid}"><path d="{shape.d()}"/></clipPath>',
             f'<path d="{shape.d()}" fill="{b}"/>',
             f'<g clip-path="url(#{cid})">']
        if split:
            s.append(f'<path d="{poly(split).d()}" fill="{sh}"/>')
        s.append(f'<path d="M-999,-999H9999V9999H-999Z{shape.d(self.sw * 0.9, self.sw * 0.9)}" fill="{hi}" fill-rule="evenodd"/>')
        s.append(extra)
        s.append("</g>")
        s.append(f'<path d="{shape.d()}" fill="none" stroke="{INK}" stroke-width="{f(self.sw)}" stroke-linejoin="round"/>')
        if ridge:
            s.append(line(ridge, sh, self.sw * 0.45))
        return "".join(s)

    def straight_blade(self, cx, top, bottom, half, tip=None, taper=0.85, engrave=None):
        tip = tip if tip is not None else half * 2.2
        pts = [(cx, top, "s"), (cx + half * taper, top + tip, "s"), (cx + half, bottom, "s"),
               (cx - half, bottom, "s"), (cx - half * taper, top + tip, "s")]
        split = [(cx, top), (cx + half * 2, top + tip), (cx + half * 2, bottom + 5), (cx, bottom + 5)]
        ridge = [(cx, top + tip * 0.6), (cx, bottom - half * 0.3)]
        return self.blade(pts, ridge=ridge, split=split, extra=engrave or "")

    def grip(self, cx, y0, y1, half, tones=None):
        b, sh = tones or self.t["wrap"]
        shape = poly([(cx - half, y0), (cx + half, y0), (cx + half * 0.92, y1), (cx - half * 0.92, y1)])
        wraps = []
        n = max(3, int((y1 - y0) / (half * 1.3)))
        for i in range(n):
            y = y0 + (y1 - y0) * (i + 0.5) / n
            wraps.append(line([(cx - half, y + half * 0.35), (cx + half, y - half * 0.35)], sh, self.sw * 0.55))
        return cel(shape, b, sh, mix(b, "#ffffff", 0.3), k=half * 0.5, h=self.sw * 0.4, sw=self.sw,
                   extra="".join(wraps))

    def shaft(self, cx, y0, y1, half, tones=None, bands=()):
        b, sh, hi = tones or (P.WOOD, P.WOOD_DK, "#a8714a")
        shape = poly([(cx - half, y0), (cx + half, y0), (cx + half, y1), (cx - half, y1)])
        grain = line([(cx - half * 0.2, y0 + (y1 - y0) * 0.1), (cx - half * 0.1, y0 + (y1 - y0) * 0.4)], sh, self.sw * 0.35)
        grain += line([(cx + half * 0.3, y0 + (y1 - y0) * 0.55), (cx + half * 0.2, y0 + (y1 - y0) * 0.85)], sh, self.sw * 0.35)
        out = cel(shape, b, sh, hi, k=half * 0.55, h=self.sw * 0.4, sw=self.sw, extra=grain)
        fb, fsh, fhi = self.t["fit"]
        for y, hh in bands:
            out += cel(poly([(cx - half * 1.25, y - hh), (cx + half * 1.25, y - hh), (cx + half * 1.25, y + hh),
                             (cx - half * 1.25, y + hh)]), fb, fsh, fhi, k=hh * 0.6, h=self.sw * 0.4, sw=self.sw)
        return out

    def guard(self, cx, y, half_w, half_h, curl=0.0, tones=None):
        b, sh, hi = tones or self.t["fit"]
        pts = [(cx - half_w, y - half_h - curl, "s"), (cx - half_w * 0.5, y - half_h), (cx, y - half_h * 1.4),
               (cx + half_w * 0.5, y - half_h), (cx + half_w, y - half_h - curl, "s"),
               (cx + half_w * 0.92, y + half_h * 0.6), (cx + half_w * 0.4, y + half_h), (cx, y + half_h * 1.5),
               (cx - half_w * 0.4, y + half_h), (cx - half_w * 0.92, y + half_h * 0.6)]
        return cel(blob(pts, 0.8), b, sh, hi, k=half_h * 0.5, h=self.sw * 0.5, sw=self.sw)

    def knob(self, cx, cy, rx, ry=None, tones=None):
        b, sh, hi = tones or self.t["fit"]
        return cel(ell(cx, cy, rx, ry or rx), b, sh, hi, k=rx * 0.3, h=self.sw * 0.5, sw=self.sw)

    def gem(self, cx, cy, r, color=None, glow_r=None):
        c = color or self.t["gem"]
        if not c:
            return ""
        out = ""
        if self.r in ("rare", "epic", "legendary"):
            out += glow(cx, cy, glow_r or r * 2.6, c, 0.7)
        out += cel(ell(cx, cy, r, r * 1.1), c, mix(c, "#000000", 0.45), mix(c, "#ffffff", 0.6), k=r * 0.35,
                   h=r * 0.15, sw=self.sw * 0.8)
        out += f'<ellipse cx="{f(cx - r * 0.3)}" cy="{f(cy - r * 0.35)}" rx="{f(r * 0.28)}" ry="{f(r * 0.2)}" fill="#fff" opacity="0.9"/>'
        return out

    def sparkle(self, cx, cy, r, color="#fff6d0"):
        s = r * 0.18
        d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + s)},{f(cy - s)} {f(cx + r)},{f(cy)} Q{f(cx + s)},{f(cy + s)} "
             f"{f(cx)},{f(cy + r)} Q{f(cx - s)},{f(cy + s)} {f(cx - r)},{f(cy)} Q{f(cx - s)},{f(cy - s)} {f(cx)},{f(cy - r)}Z")
        return glow(cx, cy, r * 1.2, color, 0.5) + f'<path d="{d}" fill="{color}"/>'

    def aura(self, cx, cy, rx, ry, color):
        gid = uid("au")
        return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{color}" stop-opacity="0.55"/>'
                f'<stop offset="0.6" stop-color="{color}" stop-opacity="0.18"/>'
                f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>'
                f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="url(#{gid})"/>')

    def runes(self, cx, y0, y1, size, color, glow_it=False):
        out = []
        n = int((y1 - y0) / (size * 2.2))
        for i in range(n):
            y = y0 + i * size * 2.2
            kind = i % 3
            if kind == 0:
                d = [(cx - size * 0.5, y), (cx + size * 0.5, y + size * 0.5), (cx - size * 0.5, y + size)]
            elif kind == 1:
                d = [(cx, y), (cx, y + size), (cx + size * 0.5, y + size * 0.4)]
            else:
                d = [(cx + size * 0.5, y), (cx - size * 0.4, y + size * 0.5), (cx + size * 0.5, y + size)]
            out.append(line(d, color, self.sw * 0.5, tension=0))
        s = "".join(out)
        if glow_it:
            s = f'<g opacity="0.95">{s}</g>'
        return s


def glow_line(c, pts, color, width):
    return (line(pts, color, width * 3, opacity=0.25) + line(pts, color, width * 1.6, opacity=0.5)
            + line(pts, "#ffffff", width * 0.6))


# ---------------------------------------------------------------- the weapons

def w01_novice_sword(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(c.straight_blade(cx, H * 0.02, H * 0.70, W * 0.12))
    c.add(c.grip(cx, H * 0.72, H * 0.90, W * 0.065))
    c.add(c.guard(cx, H * 0.715, W * 0.46, H * 0.018, curl=0))
    c.add(c.knob(cx, H * 0.935, W * 0.11, H * 0.035))
    c.add(line([(cx - W * 0.05, H * 0.2), (cx - W * 0.02, H * 0.24)], "#8a6a5a", c.sw * 0.6, opacity=0.5))


def w02_scythe(c):
    W, H = c.w, c.h
    sx = W * 0.2
    c.add(c.aura(W * 0.55, H * 0.2, W * 0.5, H * 0.22, "#a060ff"))
    c.add(c.shaft(sx, H * 0.08, H * 0.98, W * 0.035, tones=("#3a2a4a", "#1e1428", "#6a5a7a"),
                  bands=((H * 0.14, H * 0.012), (H * 0.6, H * 0.01))))
    # the snath's hand grip
    c.add(c.metal(poly([(sx, H * 0.58), (sx + W * 0.16, H * 0.55), (sx + W * 0.17, H * 0.58), (sx, H * 0.62)]), c.t["fit"]))
    c.add(c.grip(sx, H * 0.78, H * 0.93, W * 0.04))
    blade = [(sx - W * 0.06, H * 0.07, "s"), (sx + W * 0.25, H * 0.02), (W * 0.66, H * 0.04), (W * 0.88, H * 0.13),
             (W * 0.985, H * 0.42, "s"), (W * 0.83, H * 0.24), (W * 0.62, H * 0.17), (sx + W * 0.2, H * 0.19),
             (sx, H * 0.21, "s")]
    eng = line([(sx + W * 0.15, H * 0.12), (W * 0.55, H * 0.1), (W * 0.82, H * 0.17)], "#c090ff", c.sw * 0.7)
    c.add(c.blade(blade, split=[(0, H * 0.115), (W, H * 0.115), (W, H * 0.5), (0, H * 0.5)], extra=eng))
    c.add(glow_line(c, [(sx + W * 0.25, H * 0.045), (W * 0.66, H * 0.06), (W * 0.86, H * 0.15), (W * 0.96, H * 0.36)], "#c890ff", c.sw * 0.5))
    c.add(c.metal(poly([(sx - W * 0.07, H * 0.07), (sx + W * 0.08, H * 0.07), (sx + W * 0.08, H * 0.2),
                        (sx - W * 0.07, H * 0.2)]), c.t["fit"]))
    c.add(c.gem(sx, H * 0.135, W * 0.035))
    c.add(c.knob(sx, H * 0.965, W * 0.05, H * 0.022))
    # hooked spike at the top
    c.add(c.metal(poly([(sx - W * 0.035, H * 0.075), (sx - W * 0.01, H * 0.005), (sx + W * 0.035, H * 0.075)]), c.t["fit"]))


def w03_mace(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(c.shaft(cx, H * 0.25, H * 0.9, W * 0.07, tones=("#7a4a2a", "#4d2c17", "#a8714a"),
                  bands=((H * 0.3, H * 0.012),)))
    c.add(c.grip(cx, H * 0.66, H * 0.9, W * 0.085))
    # flanged head: side flanges stick out as fins around a round core
    for dx in (-1, 1):
        fl = blob([(cx, H * 0.05), (cx + dx * W * 0.3, H * 0.06), (cx + dx * W * 0.48, H * 0.15, "s"),
                   (cx + dx * W * 0.36, H * 0.2), (cx + dx * W * 0.48, H * 0.27, "s"), (cx + dx * W * 0.28, H * 0.3), (cx, H * 0.3)])
        c.add(c.metal(fl))
    head = ell(cx, H * 0.17, W * 0.26, H * 0.12)
    c.add(c.metal(head))
    c.add(c.metal(blob([(cx, H * 0.005, "s"), (cx + W * 0.09, H * 0.08), (cx + W * 0.07, H * 0.29, "s"),
                        (cx - W * 0.07, H * 0.29, "s"), (cx - W * 0.09, H * 0.08)])))
    for y in (H * 0.1, H * 0.24):
        c.add(f'<circle cx="{f(cx)}" cy="{f(y)}" r="{f(W * 0.025)}" fill="{INK}"/>')
    c.add(c.metal(poly([(cx - W * 0.12, H * 0.285), (cx + W * 0.12, H * 0.285), (cx + W * 0.1, H * 0.33), (cx - W * 0.1, H * 0.33)]), c.t["fit"]))
    c.add(c.knob(cx, H * 0.93, W * 0.12, H * 0.035, tones=c.t["fit"]))


def w04_sharp_axe(c):
    W, H = c.w, c.h
    sx = W * 0.28
    c.add(c.shaft(sx, H * 0.03, H * 0.96, W * 0.05, bands=((H * 0.32, H * 0.01),)))
    c.add(c.grip(sx, H * 0.7, H * 0.93, W * 0.06))
    head = [(sx, H * 0.08, "s"), (W * 0.62, H * 0.1), (W * 0.86, H * 0.02, "s"), (W * 0.97, H * 0.18),
            (W * 0.95, H * 0.32), (W * 0.86, H * 0.42, "s"), (W * 0.62, H * 0.3), (sx, H * 0.28, "s")]
    edge = [(W * 0.84, 0), (W, 0), (W, H), (W * 0.84, H)]
    c.add(c.blade(head, split=[(0, H * 0.2), (W, H * 0.2), (W, H), (0, H)], extra=f'<path d="{poly(edge).d()}" fill="{c.t["steel"][2]}" opacity="0.8"/>'))
    # back spike
    c.add(c.metal(poly([(sx, H * 0.13), (W * 0.05, H * 0.19), (sx, H * 0.24)])))
    c.add(c.metal(poly([(sx - W * 0.07, H * 0.07), (sx + W * 0.1, H * 0.07), (sx + W * 0.1, H * 0.29), (sx - W * 0.07, H * 0.29)]), c.t["fit"]))
    c.add(c.gem(sx + W * 0.015, H * 0.18, W * 0.04))
    c.add(c.knob(sx, H * 0.965, W * 0.07, H * 0.02, tones=c.t["fit"]))


def w05_sabre(c):
    W, H = c.w, c.h
    cx = W * 0.42
    blade = [(W * 0.8, H * 0.01, "s"), (W * 0.78, H * 0.15), (W * 0.66, H * 0.4), (cx + W * 0.16, H * 0.7, "s"),
             (cx - W * 0.12, H * 0.7, "s"), (cx - W * 0.06, H * 0.42), (W * 0.5, H * 0.15)]
    split = [(W * 0.8, 0), (W, 0), (W, H * 0.72), (cx + W * 0.02, H * 0.72), (cx + W * 0.1, H * 0.42), (W * 0.62, H * 0.15)]
    c.add(c.blade(blade, split=split))
    c.add(line([(W * 0.72, H * 0.08), (W * 0.58, H * 0.35), (cx + W * 0.03, H * 0.66)], c.t["steel"][1], c.sw * 0.5))
    c.add(c.grip(cx, H * 0.73, H * 0.91, W * 0.08))
    c.add(c.guard(cx, H * 0.715, W * 0.34, H * 0.014, curl=H * 0.02))
    c.add(c.gem(cx, H * 0.715, W * 0.06))
    c.add(c.knob(cx, H * 0.94, W * 0.12, H * 0.03))


def w06_eye_sword(c):
    W, H = c.w, c.h
    cx = W * 0.56
    c.add(c.aura(cx, H * 0.35, W * 0.55, H * 0.4, "#9a4aff"))
    # serrated single edge on the left
    pts = [(cx + W * 0.05, H * 0.005, "s"), (cx + W * 0.2, H * 0.12), (cx + W * 0.2, H * 0.66, "s")]
    x_edge = cx - W * 0.22
    y = H * 0.66
    teeth = []
    while y > H * 0.12:
        teeth += [(x_edge, y, "s"), (x_edge - W * 0.12, y - H * 0.02, "s")]
        y -= H * 0.055
    pts += [(cx - W * 0.2, H * 0.66, "s")] + teeth[2:] + [(cx - W * 0.12, H * 0.1, "s")]
    split = [(cx, 0), (W, 0), (W, H), (cx, H)]
    c.add(c.blade(pts, split=split, extra=c.runes(cx - W * 0.02, H * 0.2, H * 0.6, W * 0.12, "#c890ff")))
    c.add(c.grip(cx, H * 0.72, H * 0.92, W * 0.075))
    # guard: an eye between two bat wings
    for side in (1, -1):
        wing = blob([(cx, H * 0.66), (cx + side * W * 0.3, H * 0.64), (cx + side * W * 0.44, H * 0.6, "s"),
                     (cx + side * W * 0.36, H * 0.7), (cx + side * W * 0.2, H * 0.72), (cx, H * 0.73)])
        c.add(c.metal(wing, c.t["fit"]))
    c.add(cel(ell(cx, H * 0.695, W * 0.17, H * 0.032), "#f3ecd0", "#b0a080", "#fff", k=3, sw=c.sw))
    c.add(glow(cx, H * 0.695, W * 0.2, "#ff3a6a", 0.6))
    c.add(f'<ellipse cx="{f(cx)}" cy="{f(H * 0.695)}" rx="{f(W * 0.09)}" ry="{f(H * 0.026)}" fill="#e02a5a"/>'
          f'<ellipse cx="{f(cx)}" cy="{f(H * 0.695)}" rx="{f(W * 0.025)}" ry="{f(H * 0.02)}" fill="{INK}"/>'
          f'<circle cx="{f(cx - W * 0.04)}" cy="{f(H * 0.687)}" r="{f(W * 0.022)}" fill="#fff"/>')
    c.add(c.knob(cx, H * 0.945, W * 0.13, H * 0.03))
    c.add(c.gem(cx, H * 0.945, W * 0.06))


def w07_bearded_axe(c):
    W, H = c.w, c.h
    sx = W * 0.3
    c.add(c.shaft(sx, H * 0.02, H * 0.96, W * 0.06, tones=("#5a3a2a", "#321c12", "#8a6044"),
                  bands=((H * 0.33, H * 0.012), (H * 0.6, H * 0.01))))
    c.add(c.grip(sx, H * 0.68, H * 0.93, W * 0.07))
    head = [(sx, H * 0.06, "s"), (W * 0.66, H * 0.07), (W * 0.93, H * 0.03, "s"), (W * 0.97, H * 0.18),
            (W * 0.9, H * 0.36, "s"), (W * 0.7, H * 0.26), (W * 0.55, H * 0.2), (sx, H * 0.2, "s")]
    c.add(c.blade(head, split=[(0, H * 0.15), (W, H * 0.15), (W, H), (0, H)],
                  extra=c.runes(W * 0.68, H * 0.08, H * 0.2, W * 0.08, "#5ac8ff")))
    c.add(glow_line(c, [(W * 0.93, H * 0.05), (W * 0.95, H * 0.18), (W * 0.89, H * 0.33)], "#6ad0ff", c.sw * 0.4))
    c.add(c.metal(poly([(sx, H * 0.09), (W * 0.02, H * 0.13), (sx, H * 0.17)])))
    c.add(c.metal(poly([(sx - W * 0.1, H * 0.05), (sx + W * 0.12, H * 0.05), (sx + W * 0.12, H * 0.21), (sx - W * 0.1, H * 0.21)]), c.t["fit"]))
    c.add(c.gem(sx + W * 0.01, H * 0.13, W * 0.055))
    c.add(c.knob(sx, H * 0.965, W * 0.09, H * 0.022, tones=c.t["fit"]))


def w08_broadsword(c):
    W, H = c.w, c.h
    cx = W / 2
    eng = c.runes(cx, H * 0.18, H * 0.62, W * 0.1, "#5ac8ff")
    c.add(c.straight_blade(cx, H * 0.01, H * 0.68, W * 0.15, tip=W * 0.3, engrave=eng))
    c.add(c.grip(cx, H * 0.71, H * 0.9, W * 0.07))
    c.add(c.guard(cx, H * 0.705, W * 0.48, H * 0.022, curl=H * 0.03))
    c.add(c.gem(cx, H * 0.705, W * 0.07))
    c.add(c.knob(cx, H * 0.935, W * 0.11, H * 0.032))
    c.add(c.gem(cx, H * 0.935, W * 0.045))


def w09_sun_blade(c):
    W, H = c.w, c.h
    cx = W * 0.42
    c.add(c.aura(W * 0.5, H * 0.35, W * 0.55, H * 0.42, "#ffd24a"))
    blade = [(W * 0.6, H * 0.005, "s"), (W * 0.84, H * 0.12), (W * 0.8, H * 0.3), (W * 0.72, H * 0.5), (cx + W * 0.2, H * 0.68, "s"),
             (cx - W * 0.16, H * 0.68, "s"), (cx - W * 0.12, H * 0.45), (cx - W * 0.02, H * 0.22), (W * 0.48, H * 0.09)]
    split = [(W * 0.62, 0), (W, 0), (W, H * 0.7), (cx + W * 0.03, H * 0.7), (cx + W * 0.1, H * 0.4), (W * 0.62, H * 0.15)]
    eng = line([(W * 0.62, H * 0.07), (W * 0.6, H * 0.3), (cx + W * 0.05, H * 0.62)], P.GOLD, c.sw * 1.1)
    c.add(c.blade(blade, split=split, extra=eng))
    c.add(glow_line(c, [(W * 0.83, H * 0.13), (W * 0.78, H * 0.32), (W * 0.69, H * 0.5)], "#ffe070", c.sw * 0.5))
    c.add(c.grip(cx, H * 0.72, H * 0.9, W * 0.06))
    # winged gold guard
    for side in (1, -1):
        wing = blob([(cx, H * 0.68), (cx + side * W * 0.22, H * 0.66), (cx + side * W * 0.4, H * 0.6, "s"),
                     (cx + side * W * 0.36, H * 0.66), (cx + side * W * 0.42, H * 0.67, "s"),
                     (cx + side * W * 0.3, H * 0.72), (cx, H * 0.735)])
        c.add(c.metal(wing, c.t["fit"]))
    c.add(c.gem(cx, H * 0.705, W * 0.07, glow_r=W * 0.25))
    c.add(c.knob(cx, H * 0.94, W * 0.1, H * 0.03))
    c.add(c.gem(cx, H * 0.94, W * 0.04))
    c.add(c.sparkle(W * 0.84, H * 0.1, W * 0.12))
    c.add(c.sparkle(W * 0.2, H * 0.48, W * 0.08))


def w10_falchion(c):
    W, H = c.w, c.h
    cx = W * 0.4
    blade = [(W * 0.55, H * 0.02, "s"), (W * 0.86, H * 0.1), (W * 0.78, H * 0.4), (cx + W * 0.2, H * 0.7, "s"),
             (cx - W * 0.18, H * 0.7, "s"), (cx - W * 0.18, H * 0.15)]
    split = [(W * 0.55, 0), (W, 0), (W, H * 0.72), (cx + W * 0.04, H * 0.72), (cx + W * 0.06, H * 0.12)]
    c.add(c.blade(blade, split=split))
    c.add(c.grip(cx, H * 0.73, H * 0.9, W * 0.08))
    c.add(c.guard(cx, H * 0.715, W * 0.4, H * 0.014))
    c.add(c.knob(cx, H * 0.93, W * 0.13, H * 0.028))


def w11_halberd(c):
    W, H = c.w, c.h
    sx = W * 0.4
    c.add(c.shaft(sx, H * 0.1, H * 0.98, W * 0.055, tones=("#5a3a2a", "#321c12", "#8a6044"),
                  bands=((H * 0.42, H * 0.01), (H * 0.7, H * 0.01))))
    c.add(c.grip(sx, H * 0.74, H * 0.92, W * 0.065))
    # spike on top
    c.add(c.blade([(sx, 0, "s"), (sx + W * 0.1, H * 0.1, "s"), (sx + W * 0.06, H * 0.2, "s"), (sx - W * 0.06, H * 0.2, "s"), (sx - W * 0.1, H * 0.1, "s")],
                  split=[(sx, 0), (W, 0), (W, H), (sx, H)], ridge=[(sx, H * 0.03), (sx, H * 0.18)]))
    # crescent axe blade on the right, hook on the left
    axe = [(sx, H * 0.2, "s"), (W * 0.75, H * 0.17), (W * 0.98, H * 0.13, "s"), (W * 0.96, H * 0.26), (W * 0.98, H * 0.39, "s"),
           (W * 0.75, H * 0.34), (sx, H * 0.33, "s")]
    c.add(c.blade(axe, split=[(0, H * 0.265), (W, H * 0.265), (W, H), (0, H)], extra=c.runes(W * 0.7, H * 0.22, H * 0.31, W * 0.07, "#5ac8ff")))
    c.add(c.metal(blob([(sx, H * 0.23), (W * 0.12, H * 0.22), (W * 0.02, H * 0.17, "s"), (W * 0.1, H * 0.27), (sx, H * 0.3)])))
    c.add(c.metal(poly([(sx - W * 0.09, H * 0.19), (sx + W * 0.09, H * 0.19), (sx + W * 0.09, H * 0.35), (sx - W * 0.09, H * 0.35)]), c.t["fit"]))
    c.add(c.gem(sx, H * 0.27, W * 0.05))
    # tassel
    c.add(cel(poly([(sx - W * 0.02, H * 0.36), (sx + W * 0.05, H * 0.36), (sx + W * 0.11, H * 0.45), (sx - W * 0.02, H * 0.44)]),
              "#2a6ac0", "#163a7a", "#6aa8ff", k=4, sw=c.sw))
    c.add(c.knob(sx, H * 0.98, W * 0.07, H * 0.015, tones=c.t["fit"]))


def w12_war_scythe(c):
    W, H = c.w, c.h
    sx = W * 0.3
    c.add(c.aura(W * 0.6, H * 0.22, W * 0.45, H * 0.25, "#a060ff"))
    c.add(c.shaft(sx, H * 0.1, H * 0.97, W * 0.045, tones=("#2e2a3a", "#16121e", "#5a5470"),
                  bands=((H * 0.5, H * 0.012),)))
    c.add(c.grip(sx, H * 0.7, H * 0.93, W * 0.055))
    blade = [(sx - W * 0.05, H * 0.1, "s"), (W * 0.45, H * 0.015), (W * 0.78, H * 0.08), (W * 0.96, H * 0.28), (W * 0.97, H * 0.52, "s"),
             (W * 0.82, H * 0.3), (W * 0.62, H * 0.18), (sx + W * 0.1, H * 0.18), (sx, H * 0.2, "s")]
    eng = c.runes(W * 0.55, H * 0.06, H * 0.14, W * 0.05, "#d0a0ff")
    c.add(c.blade(blade, split=[(0, H * 0.1), (W, H * 0.1), (W, H), (0, H)], extra=eng))
    c.add(glow_line(c, [(W * 0.5, H * 0.03), (W * 0.8, H * 0.1), (W * 0.93, H * 0.3)], "#c890ff", c.sw * 0.5))
    # skull on the collar
    c.add(cel(blob([(sx, H * 0.1), (sx + W * 0.1, H * 0.12), (sx + W * 0.1, H * 0.2), (sx + W * 0.05, H * 0.24), (sx - W * 0.05, H * 0.24), (sx - W * 0.1, H * 0.2), (sx - W * 0.1, H * 0.12)]),
              P.BONE, "#9d8e72", "#fff", k=5, sw=c.sw))
    for side in (1, -1):
        c.add(f'<ellipse cx="{f(sx + side * W * 0.045)}" cy="{f(H * 0.165)}" rx="{f(W * 0.03)}" ry="{f(H * 0.02)}" fill="{INK}"/>')
        c.add(glow(sx + side * W * 0.045, H * 0.165, W * 0.05, "#c070ff", 0.9))
    c.add(c.knob(sx, H * 0.965, W * 0.06, H * 0.025))


def w13_shadow_blade(c):
    W, H = c.w, c.h
    cx = W * 0.58
    c.add(c.aura(cx - W * 0.1, H * 0.35, W * 0.5, H * 0.42, "#9a4aff"))
    blade = [(W * 0.2, H * 0.01, "s"), (cx + W * 0.2, H * 0.2), (cx + W * 0.2, H * 0.66, "s"), (cx - W * 0.22, H * 0.66, "s"),
             (cx - W * 0.34, H * 0.42), (cx - W * 0.36, H * 0.2)]
    split = [(cx, H * 0.2), (W, H * 0.2), (W, H), (cx, H), (cx - W * 0.06, H * 0.4), (W * 0.2, 0)]
    c.add(c.blade(blade, split=split, extra=c.runes(cx, H * 0.28, H * 0.6, W * 0.12, "#d0a0ff")))
    c.add(glow_line(c, [(W * 0.22, H * 0.04), (cx - W * 0.33, H * 0.22), (cx - W * 0.32, H * 0.42)], "#c890ff", c.sw * 0.5))
    c.add(c.grip(cx, H * 0.7, H * 0.9, W * 0.085))
    c.add(c.guard(cx, H * 0.68, W * 0.36, H * 0.02, curl=H * 0.04))
    c.add(c.gem(cx, H * 0.68, W * 0.08))
    c.add(c.metal(poly([(cx, H * 0.9), (cx + W * 0.16, H * 0.95), (cx, H * 0.995), (cx - W * 0.16, H * 0.95)]), c.t["fit"]))


def w14_cleaver(c):
    W, H = c.w, c.h
    cx = W * 0.38
    blade = [(cx - W * 0.2, H * 0.02, "s"), (W * 0.72, H * 0.02), (W * 0.9, H * 0.1, "s"), (W * 0.8, H * 0.4), (cx + W * 0.2, H * 0.64, "s"),
             (cx - W * 0.2, H * 0.64, "s")]
    split = [(cx + W * 0.05, 0), (W, 0), (W, H), (cx + W * 0.05, H)]
    c.add(c.blade(blade, split=split,
                  extra=f'<circle cx="{f(cx - W * 0.06)}" cy="{f(H * 0.1)}" r="{f(W * 0.05)}" fill="{INK}"/>'
                        + line([(cx - W * 0.06, H * 0.2), (cx - W * 0.06, H * 0.58)], c.t["steel"][1], c.sw * 0.6)))
    c.add(c.grip(cx, H * 0.68, H * 0.9, W * 0.1))
    c.add(c.guard(cx, H * 0.66, W * 0.38, H * 0.022))
    c.add(c.gem(cx, H * 0.66, W * 0.06))
    c.add(c.knob(cx, H * 0.93, W * 0.14, H * 0.04))


def w15_holy_sword(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(c.aura(cx, H * 0.36, W * 0.5, H * 0.42, "#ffe68a"))
    eng = (f'<path d="M{f(cx - W * 0.045)},{f(H * 0.14)} H{f(cx + W * 0.045)} V{f(H * 0.64)} H{f(cx - W * 0.045)}Z" fill="{P.GOLD}" opacity="0.9"/>'
           + c.runes(cx, H * 0.17, H * 0.62, W * 0.07, "#fff6c0"))
    c.add(c.straight_blade(cx, H * 0.005, H * 0.68, W * 0.15, tip=W * 0.42, engrave=eng))
    c.add(c.grip(cx, H * 0.72, H * 0.9, W * 0.07))
    # cross guard with ring
    c.add(f'<circle cx="{f(cx)}" cy="{f(H * 0.7)}" r="{f(W * 0.2)}" fill="none" stroke="{INK}" stroke-width="{f(c.sw * 2.6)}"/>'
          f'<circle cx="{f(cx)}" cy="{f(H * 0.7)}" r="{f(W * 0.2)}" fill="none" stroke="{P.GOLD}" stroke-width="{f(c.sw * 1.1)}"/>')
    c.add(c.guard(cx, H * 0.705, W * 0.49, H * 0.017, curl=-H * 0.012))
    c.add(c.gem(cx, H * 0.705, W * 0.08, color="#4ad8ff", glow_r=W * 0.3))
    c.add(c.knob(cx, H * 0.935, W * 0.12, H * 0.03))
    c.add(c.gem(cx, H * 0.935, W * 0.05, color="#4ad8ff"))
    c.add(c.sparkle(cx + W * 0.02, H * 0.03, W * 0.16))
    c.add(c.sparkle(W * 0.2, H * 0.4, W * 0.09))


def w16_sun_staff(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(glow(cx, H * 0.1, W * 0.5, "#ffb030", 0.8))
    c.add(c.shaft(cx, H * 0.14, H * 0.99, W * 0.06, tones=("#f0f0f4", "#a0a4b8", "#ffffff"),
                  bands=((H * 0.22, H * 0.012), (H * 0.45, H * 0.01), (H * 0.96, H * 0.015))))
    c.add(c.grip(cx, H * 0.6, H * 0.78, W * 0.075))
    # gold claws cradling the orb
    for side in (1, -1):
        claw = blob([(cx + side * W * 0.06, H * 0.2), (cx + side * W * 0.32, H * 0.14), (cx + side * W * 0.36, H * 0.06),
                     (cx + side * W * 0.24, H * 0.005, "s"), (cx + side * W * 0.24, H * 0.07), (cx + side * W * 0.12, H * 0.14), (cx, H * 0.17)])
        c.add(c.metal(claw, c.t["fit"]))
    c.add(cel(ell(cx, H * 0.09, W * 0.23), "#ffb030", "#c05a10", "#fff0a0", k=8, h=3, sw=c.sw))
    c.add(f'<circle cx="{f(cx - W * 0.07)}" cy="{f(H * 0.07)}" r="{f(W * 0.06)}" fill="#fffbe8"/>')
    c.add(c.metal(poly([(cx - W * 0.12, H * 0.17), (cx + W * 0.12, H * 0.17), (cx + W * 0.09, H * 0.23), (cx - W * 0.09, H * 0.23)]), c.t["fit"]))
    c.add(c.sparkle(W * 0.82, H * 0.03, W * 0.14))
    c.add(c.sparkle(W * 0.16, H * 0.2, W * 0.1))


def w17_crystal_staff(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(c.shaft(cx, H * 0.12, H * 0.98, W * 0.065, bands=((H * 0.22, H * 0.01), (H * 0.96, H * 0.012))))
    c.add(c.grip(cx, H * 0.55, H * 0.72, W * 0.08))
    # twisted root head holding the crystal
    for side in (1, -1):
        root = blob([(cx + side * W * 0.05, H * 0.22), (cx + side * W * 0.3, H * 0.16), (cx + side * W * 0.34, H * 0.08),
                     (cx + side * W * 0.26, H * 0.03, "s"), (cx + side * W * 0.22, H * 0.1), (cx + side * W * 0.1, H * 0.16), (cx, H * 0.18)])
        c.add(cel(root, P.WOOD, P.WOOD_DK, "#a8714a", k=6, sw=c.sw))
    c.add(glow(cx, H * 0.09, W * 0.55, P.RARITY["rare"], 0.6))
    crystal = [(cx, 0, "s"), (cx + W * 0.17, H * 0.07, "s"), (cx + W * 0.12, H * 0.16, "s"), (cx - W * 0.12, H * 0.16, "s"), (cx - W * 0.17, H * 0.07, "s")]
    c.add(c.blade(crystal, split=[(cx, 0), (W, 0), (W, H), (cx, H)], tones=("#36bdf2", "#1a6aa8", "#c8f2ff"),
                  ridge=[(cx, H * 0.02), (cx, H * 0.15)]))
    c.add(line([(cx - W * 0.16, H * 0.075), (cx + W * 0.16, H * 0.075)], "#1a6aa8", c.sw * 0.4))
    c.add(c.sparkle(cx - W * 0.05, H * 0.04, W * 0.1))


def w18_spear(c):
    W, H = c.w, c.h
    sx = W * 0.4
    c.add(c.shaft(sx, H * 0.2, H * 0.98, W * 0.055, bands=((H * 0.25, H * 0.012),)))
    c.add(c.grip(sx, H * 0.74, H * 0.92, W * 0.065))
    # leaf head with a side hook to the right
    c.add(c.metal(blob([(sx, H * 0.2), (W * 0.7, H * 0.17), (W * 0.9, H * 0.09, "s"), (W * 0.78, H * 0.21), (sx, H * 0.25)])))
    c.add(c.blade([(sx, 0, "s"), (sx + W * 0.16, H * 0.11, "s"), (sx + W * 0.06, H * 0.22, "s"), (sx - W * 0.06, H * 0.22, "s"), (sx - W * 0.16, H * 0.11, "s")],
                  split=[(sx, 0), (W, 0), (W, H), (sx, H)], ridge=[(sx, H * 0.03), (sx, H * 0.2)]))
    c.add(c.metal(poly([(sx - W * 0.075, H * 0.21), (sx + W * 0.075, H * 0.21), (sx + W * 0.07, H * 0.28), (sx - W * 0.07, H * 0.28)]), c.t["fit"]))
    c.add(c.knob(sx, H * 0.98, W * 0.065, H * 0.014, tones=c.t["fit"]))


def w19_glaive(c):
    W, H = c.w, c.h
    sx = W * 0.34
    c.add(c.shaft(sx, H * 0.3, H * 0.98, W * 0.055, tones=("#5a3a2a", "#321c12", "#8a6044"),
                  bands=((H * 0.5, H * 0.01),)))
    c.add(c.grip(sx, H * 0.74, H * 0.92, W * 0.065))
    blade = [(W * 0.58, 0, "s"), (W * 0.9, H * 0.12), (W * 0.9, H * 0.24), (W * 0.7, H * 0.33), (sx + W * 0.08, H * 0.34, "s"),
             (sx - W * 0.08, H * 0.34, "s"), (sx - W * 0.1, H * 0.22), (W * 0.34, H * 0.1)]
    c.add(c.blade(blade, split=[(W * 0.58, 0), (W, 0), (W, H), (sx + W * 0.02, H), (sx + W * 0.08, H * 0.2)],
                  extra=line([(W * 0.5, H * 0.05), (W * 0.45, H * 0.3)], c.t["fit"][0], c.sw)))
    c.add(c.metal(blob([(sx - W * 0.06, H * 0.22), (W * 0.04, H * 0.18, "s"), (W * 0.1, H * 0.26), (sx - W * 0.06, H * 0.3)])))
    c.add(c.metal(poly([(sx - W * 0.11, H * 0.33), (sx + W * 0.11, H * 0.33), (sx + W * 0.09, H * 0.4), (sx - W * 0.09, H * 0.4)]), c.t["fit"]))
    c.add(c.gem(sx, H * 0.365, W * 0.05))
    c.add(c.knob(sx, H * 0.98, W * 0.07, H * 0.015, tones=c.t["fit"]))


def w20_pilgrim_sword(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(c.straight_blade(cx, H * 0.02, H * 0.72, W * 0.11, tip=W * 0.5))
    c.add(c.grip(cx, H * 0.75, H * 0.9, W * 0.075, tones=("#5a4a3a", "#2e241a")))
    c.add(c.metal(poly([(cx - W * 0.4, H * 0.72), (cx + W * 0.4, H * 0.72), (cx + W * 0.4, H * 0.75), (cx - W * 0.4, H * 0.75)]),
                  ("#b0783a", "#6a4420", "#e0b07a")))
    for side in (1, -1):
        c.add(c.knob(cx + side * W * 0.4, H * 0.735, W * 0.07, H * 0.02, tones=("#b0783a", "#6a4420", "#e0b07a")))
    c.add(c.metal(poly([(cx, H * 0.895), (cx + W * 0.15, H * 0.935), (cx, H * 0.99), (cx - W * 0.15, H * 0.935)]), ("#b0783a", "#6a4420", "#e0b07a")))


def w21_khopesh(c):
    W, H = c.w, c.h
    cx = W * 0.62
    blade = [(cx + W * 0.1, H * 0.62, "s"), (cx + W * 0.11, H * 0.4), (W * 0.66, H * 0.2), (W * 0.45, H * 0.04),
             (W * 0.2, H * 0.01), (W * 0.02, H * 0.1, "s"), (W * 0.14, H * 0.09), (W * 0.34, H * 0.12),
             (W * 0.48, H * 0.24), (cx - W * 0.1, H * 0.42), (cx - W * 0.1, H * 0.62, "s")]
    split = [(cx, H * 0.62), (W, H * 0.62), (W, 0), (W * 0.52, 0), (W * 0.56, H * 0.2), (cx, H * 0.4)]
    c.add(c.blade(blade, split=split, extra=line([(cx, H * 0.6), (cx - W * 0.01, H * 0.42), (W * 0.5, H * 0.18), (W * 0.3, H * 0.07)], c.t["fit"][0], c.sw * 0.8)))
    c.add(c.grip(cx, H * 0.66, H * 0.9, W * 0.07))
    c.add(c.guard(cx, H * 0.645, W * 0.24, H * 0.02))
    c.add(c.gem(cx, H * 0.645, W * 0.05))
    c.add(c.knob(cx, H * 0.93, W * 0.1, H * 0.04))


def w22_morning_star(c):
    W, H = c.w, c.h
    cx = W / 2
    c.add(c.shaft(cx, H * 0.3, H * 0.9, W * 0.065, tones=("#5a3a2a", "#321c12", "#8a6044"),
                  bands=((H * 0.35, H * 0.012),)))
    c.add(c.grip(cx, H * 0.66, H * 0.9, W * 0.08))
    cy, r = H * 0.17, W * 0.3
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        if abs(math.sin(a) - 1) < 0.01:
            continue
        px, py = cx + math.cos(a) * r * 1.55, cy + math.sin(a) * r * 1.55
        bx1, by1 = cx + math.cos(a + 0.28) * r * 0.9, cy + math.sin(a + 0.28) * r * 0.9
        bx2, by2 = cx + math.cos(a - 0.28) * r * 0.9, cy + math.sin(a - 0.28) * r * 0.9
        c.add(c.metal(poly([(bx1, by1), (px, py), (bx2, by2)])))
    c.add(cel(ell(cx, cy, r), *c.t["fit"], k=r * 0.25, h=c.sw * 0.5, sw=c.sw))
    c.add(glow(cx, cy, r * 0.6, c.t["gem"], 0.7))
    c.add(c.gem(cx, cy, r * 0.3))
    c.add(c.metal(poly([(cx - W * 0.1, H * 0.29), (cx + W * 0.1, H * 0.29), (cx + W * 0.08, H * 0.34), (cx - W * 0.08, H * 0.34)]), c.t["fit"]))
    c.add(c.knob(cx, H * 0.93, W * 0.12, H * 0.035, tones=c.t["fit"]))


WEAPONS = [
    ("weapon_01", 335, 942, "common", w01_novice_sword),
    ("weapon_02", 643, 1022, "epic", w02_scythe),
    ("weapon_03", 318, 886, "common", w03_mace),
    ("weapon_04", 464, 933, "uncommon", w04_sharp_axe),
    ("weapon_05", 236, 964, "uncommon", w05_sabre),
    ("weapon_06", 278, 1161, "epic", w06_eye_sword),
    ("weapon_07", 287, 839, "rare", w07_bearded_axe),
    ("weapon_08", 305, 943, "rare", w08_broadsword),
    ("weapon_09", 419, 971, "legendary", w09_sun_blade),
    ("weapon_10", 250, 922, "common", w10_falchion),
    ("weapon_11", 263, 923, "rare", w11_halberd),
    ("weapon_12", 385, 676, "epic", w12_war_scythe),
    ("weapon_13", 239, 723, "epic", w13_shadow_blade),
    ("weapon_14", 296, 682, "uncommon", w14_cleaver),
    ("weapon_15", 261, 982, "legendary", w15_holy_sword),
    ("weapon_16", 223, 959, "legendary", w16_sun_staff),
    ("weapon_17", 253, 941, "rare", w17_crystal_staff),
    ("weapon_18", 273, 917, "common", w18_spear),
    ("weapon_19", 286, 943, "uncommon", w19_glaive),
    ("weapon_20", 256, 922, "common", w20_pilgrim_sword),
    ("weapon_21", 324, 658, "uncommon", w21_khopesh),
    ("weapon_22", 290, 754, "rare", w22_morning_star),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for name, w, h, rarity, fn in WEAPONS:
        if only and name not in only:
            continue
        reset_ids()  # same ids whichever subset is regenerated
        c = Canvas(w, h, rarity)
        fn(c)
        P.write(os.path.join(OUT, name + ".svg"), c.svg())


if __name__ == "__main__":
    main()
