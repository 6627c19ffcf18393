"""The strike's own effects beside the shared ripple: the perfect kill's ripple (a double
ring with rays, drawn in white and tinted gold in the game) and the awful strike's
(a broken, jagged ring). Plain strokes and paths, as NanoSVG draws them."""
import math


def ripple_perfect():
    out = ""
    for r, w, a in ((118, 4, 0.9), (100, 10, 0.75), (84, 3, 0.6), (66, 18, 0.12)):
        out += f'<circle cx="128" cy="128" r="{r}" fill="none" stroke="#ffffff" stroke-width="{w}" opacity="{a}"/>'
    rays = ""
    for i in range(12):
        a = i / 12 * 2 * math.pi
        x0, y0 = 128 + math.cos(a) * 44, 128 + math.sin(a) * 44
        x1, y1 = 128 + math.cos(a) * 76, 128 + math.sin(a) * 76
        rays += f"M{x0:.1f} {y0:.1f}L{x1:.1f} {y1:.1f}"
    return out + f'<path d="{rays}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'


def ripple_awful():
    # Eight arcs with gaps, each one jagged a little in or out: a ring that did not close.
    d = ""
    for i in range(8):
        a0 = i / 8 * 2 * math.pi + 0.12
        a1 = (i + 1) / 8 * 2 * math.pi - 0.12
        r = 104 + (9 if i % 2 else -7)
        pts = []
        for k in range(6):
            a = a0 + (a1 - a0) * k / 5
            rr = r + (6 if k % 2 else -6)
            pts.append((128 + math.cos(a) * rr, 128 + math.sin(a) * rr))
        d += "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    return (f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="9" stroke-linejoin="round" opacity="0.9"/>'
            '<circle cx="128" cy="128" r="70" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.25"/>')


def sprites():
    c = (0.5, 0.5)
    return [
        ("effects/ripple_perfect.svg", 256, 256, ripple_perfect(), "", c, False),
        ("effects/ripple_awful.svg", 256, 256, ripple_awful(), "", c, False),
    ]
