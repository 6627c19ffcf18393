"""Shared pieces of the interface art: the palette, gradients, round button bases and
rounded frames. Everything is plain paths, strokes and userSpaceOnUse gradients so
NanoSVG draws it as written; glows are layered translucent shapes."""
import math
from figure import f, disc

INK = "#15111c"
INK2 = "#2d2540"
LACQ = "#1a1322"
RED = "#e0262f"
RED_HI = "#ff6a4f"
RED_LO = "#8a1018"
GOLD = "#f5b82e"
GOLD_HI = "#ffd27a"
GOLD_LO = "#a8700f"
PAPER = "#f1e3c6"
PAPER_LO = "#d9c49b"


def stops(s):
    out = ""
    for st in s:
        o, c = st[0], st[1]
        a = st[2] if len(st) > 2 else 1
        out += f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>'
    return out


def lgrad(gid, x1, y1, x2, y2, s):
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{stops(s)}</linearGradient>')


def rgrad(gid, cx, cy, r, s):
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}">{stops(s)}</radialGradient>')


def circ(cx, cy, r, fill, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{extra}/>'


def ring(cx, cy, r, colour, width, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none" stroke="{colour}" stroke-width="{f(width)}"{extra}/>'


def p(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def sp(d, colour, width, extra="", fill="none"):
    """A stroked path with round ends."""
    return (f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}H{f(x + r)}"
            f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z")


def rrect(x, y, w, h, r, fill, extra=""):
    return p(rrect_d(x, y, w, h, r), fill, extra)


def rrect_line(x, y, w, h, r, colour, width, extra=""):
    return f'<path d="{rrect_d(x, y, w, h, r)}" fill="none" stroke="{colour}" stroke-width="{f(width)}"{extra}/>'


def poly_d(pts, close=True):
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + ("Z" if close else "")


def star_d(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return poly_d(pts)


def shadowed(glyph, colour, dy=6, alpha=0.55, shade=INK):
    """A glyph with a soft ink drop beneath it, so it stands off its face."""
    return f'<g transform="translate(0 {dy})" opacity="{alpha}">{glyph(shade)}</g>' + glyph(colour)


def glow(cx, cy, r, colour, layers=4, alpha=0.12):
    return "".join(circ(cx, cy, r * (1 - i * 0.12), colour, f' opacity="{alpha}"') for i in range(layers))


# ------------------------------------------------------------------ round buttons

def round_base(uid, face=("#3a2f52", LACQ), rim=(GOLD_HI, GOLD, GOLD_LO), c=128, r=108):
    """A lacquer disc in a gold rim on an ink ring, with a soft shadow and a top sheen."""
    defs = (rgrad(f"{uid}f", c - r * 0.3, c - r * 0.45, r * 1.35, [(0, face[0]), (100, face[1])]) +
            lgrad(f"{uid}r", 0, c - r, 0, c + r, [(0, rim[0]), (50, rim[1]), (100, rim[2])]))
    inner = (circ(c, c + 8, r + 8, INK, ' opacity="0.35"') +
             circ(c, c, r + 7, INK) +
             circ(c, c, r, f"url(#{uid}r)") +
             circ(c, c, r - 9, INK) +
             circ(c, c, r - 12, f"url(#{uid}f)") +
             ring(c, c, r - 22, rim[1], 2, ' opacity="0.3"'))
    sheen = (f"M{f(c - r * 0.72)} {f(c - r * 0.25)}A{f(r * 0.78)} {f(r * 0.78)} 0 0 1 {f(c + r * 0.72)} {f(c - r * 0.25)}"
             f"A{f(r * 1.1)} {f(r * 0.6)} 0 0 0 {f(c - r * 0.72)} {f(c - r * 0.25)}Z")
    return inner, defs, p(sheen, "#ffffff", ' opacity="0.07"')


def round_button(uid, glyph, colour=PAPER, face=("#3a2f52", LACQ), rim=(GOLD_HI, GOLD, GOLD_LO)):
    inner, defs, sheen = round_base(uid, face, rim)
    return inner + shadowed(glyph, colour) + sheen, defs


# ------------------------------------------------------------------ frames

def paper_panel(w, h, r=30, border=12):
    """Parchment in an ink border; the border, the inner rule and the corner marks are the
    same all round, so nine-slicing with 64 px corners keeps them."""
    d = (rrect(0, 4, w, h - 4, r, INK, ' opacity="0.35"') +
         rrect(2, 0, w - 4, h - 6, r, INK) +
         rrect(2 + border, border, w - 4 - 2 * border, h - 6 - 2 * border, r - border + 4, PAPER) +
         rrect_line(26, 24, w - 52, h - 54, 10, INK, 3, ' opacity="0.55"'))
    # corner marks: small red diamonds inside the rule
    for x, y in ((38, 36), (w - 38, 36), (38, h - 42), (w - 38, h - 42)):
        d += p(poly_d([(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)]), RED)
    return d


def lacquer_panel(w, h, r=26):
    d = (rrect(0, 0, w, h, r, LACQ, ' opacity="0.85"') +
         rrect_line(6, 6, w - 12, h - 12, r - 5, GOLD, 4) +
         rrect_line(18, 18, w - 36, h - 36, r - 14, GOLD, 1.5, ' opacity="0.45"'))
    for x, y in ((18, 18), (w - 18, 18), (18, h - 18), (w - 18, h - 18)):
        d += circ(x, y, 4.5, GOLD_HI)
    return d


def wide_button(uid, w, h, face, rim=(GOLD_HI, GOLD, GOLD_LO), r=None):
    """A wide lacquer button: ink edge, gold rim, vertical sheen. Uniform edges for nine-slicing."""
    r = r if r is not None else h * 0.32
    defs = (lgrad(f"{uid}f", 0, 14, 0, h - 20, [(0, face[0]), (45, face[1]), (100, face[2])]) +
            lgrad(f"{uid}r", 0, 0, 0, h - 8, [(0, rim[0]), (50, rim[1]), (100, rim[2])]))
    d = (rrect(0, 8, w, h - 8, r, INK, ' opacity="0.4"') +
         rrect(0, 0, w, h - 8, r, INK) +
         rrect(5, 5, w - 10, h - 18, r - 5, f"url(#{uid}r)") +
         rrect(12, 12, w - 24, h - 32, r - 12, INK) +
         rrect(14, 14, w - 28, h - 36, r - 14, f"url(#{uid}f)") +
         rrect(24, 20, w - 48, (h - 36) * 0.36, (h - 36) * 0.18, "#ffffff", ' opacity="0.12"'))
    return d, defs
