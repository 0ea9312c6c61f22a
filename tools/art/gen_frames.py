#!/usr/bin/env python3
"""Nine- and three-slice frames of the widget toolkit: push button, window background, paper
panel, bordered square panel and title ribbon.

Each frame is painted once as a small reference panel (corners, edges and a short centre) and
every piece is cut out of that one picture with its own viewBox. The pieces therefore meet
without seams; edges and centres are flat along the direction they are stretched in, and all
detail sits in the corners."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconkit import OUT, P, cel, circle, dk, n, poly, rrect, uid  # noqa: E402

WINDOW_BG = "#332924"  # the flat centre the game fills windows with


def vgrad(stops, y1, y2):
    gid = uid("vg")
    st = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a[0]}"' if a else "") + "/>"
                 for o, c, *a in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{n(y1)}" x2="0" y2="{n(y2)}">'
            f'{st}</linearGradient>', f"url(#{gid})")


def rings(W, H, bands, r0):
    """Concentric rounded rectangles, outermost first: bands = [(inset, fill)]."""
    s = ""
    for inset, fill in bands:
        r = max(r0 - inset, 1.5)
        s += f'<path d="{rrect(inset, inset, W - 2 * inset, H - 2 * inset, r)}" fill="{fill}"/>'
    return s


def cut(body, W, H, tl, tr, tb, bb, names, center=True):
    """Writes the nine pieces of a W x H reference panel whose frame is tl (left), tr (right),
    tb (top) and bb (bottom) pixels thick. names: centre, top, bottom, left, right,
    top-left, top-right, bottom-left, bottom-right."""
    cw, ch = W - tl - tr, H - tb - bb
    boxes = [(tl, tb, cw, ch), (tl, 0, cw, tb), (tl, H - bb, cw, bb), (0, tb, tl, ch), (W - tr, tb, tr, ch),
             (0, 0, tl, tb), (W - tr, 0, tr, tb), (0, H - bb, tl, bb), (W - tr, H - bb, tr, bb)]
    out = []
    for name, (x, y, w, h) in zip(names, boxes):
        if name is None:
            continue
        path = os.path.join(OUT, name + ".svg")
        P.write(path, P.svg(w, h, body, f"{x} {y} {w} {h}"))
        out.append(path)
    # the whole reference panel, for review only
    P.write(os.path.join("/tmp", names[5].rsplit("_", 2)[0] + "_reference.svg"), P.svg(W, H, body))
    return out


# ---------- push button (tinted: drawn in light greys) ----------

def button():
    TL = TR = 14
    TB, BB = 16, 16
    W, H = TL + TR + 16, TB + BB + 16
    gd, gu = vgrad([(0, "#ffffff"), (0.25, "#f4f4f4"), (0.7, "#dedede"), (1, "#bcbcbc")], 3, H - 12)
    gl_d, gl_u = vgrad([(0, "#ffffff", 0.95), (1, "#ffffff", 0)], 4, 13)
    s = gd + gl_d
    s += f'<path d="{rrect(0, 0, W, H, 11)}" fill="{P.INK}"/>'
    s += f'<path d="{rrect(3, 3, W - 6, H - 6, 8)}" fill="#6c6c6c"/>'            # the lip under the face
    # the face: round top corners, tighter bottom ones so they stay inside the corner pieces
    face = (f"M11,3H{W - 11}A8,8 0 0 1 {W - 3},11V{H - 16}A4,4 0 0 1 {W - 7},{H - 12}"
            f"H7A4,4 0 0 1 3,{H - 16}V11A8,8 0 0 1 11,3Z")
    s += f'<path d="{face}" fill="{gu}"/>'
    s += f'<rect x="7" y="{H - 12}" width="{W - 14}" height="1.5" fill="#4a4a4a" opacity="0.5"/>'
    s += f'<rect x="9" y="{H - 7}" width="{W - 18}" height="1.5" fill="#9a9a9a"/>'  # lit rim of the lip
    s += f'<path d="{rrect(5, 4, W - 10, 9, 4)}" fill="{gl_u}"/>'               # gloss
    names = ["ui_button_center", "ui_button_top_middle", "ui_button_bottom_middle", "ui_button_middle_left",
             "ui_button_middle_right", "ui_button_top_left", "ui_button_top_right", "ui_button_bottom_left",
             "ui_button_bottom_right"]
    return cut(s, W, H, TL, TR, TB, BB, names)


# ---------- window background (the centre is the game's flat rectangle) ----------

def window():
    T = 36
    W = H = 2 * T + 16
    gold_d, gold_u = vgrad([(0, "#ffe9a0"), (0.5, P.GOLD), (1, P.GOLD_DK)], 0, H)
    s = gold_d
    # across its thickness the frame steps from a lit outer rim down into the window: a bevel
    # that reads the same on every side
    s += rings(W, H, [(0, P.INK), (3, P.GOLD_DK), (4, P.GOLD), (6, "#ffe38a"), (7, P.GOLD), (9, "#8a5e18"),
                      (11, P.INK), (13, "#6a5488"), (15, "#5a4674"), (17, "#4e3c66"), (20, "#443458"),
                      (23, "#3a2c4c"), (25, "#2a1d33"), (27, P.GOLD_DK), (28, P.GOLD), (30, P.GOLD_DK),
                      (31, P.INK), (33, "#241c19"), (35, WINDOW_BG)], 18)
    # light along the top/left of the gold rim, shade along the bottom/right
    s += f'<path d="{rrect(4, 4, W - 8, H - 8, 14)}" fill="none" stroke="#fff3c4" stroke-width="1.2" opacity="0.7"/>'
    # corner plates: a gold diamond with a ruby, clasping the rim
    for cx, cy in ((T / 2, T / 2), (W - T / 2, T / 2), (T / 2, H - T / 2), (W - T / 2, H - T / 2)):
        d = poly([(cx, cy - 16), (cx + 16, cy), (cx, cy + 16), (cx - 16, cy)])
        s += cel(d, P.GOLD, P.GOLD_DK, "#fff2b8", k=2.5, h=1.2, sw=2.4)
        s += f'<path d="{poly([(cx, cy - 9), (cx + 9, cy), (cx, cy + 9), (cx - 9, cy)])}" fill="none" ' \
             f'stroke="{P.GOLD_DK}" stroke-width="1.2"/>'
        s += cel(circle(cx, cy, 5.5), P.BLOOD, dk(P.BLOOD, 0.35), "#ff9090", k=1.6, h=0.8, sw=1.8)
        s += f'<circle cx="{n(cx - 1.8)}" cy="{n(cy - 1.8)}" r="1.5" fill="#fff" opacity="0.85"/>'
    names = [None, "ui_base_window_top_mid", "ui_base_window_bottom_mid", "ui_base_window_left_mid",
             "ui_base_window_right_mid", "ui_base_window_top_left", "ui_base_window_top_right",
             "ui_base_window_bottom_left", "ui_base_window_bottom_right"]
    return cut(s, W, H, T, T, T, T, names)


# ---------- paper panel ----------

def paper():
    T = 20
    W = H = 2 * T + 16
    s = rings(W, H, [(0, "#4a3320"), (2.5, "#a8875a"), (4.5, P.PAPER_DK), (7, "#e2d2ae"), (9, P.PAPER)], 10)
    # a thin ruled line round the sheet, with a small diamond in each corner
    s += f'<path d="{rrect(12.5, 12.5, W - 25, H - 25, 3)}" fill="none" stroke="#b49a6c" stroke-width="1.4"/>'
    for cx, cy in ((12.5, 12.5), (W - 12.5, 12.5), (12.5, H - 12.5), (W - 12.5, H - 12.5)):
        s += f'<path d="{poly([(cx, cy - 4.5), (cx + 4.5, cy), (cx, cy + 4.5), (cx - 4.5, cy)])}" ' \
             f'fill="#9c7e50" stroke="{P.PAPER}" stroke-width="1"/>'
    # age spots in the corners only
    for cx, cy, r in ((6, 6, 5), (W - 7, H - 6, 6)):
        s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#8a6a40" opacity="0.18"/>'
    names = ["ui_paper_bg_center", "ui_paper_bg_top_mid", "ui_paper_bg_bottom_mid", "ui_paper_bg_left_mid",
             "ui_paper_bg_right_mid", "ui_paper_bg_top_left", "ui_paper_bg_top_right", "ui_paper_bg_bottom_left",
             "ui_paper_bg_bottom_right"]
    return cut(s, W, H, T, T, T, T, names)


# ---------- bordered square panel ----------

BORDER_FILL = "#241b38"


def bordered():
    T = 32
    W = H = 2 * T + 16
    md, mu = vgrad([(0, "#a59cb6"), (0.5, "#6b6478"), (1, "#3e3850")], 0, H)
    s = md
    s += rings(W, H, [(0, P.INK), (3, mu), (15, "#2e2840"), (17, P.INK), (19, "#120c1e"), (22, "#1a1330"),
                      (25, BORDER_FILL)], 12)
    s += f'<path d="{rrect(4, 4, W - 8, H - 8, 8)}" fill="none" stroke="#e6e0f0" stroke-width="1.2" opacity="0.55"/>'
    # gold brackets clasping each corner, with a rivet
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        def X(x):
            return x if sx == 0 else W - x

        def Y(y):
            return y if sy == 0 else H - y
        br = poly([(X(2), Y(2)), (X(30), Y(2)), (X(30), Y(9)), (X(9), Y(9)), (X(9), Y(30)), (X(2), Y(30))])
        s += cel(br, P.GOLD, P.GOLD_DK, "#fff2b8", k=1.6, h=0.8, sw=2)
        s += cel(circle(X(9.5), Y(9.5), 4.2), "#ffe9a0", P.GOLD_DK, "#ffffff", k=1.2, h=0.6, sw=1.6)
    names = ["ui_b_square_bg_center", "ui_b_square_bg_top_mid", "ui_b_square_bg_bottom_mid",
             "ui_b_square_bg_left_mid", "ui_b_square_bg_right_mid", "ui_b_square_bg_top_left",
             "ui_b_square_bg_top_right", "ui_b_square_bg_bottom_left", "ui_b_square_bg_bottom_right"]
    return cut(s, W, H, T, T, T, T, names)


# ---------- title ribbon (three pieces: caps of side h, stretched middle) ----------

RIB = "#a8283a"
RIB_DK = "#5e1020"


def ribbon():
    h = 84
    mid = 32
    W = 2 * h + mid
    y0, y1 = 12, 70          # the front band
    s = ""
    for side in (-1, 1):
        def X(x):
            return x if side < 0 else W - x
        # the tail behind the band, folded down and notched
        tail = poly([(X(52), y0 + 16), (X(4), y0 + 16), (X(20), (y0 + 16 + h - 2) / 2 + 2), (X(4), h - 2),
                     (X(52), h - 2)])
        s += cel(tail, "#7e1a2c", RIB_DK, "#c04050", k=3, h=1.2, sw=3)
        s += f'<path d="{poly([(X(8), y0 + 21), (X(52), y0 + 21)], False)}" stroke="{P.GOLD_DK}" stroke-width="2"/>'
        s += f'<path d="{poly([(X(8), h - 7), (X(52), h - 7)], False)}" stroke="{P.GOLD_DK}" stroke-width="2"/>'
        # the fold where the band turns back
        fold = poly([(X(40), y1), (X(52), h - 2), (X(52), y1)])
        s += f'<path d="{fold}" fill="#3e0812" stroke="{P.INK}" stroke-width="3" stroke-linejoin="round"/>'
    gd, gu = vgrad([(0, "#d04a58"), (0.35, RIB), (1, "#6e1424")], y0, y1)
    band = f"M40,{y0}H{W - 40}V{y1}H40Z"
    s += gd
    s += f'<path d="{band}" fill="{gu}"/>'
    # ink outline of the band: straight runs along the middle, closed at the band's ends in the caps
    s += f'<path d="M40,{y0}H{W - 40}M40,{y1}H{W - 40}" stroke="{P.INK}" stroke-width="3"/>'
    s += f'<path d="M40,{y0 - 1.5}V{y1 + 1.5}M{W - 40},{y0 - 1.5}V{y1 + 1.5}" stroke="{P.INK}" stroke-width="3"/>'
    for y, c in ((y0 + 5, P.GOLD), (y1 - 5, P.GOLD_DK)):
        s += f'<path d="M44,{y}H{W - 44}" stroke="{c}" stroke-width="2.6"/>'
    s += f'<rect x="44" y="{y0 + 8}" width="{W - 88}" height="7" fill="#fff" opacity="0.12"/>'
    # studs on the band ends
    for x in (52, W - 52):
        s += cel(circle(x, (y0 + y1) / 2, 4.5), P.GOLD, sw=1.8, k=1.2, h=0.6)
    out = []
    for name, x, w in (("ui_base_window_title_left", 0, h), ("ui_base_window_title_mid", h, mid),
                       ("ui_base_window_title_right", h + mid, h)):
        path = os.path.join(OUT, name + ".svg")
        P.write(path, P.svg(w, h, s, f"{x} 0 {w} {h}"))
        out.append(path)
    P.write("/tmp/ui_base_window_title_reference.svg", P.svg(W, h, s))
    return out


def main():
    out = button() + window() + paper() + bordered() + ribbon()
    print(f"gen_frames: {len(out)} images")


if __name__ == "__main__":
    main()
