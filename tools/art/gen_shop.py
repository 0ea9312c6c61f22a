"""Shop chests in four tiers (plain wood, iron-bound, silver, gold), each closed for the
chest window and with a ground shadow and rarity glow for the shop cards, plus the
free-chest strip and its square."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import (P, SW, cel, circle, clip, dk, drop, flat, gem, glow, icon, lt, n, poly,  # noqa: E402
                     rrect, shadow, smooth, sparkle, star, stroke)

# tier -> look; the gem on the lock carries the tier's rarity colour
TIERS = [
    dict(wood="#b07a46", band="#6e4526", band_hi="#9a6a40", metal="#8d8a96", gem=None, rivets=False,
         caps=False, rarity="common"),
    dict(wood="#7a4a2a", band="#55525e", band_hi="#8a8796", metal="#7d7a88", gem=P.RARITY["rare"], rivets=True,
         caps=False, rarity="rare"),
    dict(wood="#3e3470", band="#c9d2de", band_hi="#f4f8fc", metal="#dfe6ee", gem=P.RARITY["epic"], rivets=True,
         caps=True, rarity="epic"),
    dict(wood="#8c1f33", band=P.GOLD, band_hi="#fff0a8", metal=P.GOLD, gem="#ff7a1a", rivets=True,
         caps=True, rarity="legendary"),
]

LID = "M12,54V38Q12,20 50,18Q88,20 88,38V54Z"
BODY = "M12,52H88V86Q88,90 84,90H16Q12,90 12,86Z"


def chest(t):
    c = TIERS[t]
    wood = c["wood"]
    s = ""
    # body and lid in wood with planks
    planks_b = "".join(stroke(f"M13,{y}H87", dk(wood, 0.4), 1.6) for y in (64, 77))
    planks_l = stroke("M13,44Q14,30 50,28.5Q86,30 87,44", dk(wood, 0.4), 1.6)
    grain = "".join(stroke(f"M{x},{y}h{w}", lt(wood, 0.25), 1.2, op=0.6)
                    for x, y, w in ((20, 58, 14), (58, 70, 18), (30, 82, 12), (66, 58, 10), (24, 38, 10)))
    s += cel(BODY, wood, dk(wood, 0.38), lt(wood, 0.3), k=5, h=2, extra=planks_b + grain)
    s += cel(LID, lt(wood, 0.08), dk(wood, 0.3), lt(wood, 0.4), k=4, h=2.5, extra=planks_l)
    s += stroke("M18,36Q20,24 46,22", "#ffffff", 2.2, op=0.35)
    # inner dark seam under the lid
    s += flat(rrect(12, 50, 76, 6, 1), dk(wood, 0.6), sw=0)
    band, bhi = c["band"], c["band_hi"]
    # vertical bands over lid and body, clipped to the chest
    vb = ""
    for x in (22, 70):
        vb += cel(rrect(x, 14, 9, 80, 0), band, dk(band, 0.3), bhi, k=1.6, h=1.2, sw=0)
        vb += stroke(f"M{x},14V94M{x + 9},14V94", P.INK, 2.2)
    s += clip(LID + BODY, vb)
    # rim and foot bands
    s += cel(rrect(10, 48, 80, 8, 2), band, dk(band, 0.3), bhi, k=1.3, h=1.1, sw=2.4)
    s += cel(rrect(10, 84, 80, 7, 2), band, dk(band, 0.3), bhi, k=1.3, h=1.1, sw=2.4)
    if c["caps"]:
        for sx in (0, 1):
            x = 10 if sx == 0 else 90
            m = 1 if sx == 0 else -1
            cap = poly([(x, 40), (x + m * 12, 48), (x + m * 12, 56), (x, 56)])
            s += cel(cap, band, dk(band, 0.35), bhi, k=1.8, h=1, sw=2.2)
            capb = poly([(x, 78), (x + m * 12, 84), (x + m * 12, 91), (x, 91)])
            s += cel(capb, band, dk(band, 0.35), bhi, k=1.8, h=1, sw=2.2)
    if c["rivets"]:
        for x in (26.5, 74.5):
            for y in (30, 42, 60, 72):
                s += cel(circle(x, y, 1.7), lt(band, 0.3), dk(band, 0.4), P.WHITE, k=0.6, h=0.4, sw=1.2)
        for x in (16, 36, 64, 84):
            s += cel(circle(x, 52, 1.5), lt(band, 0.3), dk(band, 0.4), P.WHITE, k=0.6, h=0.4, sw=1.1)
    # outline of the whole silhouette
    s += flat("M12,86V38Q12,20 50,18Q88,20 88,38V86Q88,90 84,90H16Q12,90 12,86Z", "none", sw=SW)
    if t == 3:
        # crest on the lid and filigree on the front
        s += cel(smooth([(50, 12, "s"), (58, 22), (54, 28), (50, 26, "s"), (46, 28), (42, 22)]), P.GOLD, sw=2.2, k=1.5, h=1)
        for x in (16, 36, 64, 84):
            s += cel(circle(x, 87.5, 1.6), "#fff0a8", P.GOLD_DK, P.WHITE, k=0.6, h=0.4, sw=1.1)
        for x in (38, 62):
            s += cel(star(x, 69, 4.5, 1.9, 4), P.GOLD, P.GOLD_DK, "#fff0a8", k=1, h=0.5, sw=1.4)
    # lock plate across the lid seam
    metal = c["metal"]
    plate = smooth([(40, 42, "s"), (60, 42, "s"), (60, 60), (50, 70, "s"), (40, 60)])
    s += cel(plate, metal, dk(metal, 0.4), lt(metal, 0.5), k=2.5, h=1.2, sw=SW * 0.9)
    if c["gem"]:
        s += gem(50, 50, 6.5, c["gem"], sw=1.8)
        s += flat("M48.5,58h3l0.8,6h-4.6z", P.INK, sw=0)
    else:
        s += flat(circle(50, 53, 3), P.INK, sw=0) + flat("M48.6,54h2.8l0.8,6h-4.4z", P.INK, sw=0)
    if t == 3:
        s += sparkle(84, 22, 6) + sparkle(18, 30, 4) + sparkle(80, 70, 3.5)
    elif t == 2:
        s += sparkle(82, 26, 4.5) + sparkle(20, 66, 3)
    return s


def closed(t):
    body = shadow(50, 90, 40, 5, 0.35) + drop(chest(t), 0.8, 1.5, 1.0, 0.45)
    return f'<g transform="translate(5 4) scale(0.9)">{body}</g>'


def card(t):
    col = P.RARITY[TIERS[t]["rarity"]]
    s = glow(50, 54, 48, col, 0.55 if t else 0.35, 0.25 if t else 0.15)
    if t >= 2:
        # soft light rays behind the better chests, fading out towards the card
        fade = (f'<radialGradient id="ry{t}" cx="50" cy="54" r="50" gradientUnits="userSpaceOnUse">'
                f'<stop offset="0.2" stop-color="{lt(col, 0.5)}" stop-opacity="0.4"/>'
                f'<stop offset="1" stop-color="{lt(col, 0.5)}" stop-opacity="0"/></radialGradient>')
        rays = ""
        for i in range(12):
            a = i * math.pi / 6
            rays += (f'<path d="M50,54L{n(50 + 60 * math.cos(a))},{n(54 + 60 * math.sin(a))}'
                     f'L{n(50 + 60 * math.cos(a + 0.2))},{n(54 + 60 * math.sin(a + 0.2))}Z" fill="url(#ry{t})"/>')
        s += fade + rays
    s += shadow(50, 88, 42, 7, 0.6)
    s += f'<g transform="translate(7 4) scale(0.86)">{chest(t)}</g>'
    return s


def free_strip(w=798, h=96):
    d = rrect(3, 3, w - 6, h - 6, 16)
    s = '<linearGradient id="fs" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a3868"/>' \
        '<stop offset="0.5" stop-color="#35284f"/><stop offset="1" stop-color="#251b3a"/></linearGradient>'
    s += flat(d, "url(#fs)", sw=0)
    s += clip(d, f'<rect x="0" y="{h - 16}" width="{w}" height="16" fill="#000" opacity="0.18"/>'
              f'<rect x="0" y="3" width="{w}" height="10" fill="#fff" opacity="0.06"/>')
    s += stroke(rrect(9, 9, w - 18, h - 18, 11), P.GOLD_DK, 2.4, op=0.9)
    s += stroke(rrect(11.5, 11.5, w - 23, h - 23, 9), lt(P.GOLD, 0.3), 1.0, op=0.45)
    s += flat(d, "none", sw=4)
    for x in (9, w - 9):
        s += cel(star(x, h / 2, 11, 4, 4), P.GOLD, P.GOLD_DK, "#fff0b0", k=1.5, h=0.8, sw=2)
    return s


def square_b():
    s = '<radialGradient id="bq" cx="0.5" cy="0.45" r="0.6"><stop offset="0" stop-color="#8a63c8"/>' \
        '<stop offset="0.6" stop-color="#4a3470"/><stop offset="1" stop-color="#2a1e44"/></radialGradient>'
    outer = rrect(3, 3, 94, 94, 14)
    inner = rrect(11, 11, 78, 78, 8)
    s += cel(outer + inner, P.GOLD, P.GOLD_DK, "#fff0b0", k=3, h=1.5, sw=0)
    s += flat(inner, "url(#bq)", sw=2.2)
    rays = ""
    import math
    for i in range(10):
        a = i * math.pi / 5
        rays += (f'<path d="M50,48L{n(50 + 60 * math.cos(a))},{n(48 + 60 * math.sin(a))}'
                 f'L{n(50 + 60 * math.cos(a + 0.22))},{n(48 + 60 * math.sin(a + 0.22))}Z" fill="#fff" opacity="0.07"/>')
    s += clip(inner, rays + glow(50, 48, 30, "#ffd98a", 0.35))
    s += flat(outer, "none", sw=SW)
    for x, y in ((11, 11), (89, 11), (11, 89), (89, 89)):
        s += cel(star(x, y, 6, 2.6, 4, -90), "#fff3c0", P.GOLD_DK, sw=1.6, k=1, h=0.5)
    return s


def main():
    out = []
    for t in range(4):
        out.append(icon(f"ui_icon_chest_{t}", 480, 480, closed(t)))
        out.append(icon(f"ui_icon_chest_{t}_shadow", 256, 256, card(t)))
    out.append(icon("ui_free_chest_back", 798, 96, free_strip(), "0 0 798 96"))
    out.append(icon("ui_icon_b", 128, 128, square_b()))
    return out


if __name__ == "__main__":
    for p in main():
        print(os.path.relpath(p))
