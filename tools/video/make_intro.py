#!/usr/bin/env python3
"""Renders the first-run intro (video/intro.mp4) from the game's own art.

Usage: make_intro.py OUT.mp4
Scenes: the title rises out of the dark, a boss steps in, a blade strikes with a flash,
coins burst, and the title settles. 16 s, 720x1080, 24 fps. The call to tap that follows is
drawn by the game over the video (scene/introPrompt), in the player's language.
Needs rsvg-convert and ffmpeg; the art comes from game/art/img.
"""
import base64
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "game", "art", "img"))
W, H, FPS, SECONDS = 720, 1080, 24, 16.0


def render_png(name, width, height, tmp):
    out = os.path.join(tmp, f"{name}_{width}x{height}.png")
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out,
                    os.path.join(ART, name + ".svg")], check=True)
    with open(out, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def clamp(x, a=0.0, b=1.0):
    return max(a, min(b, x))


def ease_out_back(x):
    c1, c3 = 1.70158, 2.70158
    return 1 + c3 * (x - 1) ** 3 + c1 * (x - 1) ** 2


def ease_out_quad(x):
    return 1 - (1 - x) ** 2


def phase(t, start, length):
    return clamp((t - start) / length)


TITLE_FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def title(y, scale, alpha, glow):
    return (f'<g transform="translate({W / 2} {y}) scale({scale})" opacity="{alpha:.3f}">'
            f'<text x="0" y="0" text-anchor="middle" {TITLE_FONT} font-size="118" '
            f'fill="#000" fill-opacity="0.55" transform="translate(5 7)">TAPSMITH</text>'
            f'<text x="0" y="0" text-anchor="middle" {TITLE_FONT} font-size="118" '
            f'fill="url(#gold)" stroke="#3a1d05" stroke-width="5" paint-order="stroke">TAPSMITH</text>'
            f'<rect x="-250" y="26" width="500" height="6" rx="3" fill="#f5c542" opacity="{glow:.3f}"/>'
            f'</g>')


def frame_svg(t, img, coins):
    parts = ['<defs>'
             '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#fff4b8"/><stop offset="0.5" stop-color="#f5c542"/>'
             '<stop offset="1" stop-color="#b7811d"/></linearGradient>'
             '<radialGradient id="vign" cx="50%" cy="50%" r="70%">'
             '<stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#000" stop-opacity="0.85"/></radialGradient>'
             '</defs>',
             f'<rect width="{W}" height="{H}" fill="#0d0914"/>']
    # Background fades in behind the title, pans slowly.
    bg_a = phase(t, 2.5, 2.0)
    pan = -60 + 40 * (t / SECONDS)
    bw = int(H * 1.354)
    parts.append(f'<image href="{img["back"]}" x="{(W - bw) / 2 + pan:.1f}" y="0" width="{bw}" height="{H}" '
                 f'opacity="{bg_a:.3f}"/>')
    parts.append(f'<rect width="{W}" height="{H}" fill="url(#vign)"/>')

    # Boss steps in from below with a bounce, then shakes under the strike.
    boss_in = phase(t, 4.0, 1.2)
    if boss_in > 0:
        size = 560
        shake = 0.0
        if 8.0 <= t < 8.6:
            shake = 14 * math.sin(t * 90) * (1 - phase(t, 8.0, 0.6))
        by = H * 0.80 - size + (1 - ease_out_back(boss_in)) * 500
        hurt = 1 - 0.5 * phase(t, 8.0, 0.15) + 0.5 * phase(t, 8.15, 0.5)
        parts.append(f'<image href="{img["boss"]}" x="{(W - size) / 2 + shake:.1f}" y="{by:.1f}" '
                     f'width="{size}" height="{size}" opacity="{hurt:.3f}"/>')

    # The blade swings down across the boss.
    sw = phase(t, 7.4, 0.6)
    if 0 < sw < 1 or 7.4 <= t < 8.8:
        ang = -70 + 140 * ease_out_quad(sw)
        alpha = 1 - phase(t, 8.2, 0.6)
        ww, wh = img["weapon_size"]
        parts.append(f'<g transform="translate({W * 0.5} {H * 0.72}) rotate({ang:.1f})" opacity="{alpha:.3f}">'
                     f'<image href="{img["weapon"]}" x="{-ww / 2}" y="{-wh}" width="{ww}" height="{wh}"/></g>')
    # Flash of the strike.
    fl = phase(t, 8.0, 0.08) * (1 - phase(t, 8.08, 0.5))
    if fl > 0:
        parts.append(f'<rect width="{W}" height="{H}" fill="#fff8e0" opacity="{fl:.3f}"/>')
        parts.append(f'<circle cx="{W / 2}" cy="{H * 0.55}" r="{120 + 500 * phase(t, 8.0, 0.5):.1f}" '
                     f'fill="none" stroke="#ffd36b" stroke-width="18" opacity="{fl:.3f}"/>')

    # Coins burst out of the boss and fall.
    for c in coins:
        ct = t - c["t0"]
        if 0 <= ct < 3.5:
            x = W / 2 + c["vx"] * ct
            y = H * 0.55 + c["vy"] * ct + 900 * ct * ct / 2
            if y < H + 80:
                parts.append(f'<image href="{img["gold"]}" x="{x - 28:.1f}" y="{y - 28:.1f}" width="56" height="56" '
                             f'transform="rotate({c["spin"] * ct:.1f} {x:.1f} {y:.1f})"/>')

    # Title: rises out of the dark, lifts to the top, then settles large at the end.
    t_in = phase(t, 0.3, 1.8)
    if t < 12.0:
        ty = H * 0.45 - 40 * ease_out_quad(t_in) - (H * 0.3) * ease_out_quad(phase(t, 3.0, 1.2))
        parts.append(title(ty, 0.8 + 0.1 * t_in, t_in, t_in))
    else:
        k = ease_out_back(phase(t, 12.0, 0.9))
        parts.append(f'<rect width="{W}" height="{H}" fill="#0d0914" opacity="{0.55 * phase(t, 12.0, 0.6):.3f}"/>')
        parts.append(title(H * 0.42, 0.5 + 0.4 * k, clamp(k), 1))
    # Fade in from black at the very start.
    fade = 1 - phase(t, 0.0, 0.6)
    if fade > 0:
        parts.append(f'<rect width="{W}" height="{H}" fill="#000" opacity="{fade:.3f}"/>')
    body = "\n".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}">{body}</svg>')


