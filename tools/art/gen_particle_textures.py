#!/usr/bin/env python3
"""Particle textures: a soft streak for the weapon trail, a four-point star, an upward arrow.
White art so the emitters' start and finish colours tint them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import svg, write  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "game", "art", "img")


def trail():
    body = '''<defs><radialGradient id="g" cx="50%" cy="50%" r="50%">
<stop offset="0" stop-color="#fff" stop-opacity="1"/>
<stop offset="0.45" stop-color="#fff" stop-opacity="0.55"/>
<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
<ellipse cx="32" cy="32" rx="31" ry="31" fill="url(#g)"/>'''
    return svg(64, 64, body)


def star():
    pts = []
    import math
    for i in range(8):
        r = 30 if i % 2 == 0 else 8
        a = math.pi / 4 * i - math.pi / 2
        pts.append(f"{32 + r * math.cos(a):.2f},{32 + r * math.sin(a):.2f}")
    body = f'''<defs><radialGradient id="g" cx="50%" cy="50%" r="50%">
<stop offset="0" stop-color="#fff" stop-opacity="0.9"/>
<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
<circle cx="32" cy="32" r="20" fill="url(#g)"/>
<polygon points="{' '.join(pts)}" fill="#fff"/>'''
    return svg(64, 64, body)


def arrow():
    body = '''<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#fff" stop-opacity="0.35"/></linearGradient></defs>
<path d="M32 4 L58 32 L42 32 L42 60 L22 60 L22 32 L6 32 Z" fill="url(#g)" stroke="#fff" stroke-width="2" stroke-linejoin="round"/>'''
    return svg(64, 64, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "vfx_particle_trail.svg"), trail())
    write(os.path.join(OUT, "vfx_particle_star.svg"), star())
    write(os.path.join(OUT, "vfx_particle_arrow.svg"), arrow())


if __name__ == "__main__":
    main()
