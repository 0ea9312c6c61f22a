#!/usr/bin/env python3
"""Loading-screen tile, the rebirth cut-scene (sky and two explosion banks) and the tutorial's
hand, step circle and parchment speech bubble."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, cel, circle, drop, g, glow, icon, lt, rrect, smooth, sparkle, star, stroke,  # noqa: E402
                     sword, uid)


# ---------- loading screen tile (laid over a blue gradient, stacked vertically) ----------

def loading_bg():
    w, h = 828, 640
    s = ""
    # diagonal lattice: its period divides the tile height, so stacked tiles continue it
    lat = ""
    for c in range(-h, w + h + 1, 160):
        lat += f"M{c},0L{c + h},{h}M{c},0L{c - h},{h}"
    s += f'<path d="{lat}" stroke="#ffffff" stroke-width="2" opacity="0.06" fill="none"/>'
    # crossed-sword emblems and small stars on alternate lattice crossings
    em = ""
    for row in range(4):
        y = 80 + row * 160
        for col in range(-1, 4):
            xs = 80 + col * 320 + (160 if row % 2 else 0)
            xt = xs + 160
            if -60 < xs < w + 60:
                em += g(sword(-30, 30, 30, -30, w=7, blade="#ffffff", hilt="#ffffff", grip="#ffffff", sw=0) +
                        sword(30, 30, -30, -30, w=7, blade="#ffffff", hilt="#ffffff", grip="#ffffff", sw=0),
                        f"translate({xs} {y})")
            if -20 < xt < w + 20:
                em += f'<path d="{star(xt, y, 12, 4, 4)}" fill="#ffffff"/>'
    s += f'<g opacity="0.08">{em}</g>'
    return s


# ---------- rebirth cut-scene ----------

def rebirth_bg():
    w, h = 1104, 1600
    rnd = random.Random(11)
    gid = uid("rg")
    s = (f'<radialGradient id="{gid}" cx="0.5" cy="0.36" r="0.75"><stop offset="0" stop-color="#6a3aa8"/>'
         f'<stop offset="0.25" stop-color="#3a1e6a"/><stop offset="0.6" stop-color="#1a0e36"/>'
         f'<stop offset="1" stop-color="#08040f"/></radialGradient>')
    s += f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'
    # stars
    st = ""
    for _ in range(260):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.choice((1.2, 1.6, 2.2, 3))
        st += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r}" fill="#fff" opacity="{rnd.uniform(0.35, 0.95):.2f}"/>'
    for _ in range(18):
        x, y = rnd.uniform(40, w - 40), rnd.uniform(40, h * 0.7)
        st += sparkle(x, y, rnd.uniform(8, 16), "#fff6e0", 0.9)
    s += st
    cx, cy = w / 2, h * 0.33
    # the vortex the new world is drawn out of
    arms = ""
    for k in range(5):
        pts = []
        for i in range(60):
            t = i / 59
            a = k * 2 * math.pi / 5 + t * 3.4
            r = 90 + t * 560
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a) * 0.62))
        d = "M" + "L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        arms += f'<path d="{d}" fill="none" stroke="#c890ff" stroke-width="{40 - k * 3}" stroke-linecap="round" ' \
                f'opacity="0.13"/>'
        arms += f'<path d="{d}" fill="none" stroke="#ffd8ff" stroke-width="6" stroke-linecap="round" opacity="0.25"/>'
    s += arms
    s += glow(cx, cy, 420, "#b070ff", 0.55, 0.25)
    s += glow(cx, cy, 240, "#ffd890", 0.6)
    # rays
    rays = ""
    for i in range(16):
        a = math.radians(i * 22.5 + 6)
        x2, y2 = cx + 900 * math.cos(a), cy + 900 * math.sin(a)
        a2 = a + math.radians(3)
        x3, y3 = cx + 900 * math.cos(a2), cy + 900 * math.sin(a2)
        rays += f'<path d="M{cx:.0f},{cy:.0f}L{x2:.0f},{y2:.0f}L{x3:.0f},{y3:.0f}Z" fill="#fff0d0" opacity="0.07"/>'
    s += rays
    # the young world: ocean, land, a bright rim of light
    R = 150
    wg = uid("rg")
    s += (f'<radialGradient id="{wg}" cx="0.38" cy="0.32" r="0.8"><stop offset="0" stop-color="#6ad0ff"/>'
          f'<stop offset="0.55" stop-color="#2a6ac0"/><stop offset="1" stop-color="#0e2450"/></radialGradient>')
    s += f'<circle cx="{cx}" cy="{cy}" r="{R + 10}" fill="{P.INK}"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{R}" fill="url(#{wg})"/>'
    land = ""
    for px, py, pr in ((-60, -40, 60), (-20, -60, 50), (50, 30, 55), (80, 0, 40), (-70, 60, 35), (10, 80, 30)):
        land += f'<circle cx="{cx + px}" cy="{cy + py}" r="{pr}" fill="{P.MOSS}"/>'
        land += f'<circle cx="{cx + px - pr * 0.2}" cy="{cy + py - pr * 0.25}" r="{pr * 0.6}" fill="#7aa84a"/>'
    cid = uid("q")
    s += f'<clipPath id="{cid}"><circle cx="{cx}" cy="{cy}" r="{R}"/></clipPath><g clip-path="url(#{cid})">{land}'
    s += f'<circle cx="{cx + 60}" cy="{cy + 60}" r="{R}" fill="none" stroke="#0a1030" stroke-width="70" opacity="0.45"/>'
    s += '</g>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{R + 4}" fill="none" stroke="#fff4c8" stroke-width="6" opacity="0.8"/>'
    s += f'<ellipse cx="{cx - 55}" cy="{cy - 70}" rx="40" ry="22" fill="#fff" opacity="0.35" ' \
         f'transform="rotate(-35 {cx - 55} {cy - 70})"/>'
    # a calmer band in the middle where the caption sits
    bg2 = uid("lg")
    s += (f'<linearGradient id="{bg2}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0"/>'
          f'<stop offset="0.5" stop-color="#000" stop-opacity="0.35"/><stop offset="1" stop-color="#000" stop-opacity="0"/>'
          f'</linearGradient>')
    s += f'<rect x="0" y="{h * 0.44}" width="{w}" height="{h * 0.12}" fill="url(#{bg2})"/>'
    # distant mountains on the horizon of the old world, below the caption
    hills = f"M0,{h}V{h * 0.72}"
    for i in range(13):
        x = (i + 0.5) * w / 12
        hills += f"L{x - 30:.0f},{h * 0.72 - rnd.uniform(30, 110):.0f}L{x + 40:.0f},{h * 0.72 + rnd.uniform(-10, 30):.0f}"
    hills += f"L{w},{h * 0.7}V{h}Z"
    s += f'<path d="{hills}" fill="#140a24" stroke="{P.INK}" stroke-width="4"/>'
    s += f'<rect x="0" y="{h * 0.78}" width="{w}" height="{h * 0.22}" fill="#0c0618"/>'
    return s


def puffs(w, h, layers, profile, seed, count):
    """A bank of cloud puffs standing on the bottom edge: each layer is (colour, radius scale,
    lift); the outer layer gets an ink rim round its whole silhouette."""
    rnd = random.Random(seed)
    base = []
    for i in range(count):
        t = (i + 0.5) / count
        x = t * w + rnd.uniform(-w / count * 0.3, w / count * 0.3)
        top = profile(t) * h
        r = max(top * rnd.uniform(0.34, 0.62), 24)
        base.append((x, h - top + r, r, 0))
        if top > h * 0.35 and rnd.random() < 0.6:
            # a smaller puff riding on the bank breaks up the dome
            r2 = r * rnd.uniform(0.35, 0.55)
            base.append((x + rnd.uniform(-r, r) * 0.6, h - top + r2 * 0.4, r2, 1))
    s = ""
    for li, (col, k, lift) in enumerate(layers):
        body = ""
        for x, y, r, rider in base:
            if rider and li > 1:
                continue
            rr = r * k
            body += f'<circle cx="{x:.0f}" cy="{y + lift * r:.0f}" r="{rr:.0f}"/>'
        if li == 0:
            s += f'<g fill="{P.INK}" stroke="{P.INK}" stroke-width="10">{body}</g>'
        s += f'<g fill="{col}">{body}</g>'
        # a lighter crest on each puff, offset to the top-left light
        if li < len(layers) - 1:
            crest = ""
            for x, y, r, rider in base:
                if rider and li > 0:
                    continue
                rr = r * k
                crest += f'<circle cx="{x - rr * 0.18:.0f}" cy="{y + lift * r - rr * 0.2:.0f}" r="{rr * 0.72:.0f}"/>'
            s += f'<g fill="{lt(col, 0.22)}" opacity="0.6">{crest}</g>'
    return s


def explosion_1():
    w, h = 1296, 450

    def prof(t):
        return 0.18 + 0.66 * math.exp(-((t - 0.5) / 0.24) ** 2)
    layers = [("#6a1e1a", 1.0, 0.0), ("#e04a1e", 0.8, 0.18), ("#ff9a2a", 0.6, 0.36), ("#ffe060", 0.4, 0.55),
              ("#fff8d8", 0.2, 0.75)]
    s = puffs(w, h - 8, layers, prof, 3, 26)
    s += f'<rect x="0" y="{h - 10}" width="{w}" height="10" fill="#6a1e1a"/>'
    for x, y, r in ((420, 120, 18), (880, 90, 22), (640, 40, 26), (260, 260, 14), (1040, 240, 14)):
        s += sparkle(x, y, r, "#fff6c0")
    return s


def explosion_2():
    w, h = 1536, 450

    def prof(t):
        return 0.2 + 0.5 * math.exp(-((t - 0.3) / 0.13) ** 2) + 0.52 * math.exp(-((t - 0.7) / 0.14) ** 2) + \
            0.25 * math.exp(-((t - 0.5) / 0.3) ** 2)
    layers = [("#2e1a48", 1.0, 0.0), ("#6a3a9a", 0.78, 0.18), ("#c06ae0", 0.55, 0.38), ("#ffb0f0", 0.32, 0.6)]
    s = puffs(w, h - 8, layers, prof, 8, 30)
    s += f'<rect x="0" y="{h - 10}" width="{w}" height="10" fill="#2e1a48"/>'
    for x, y, r in ((460, 110, 20), (1080, 70, 24), (760, 220, 16), (300, 300, 12), (1300, 260, 14)):
        s += sparkle(x, y, r, "#ffe8ff")
    return s


# ---------- tutorial ----------

def pointer():
    glove, shade = "#ffffff", "#c8c8d8"
    h = ""
    h += cel(smooth([(30, 52), (56, 44), (80, 50), (84, 70), (76, 90), (44, 92), (30, 76)], True, 0.9),
             glove, shade, sw=SW * 1.2, k=5, h=2)
    for y in (48, 60, 72):
        h += cel(rrect(58, y, 26, 13, 6.5), glove, shade, sw=SW, k=2.5, h=1)
    h += cel(rrect(41, 4, 16, 56, 8), glove, shade, sw=SW * 1.2, k=3, h=1.5)       # the pointing finger
    h += cel(smooth([(32, 60), (20, 50), (14, 56), (22, 72), (34, 80)], True, 0.9), glove, shade, sw=SW, k=2, h=1)
    h += stroke("M45,12 Q49,8 53,12", shade, 2)
    h += stroke("M50,60 Q58,66 54,80", shade, 2)
    h += cel(rrect(34, 88, 46, 14, 4), P.GOLD, P.GOLD_DK, "#fff2b8", k=2.5, h=1.2)
    return drop(g(h, "translate(7 6) rotate(-32) translate(-49 -4)"), 2, 3, 2, 0.5)


def circle_bg():
    s = cel(circle(50, 50, 46), P.GOLD, P.GOLD_DK, "#fff2b8", k=4, h=2, sw=4)
    s += cel(circle(50, 50, 37), "#cc5a1a", "#8a3008", "#ff9a5a", k=4, h=2, sw=2.6)
    s += f'<ellipse cx="38" cy="30" rx="12" ry="6" fill="#fff" opacity="0.3" transform="rotate(-30 38 30)"/>'
    return s


BUBBLE_H = 144


def bubble_center():
    w, h = 32, BUBBLE_H
    s = f'<rect width="{w}" height="{h}" fill="{P.INK}"/>'
    s += f'<rect y="5" width="{w}" height="{h - 10}" fill="{P.PAPER_DK}"/>'
    s += f'<rect y="5" width="{w}" height="{h - 21}" fill="{P.PAPER}"/>'
    s += f'<rect y="6" width="{w}" height="5" fill="#fffaf0"/>'
    return s


def bubble_side():
    # the left end; the game mirrors it for the right
    w, h = 54, BUBBLE_H
    s = f'<path d="M{w},0H40A40,40 0 0 0 0,40V{h - 40}A40,40 0 0 0 40,{h}H{w}Z" fill="{P.INK}"/>'
    s += f'<path d="M{w},5H40A35,35 0 0 0 5,40V{h - 40}A35,35 0 0 0 40,{h - 5}H{w}Z" fill="{P.PAPER_DK}"/>'
    s += f'<path d="M{w},5H40A35,35 0 0 0 5,40V{h - 51}A35,35 0 0 0 40,{h - 16}H{w}Z" fill="{P.PAPER}"/>'
    s += f'<path d="M{w},6H40A34,34 0 0 0 8,26" fill="none" stroke="#fffaf0" stroke-width="5"/>'
    s += f'<path d="M{w},8.5H40" stroke="#fffaf0" stroke-width="5"/>'
    return s


def bubble_corner():
    # the tail, hanging from the bubble's lower edge with its tip out to the right
    w, h = 42, 48
    s = f'<path d="M0,0H30L37,43Z" fill="{P.PAPER}"/>'
    s += f'<path d="M9,10L37,43L28,6Z" fill="{P.PAPER_DK}"/>'
    s += f'<path d="M0,0L37,43L30,0" fill="none" stroke="{P.INK}" stroke-width="5" stroke-linejoin="round"/>'
    return s


def main():
    out = []

    def put(name, w, h, body, view="0 0 100 100"):
        out.append(icon(name, w, h, body, view))

    put("ui_loading_bg", 828, 640, loading_bg(), "0 0 828 640")
    put("ui_ribirth_sscreen_bg", 1104, 1600, rebirth_bg(), "0 0 1104 1600")
    put("ui_cin_explosion_1", 1296, 450, explosion_1(), "0 0 1296 450")
    put("ui_cin_explosion_2", 1536, 450, explosion_2(), "0 0 1536 450")
    put("ui_tutorial_pointer", 168, 168, pointer())
    put("ui_tutorial_circle_bg", 64, 64, circle_bg())
    put("ui_tutorial_bubble_center", 32, BUBBLE_H, bubble_center(), f"0 0 32 {BUBBLE_H}")
    put("ui_tutorial_bubble_side", 54, BUBBLE_H, bubble_side(), f"0 0 54 {BUBBLE_H}")
    put("ui_tutorial_bubble_corner", 42, 48, bubble_corner(), "0 0 42 48")
    print(f"gen_scenes_ui: {len(out)} images")


if __name__ == "__main__":
    main()