def main():
    out = os.path.abspath(sys.argv[1])
    tmp = tempfile.mkdtemp()
    try:
        wdef = (120, 420)
        img = {
            "back": render_png("back_2", int(H * 1.354), H, tmp),
            "boss": render_png("boss_3", 560, 560, tmp),
            "weapon": render_png("weapon_19", *wdef, tmp),
            "weapon_size": wdef,
            "gold": render_png("gold", 56, 56, tmp),
        }
        rnd = random.Random(7)
        coins = [dict(t0=8.05 + rnd.uniform(0, 0.25), vx=rnd.uniform(-420, 420),
                      vy=rnd.uniform(-1100, -500), spin=rnd.uniform(-400, 400)) for _ in range(26)]
        frames = int(SECONDS * FPS)
        svgs = []
        for i in range(frames):
            p = os.path.join(tmp, f"f{i:04d}.svg")
            with open(p, "w") as f:
                f.write(frame_svg(i / FPS, img, coins))
            svgs.append(p)
        jobs = str(min(8, os.cpu_count() or 2))
        subprocess.run(f"ls {tmp}/f*.svg | xargs -P {jobs} -I{{}} sh -c 'rsvg-convert -o \"${{1%.svg}}.png\" \"$1\"' _ {{}}",
                       shell=True, check=True)
        subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-framerate", str(FPS), "-i",
                        os.path.join(tmp, "f%04d.png"), "-c:v", "libx264", "-preset", "slow", "-crf", "27",
                        "-pix_fmt", "yuv420p", "-movflags", "+faststart", out], check=True)
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
