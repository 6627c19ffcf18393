"""Scenery, effects and in-world interface pictures. Tiling strips are periodic by
construction: ridge lines are sums of sines with whole periods across the strip, and
every prop is drawn at x - W, x and x + W so whatever crosses one edge reappears at the other."""
import json
import math
import os
import random
from figure import path, circle, limb, disc, smooth_open, smooth_closed, f
from chars import puff, crescent

W = 2048


def ridge(width, base, terms, step=16):
    """Top edge of a periodic ridge: base + sum of a*sin(2*pi*k*x/width + phase)."""
    pts = []
    for i in range(0, width + 1, step):
        y = base
        for k, a, ph in terms:
            y += a * math.sin(2 * math.pi * k * i / width + ph)
        pts.append((i, y))
    return pts


def peaks(width, base, n, height, seed, sharp=1.6):
    rnd = random.Random(seed)
    spots = [(rnd.uniform(0, width), rnd.uniform(0.5, 1.0) * height, rnd.uniform(60, 180)) for _ in range(n)]
    pts = []
    for i in range(0, width + 1, 8):
        y = base
        for x0, h, wd in spots:
            for sh in (-width, 0, width):
                d = abs(i - x0 - sh) / wd
                if d < 1:
                    y -= h * (1 - d) ** sharp
        pts.append((i, y))
    return pts


def fill_below(pts, bottom, fill, extra=""):
    d = "M0 %s" % f(bottom) + "".join(f"L{f(x)} {f(y)}" for x, y in pts) + f"L{pts[-1][0]} {f(bottom)}Z"
    return path(d, fill, extra)


def vgrad(gid, stops, y1, y2):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{y1}" x2="0" y2="{y2}">{s}</linearGradient>'


def wrapped(x, fn):
    return "".join(fn(x + sh) for sh in (-W, 0, W))


# ------------------------------------------------------------------- parallax layers

def far_mountains():
    h = 512
    defs = vgrad("far", [(0, "#7d5a8f", 1), (100, "#b9758a", 1)], 150, 512)
    back = peaks(W, 330, 9, 170, 3) 
    back = [(x, y + sum(a * math.sin(2 * math.pi * k * x / W + p) for k, a, p in ((2, 14, 0.3), (5, 6, 1.2)))) for x, y in back]
    front = ridge(W, 380, [(3, 26, 0.5), (7, 10, 2.0), (13, 4, 0.1)])
    snow = ""
    inner = (fill_below(back, h, "url(#far)", ' opacity="0.75"') + fill_below(front, h, "#8a5a7c", ' opacity="0.9"') + snow
             + path(f"M0 440H{W}V512H0Z", "#a4667e", ' opacity="0.5"'))
    return inner, defs, h


def pagoda(x, base, s=1.0, col="#3a2546"):
    d = ""
    y = base
    wbase = 46 * s
    for tier in range(5):
        wt = wbase * (1 - tier * 0.14)
        hb = 22 * s
        d += f"M{f(x - wt * 0.55)} {f(y)}h{f(wt * 1.1)}v{f(-hb)}h{f(-wt * 1.1)}Z"
        y -= hb
        d += (f"M{f(x - wt - 10 * s)} {f(y + 2 * s)}Q{f(x - wt * 0.5)} {f(y - 2 * s)} {f(x)} {f(y - 12 * s)}"
              f"Q{f(x + wt * 0.5)} {f(y - 2 * s)} {f(x + wt + 10 * s)} {f(y + 2 * s)}Z")
        y -= 6 * s
    d += f"M{f(x - 2 * s)} {f(y)}h{f(4 * s)}v{f(-40 * s)}h{f(-4 * s)}Z"
    return path(d, col)


def torii(x, base, s=1.0, col="#2e1c38", accent="#9a3040"):
    d = (f"M{f(x - 40 * s)} {f(base)}h{f(8 * s)}v{f(-86 * s)}h{f(-8 * s)}Z"
         f"M{f(x + 32 * s)} {f(base)}h{f(8 * s)}v{f(-86 * s)}h{f(-8 * s)}Z"
         f"M{f(x - 50 * s)} {f(base - 66 * s)}h{f(100 * s)}v{f(7 * s)}h{f(-100 * s)}Z"
         f"M{f(x - 62 * s)} {f(base - 92 * s)}Q{f(x)} {f(base - 84 * s)} {f(x + 62 * s)} {f(base - 92 * s)}"
         f"L{f(x + 58 * s)} {f(base - 82 * s)}Q{f(x)} {f(base - 76 * s)} {f(x - 58 * s)} {f(base - 82 * s)}Z")
    return path(d, accent, ' opacity="0.55"') + path(d, col, ' opacity="0.75"')


def mid_hills():
    h = 512
    defs = vgrad("mid", [(0, "#4a2c55", 1), (100, "#5e3050", 1)], 250, 512)
    hill = ridge(W, 360, [(2, 30, 0.2), (4, 16, 1.4), (9, 6, 0.5)])
    hy = dict(hill)
    def at(x):
        i = int(round((x % W) / 16)) * 16
        return hy.get(i, 360)
    props = ""
    for x, kind, s in ((300, "pagoda", 1.1), (860, "torii", 0.9), (1320, "pagoda", 0.8), (1720, "torii", 1.0), (2010, "pagoda", 0.7)):
        base = at(x) + 12
        fn = (lambda xx, b=base, sc=s: pagoda(xx, b, sc)) if kind == "pagoda" else (lambda xx, b=base, sc=s: torii(xx, b, sc))
        props += wrapped(x, fn)
    # Round-topped trees along the ridge.
    rnd = random.Random(5)
    trees = ""
    for i in range(22):
        x = rnd.uniform(0, W)
        r = rnd.uniform(14, 30)
        y = at(x) + 6
        trees += wrapped(x, lambda xx, y=y, r=r: circle((xx, y - r * 0.6), r, "#3c2448") + circle((xx + r * 0.6, y - r * 0.2), r * 0.7, "#3c2448"))
    inner = props + trees + fill_below(hill, h, "url(#mid)")
    return inner, defs, h


def bamboo(x, base, height, lean, seed, col="#3b2549", leaf="#452b55"):
    rnd = random.Random(seed)
    top = (x + lean, base - height)
    mid = (x + lean * 0.3, base - height * 0.5)
    d = (f"M{f(x - 5)} {f(base)}Q{f(mid[0] - 5)} {f(mid[1])} {f(top[0] - 2)} {f(top[1])}"
         f"L{f(top[0] + 2)} {f(top[1])}Q{f(mid[0] + 5)} {f(mid[1])} {f(x + 5)} {f(base)}Z")
    out = path(d, col)
    nodes = ""
    for k in range(1, int(height / 48)):
        t = k * 48 / height
        px = x + lean * (0.3 * 2 * t * (1 - t) + t * t) 
        py = base - height * t
        nodes += f"M{f(px - 6)} {f(py)}h12v3h-12Z"
    out += path(nodes, "#4e3460")
    lv = ""
    for k in range(7):
        t = rnd.uniform(0.45, 1.0)
        px = x + lean * t * t
        py = base - height * t
        side = rnd.choice((-1, 1))
        L = rnd.uniform(28, 46)
        ang = math.radians(rnd.uniform(10, 40))
        ex, ey = px + side * L * math.cos(ang), py + L * math.sin(ang)
        cx, cy = px + side * L * 0.5, py - 6
        lv += f"M{f(px)} {f(py)}Q{f(cx)} {f(cy)} {f(ex)} {f(ey)}Q{f(cx)} {f(cy + 12)} {f(px)} {f(py)}Z"
    out += path(lv, leaf)
    return out


def pine(x, base, s, col="#36213f"):
    d = f"M{f(x - 5 * s)} {f(base)}L{f(x - 3 * s)} {f(base - 150 * s)}h{f(6 * s)}L{f(x + 5 * s)} {f(base)}Z"
    for k, (dy, w) in enumerate(((150, 70), (120, 90), (90, 60))):
        y = base - dy * s
        d += (f"M{f(x - w * s)} {f(y + 8 * s)}Q{f(x - w * s * 0.4)} {f(y - 24 * s)} {f(x)} {f(y - 20 * s)}"
              f"Q{f(x + w * s * 0.5)} {f(y - 26 * s)} {f(x + w * s)} {f(y + 6 * s)}Q{f(x)} {f(y - 2 * s)} {f(x - w * s)} {f(y + 8 * s)}Z")
    return path(d, col)


def near_bamboo():
    h = 512
    rnd = random.Random(11)
    inner = ""
    base = 512
    for i in range(26):
        x = rnd.uniform(70, W - 70)  # stalks stay clear of the seam: straight edges there would show
        height = rnd.uniform(300, 470)
        lean = rnd.uniform(-40, 40)
        inner += wrapped(x, lambda xx, ht=height, ln=lean, sd=i: bamboo(xx, base, ht, ln, sd))
    for x, s in ((520, 1.6), (1480, 1.9)):
        inner += wrapped(x, lambda xx, sc=s: pine(xx, base, sc))
    grass = ridge(W, 492, [(8, 6, 0.0), (21, 4, 1.0), (47, 2, 0.4)], step=8)
    inner += fill_below(grass, h, "#30203c")
    return inner, "", h


def ground():
    h = 256
    defs = vgrad("soil", [(0, "#2a1b2c", 1), (100, "#0f0a12", 1)], 20, 256)
    top = ridge(W, 24, [(16, 2, 0.0), (37, 1.5, 1.3)], step=8)
    inner = fill_below(top, h, "url(#soil)")
    rnd = random.Random(21)
    blades = ""
    lit = ""
    for i in range(340):
        x = rnd.uniform(8, W - 8)
        L = rnd.uniform(8, 22)
        bend = rnd.uniform(-8, 8)
        def blade(xx, L=L, bend=bend):
            return f"M{f(xx - 2.5)} 28Q{f(xx + bend * 0.4)} {f(28 - L * 0.6)} {f(xx + bend)} {f(28 - L)}Q{f(xx + bend * 0.2 + 1)} {f(28 - L * 0.5)} {f(xx + 2.5)} 28Z"
        blades += wrapped(x, blade)
        if i % 5 == 0:
            lit += wrapped(x, lambda xx, L=L, bend=bend: f"M{f(xx + bend)} {f(28 - L)}q1 4 2 8")
    inner += path(blades, "#2a1b2c") + f'<path d="{lit}" fill="none" stroke="#c0708a" stroke-width="1.2" opacity="0.6"/>'
    inner += path(f"M0 27H{W}V30H0Z", "#5a3448", ' opacity="0.8"')
    stones = ""
    for i in range(40):
        x, y, r = rnd.uniform(0, W), rnd.uniform(60, 240), rnd.uniform(3, 9)
        stones += wrapped(x, lambda xx, y=y, r=r: f'<ellipse cx="{f(xx)}" cy="{f(y)}" rx="{f(r * 1.6)}" ry="{f(r)}" fill="#3a2838" opacity="0.7"/>')
    return inner + stones, defs, h


def ground_deep():
    """The earth under the ground strip, for the Eight-Span Mirror's taller view: the
    strip's darkest soil carried on down, with a few buried stones, tiling like it."""
    h = 256
    inner = path(f"M0 0H{W}V{h}H0Z", "#0f0a12")
    rnd = random.Random(37)
    stones = ""
    for i in range(30):
        x, y, r = rnd.uniform(0, W), rnd.uniform(20, 236), rnd.uniform(3, 10)
        stones += wrapped(x, lambda xx, y=y, r=r: f'<ellipse cx="{f(xx)}" cy="{f(y)}" rx="{f(r * 1.6)}" ry="{f(r)}" fill="#2a1d2b" opacity="0.6"/>')
    return inner + stones, "", h


def stars_layer():
    w, h = 1024, 512
    rnd = random.Random(99)
    inner = ""
    for i in range(90):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.choice((0.9, 1.2, 1.6, 2.2))
        a = rnd.uniform(0.4, 1.0)
        for sh in (-w, 0, w):
            if -10 < x + sh < w + 10:
                inner += circle((x + sh, y), r, "#fff6e0", f' opacity="{f(a)}"')
                if r > 2:
                    inner += circle((x + sh, y), r * 3, "#fff6e0", ' opacity="0.12"')
    return inner, "", w, h


def dust_layer():
    w, h = 1024, 512
    rnd = random.Random(7)
    inner = ""
    for i in range(60):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1.2, 3.2)
        for sh in (-w, 0, w):
            if -10 < x + sh < w + 10:
                inner += circle((x + sh, y), r * 2.4, "#ffd9b0", ' opacity="0.10"') + circle((x + sh, y), r, "#ffe8cc", ' opacity="0.55"')
    return inner, "", w, h


# ------------------------------------------------------------------- sky

def day_cycle():
    """The sky's layout as the game reads it (assets/tuning/presentation.json)."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "assets", "tuning", "presentation.json")) as fh:
        d = json.load(fh).get("dayCycle", {})
    return d.get("skyDiameter", 440.0), (d.get("sunX", -90.0), d.get("sunY", 72.0))


def sky_disc():
    """The turning sky: its glow is centred on the sun riding the disc, so the warmth sets
    with the sun on the left and the far side of the disc is the night sky, with stars."""
    s = 1024
    diameter, sun_at = day_cycle()
    k = s / diameter
    sx, sy = 512 + sun_at[0] * k, 512 - sun_at[1] * k
    reach = math.hypot(sx - 512, sy - 512) + 512  # the farthest point of the disc from the sun
    stops = [(0, "#ffc070"), (5, "#ffae62"), (13, "#f39050"), (22, "#d8604e"), (33, "#8a3a68"),
             (46, "#3c2460"), (60, "#1f2052"), (100, "#151a44")]
    st = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    defs = (f'<radialGradient id="sky" gradientUnits="userSpaceOnUse" cx="{f(sx)}" cy="{f(sy)}" r="{f(reach)}">{st}'
            '</radialGradient>'
            '<radialGradient id="star"><stop offset="0%" stop-color="#fff6e0"/>'
            '<stop offset="35%" stop-color="#fff6e0" stop-opacity="0.6"/>'
            '<stop offset="100%" stop-color="#fff6e0" stop-opacity="0"/></radialGradient>')
    inner = circle((512, 512), 512, "url(#sky)")
    # Stars only where the sky is night-dark, fading in with the distance from the sun;
    # soft discs, never hard dots.
    rnd = random.Random(3)
    for i in range(140):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0.0, 1.0)) * 500
        x, y = 512 + math.cos(a) * r, 512 + math.sin(a) * r
        far = (math.hypot(x - sx, y - sy) / reach - 0.5) / 0.25
        size = rnd.choice((2.2, 2.8, 3.6))
        alpha = min(1.0, far) * rnd.uniform(0.45, 0.9)
        if alpha > 0.05:
            inner += circle((x, y), size, "url(#star)", f' opacity="{f(alpha)}"')
    return inner, defs, s


def sun():
    inner = ""
    for r, a in ((124, 0.06), (104, 0.08), (86, 0.12), (70, 0.18)):
        inner += circle((128, 128), r, "#ffb060", f' opacity="{a}"')
    defs = ('<radialGradient id="sun" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="58">'
            '<stop offset="0%" stop-color="#fff6d8"/><stop offset="70%" stop-color="#ffd27a"/>'
            '<stop offset="100%" stop-color="#ff9a4a"/></radialGradient>')
    return inner + circle((128, 128), 56, "url(#sun)"), defs


def moon():
    inner = ""
    for r, a in ((110, 0.05), (88, 0.08), (70, 0.12)):
        inner += circle((128, 128), r, "#cfe0ff", f' opacity="{a}"')
    inner += path(disc((128, 128), 52), "#eef2ff")
    inner += circle((110, 114), 9, "#d3d9ec") + circle((146, 150), 6, "#d3d9ec") + circle((150, 108), 4, "#d3d9ec")
    return inner, ""


def cloud(seed):
    w, h = 512, 256
    rnd = random.Random(seed)
    defs = vgrad(f"cl{seed}", [(0, "#9a6a9a", 1), (60, "#e08a7a", 1), (100, "#ffc08a", 1)], 40, 210)
    lobes = []
    n = rnd.randint(5, 8)
    for i in range(n):
        t = (i + 0.5) / n
        x = 60 + t * 392
        r = rnd.uniform(34, 62) * math.sin(math.pi * t) ** 0.5 + 16
        lobes.append((x + rnd.uniform(-12, 12), 170 - r * 0.7, r))
    d = "".join(disc((x, y), r) for x, y, r in lobes) + f"M40 176Q256 {rnd.randint(150, 165)} 472 176Q256 214 40 176Z"
    shadow = "".join(disc((x, y + 16), r * 0.85) for x, y, r in lobes)
    return path(shadow, "#5a3a62", ' opacity="0.35"') + path(d, f"url(#cl{seed})"), defs, w, h


# ------------------------------------------------------------------- effects and in-world interface

def ring():
    return '<circle cx="128" cy="128" r="118" fill="none" stroke="#ffffff" stroke-width="9"/>'


def ring_box():
    d = ""
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx, cy = 128 + sx * 108, 128 + sy * 108
        d += f"M{cx} {cy}h{-sx * 44}v{-sy * 10}h{sx * 34}v{-sy * 34}h{sx * 10}Z"
    cross = "M124 104h8v48h-8ZM104 124h48v8h-48Z"
    return path(d, "#ffffff") + path(cross, "#ffffff", ' opacity="0.6"') + circle((128, 128), 4, "#ffffff")


def blood(seed):
    rnd = random.Random(seed)
    pts = []
    n = 14
    for i in range(n):
        a = i / n * 2 * math.pi
        r = rnd.uniform(22, 34) if i % 2 else rnd.uniform(34, 50)
        pts.append((64 + math.cos(a) * r * 0.9, 64 + math.sin(a) * r * 0.75))
    d = smooth_closed(pts)
    drops = ""
    for i in range(7):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(46, 60)
        drops += disc((64 + math.cos(a) * r, 64 + math.sin(a) * r * 0.85), rnd.uniform(2.5, 5.5))
    hi = disc((54, 52), 6)
    return path(d + drops, "#a8101c") + path(smooth_closed([(64 + (x - 64) * 0.6, 64 + (y - 64) * 0.6) for x, y in pts]), "#d0202a") + path(hi, "#ff7070", ' opacity="0.5"')


def ripple(strong=False):
    out = ""
    for r, w, a in ((118, 3, 0.5), (108, 7, 0.8), (96, 14, 0.18), (80, 20, 0.08)):
        out += f'<circle cx="128" cy="128" r="{r}" fill="none" stroke="#ffffff" stroke-width="{w}" opacity="{a}"/>'
    return out


def dust_mote():
    # A soft puff that fades to nothing at its edge: no core to read as a speck.
    defs = ('<radialGradient id="mote"><stop offset="0%" stop-color="#fff2e0" stop-opacity="0.7"/>'
            '<stop offset="45%" stop-color="#ffe6c8" stop-opacity="0.3"/>'
            '<stop offset="100%" stop-color="#ffe6c8" stop-opacity="0"/></radialGradient>')
    return circle((16, 16), 16, "url(#mote)"), defs


def sprint_streak():
    defs = ('<linearGradient id="st" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="512" y2="0">'
            '<stop offset="0%" stop-color="#ffffff" stop-opacity="0"/><stop offset="80%" stop-color="#ffffff" stop-opacity="0.8"/>'
            '<stop offset="100%" stop-color="#ffffff" stop-opacity="1"/></linearGradient>')
    return path("M0 16L500 10Q512 16 500 22Z", "url(#st)"), defs


def time_orb(k):
    g = 1.0 + 0.12 * k
    out = ""
    for r, a in ((60, 0.08), (50, 0.12), (42, 0.18)):
        out += circle((64, 64), r * g, "#7fe8ff", f' opacity="{a}"')
    defs = ('<radialGradient id="orb" gradientUnits="userSpaceOnUse" cx="56" cy="54" r="40">'
            '<stop offset="0%" stop-color="#ffffff"/><stop offset="55%" stop-color="#8ff0ff"/>'
            '<stop offset="100%" stop-color="#1c9bc8"/></radialGradient>')
    out += circle((64, 64), 34, "url(#orb)")
    out += '<circle cx="64" cy="64" r="24" fill="none" stroke="#10314a" stroke-width="4"/>'
    ticks = ""
    for i in range(12):
        a = i / 12 * 2 * math.pi
        L = 5 if i % 3 == 0 else 3
        ticks += f"M{f(64 + math.cos(a) * 20)} {f(64 + math.sin(a) * 20)}L{f(64 + math.cos(a) * (20 - L))} {f(64 + math.sin(a) * (20 - L))}"
    out += f'<path d="{ticks}" stroke="#10314a" stroke-width="2"/>'
    out += path(limb((64, 64), (64, 48), 2.6, 2) + limb((64, 64), (76, 68), 2.6, 2), "#10314a")
    out += circle((52, 48), 6, "#ffffff", ' opacity="0.7"')
    return out, defs


def death_warning():
    w, h = 1024, 576
    defs = ('<radialGradient id="dw" gradientUnits="userSpaceOnUse" cx="512" cy="288" r="620">'
            '<stop offset="45%" stop-color="#c00010" stop-opacity="0"/><stop offset="75%" stop-color="#c00010" stop-opacity="0.45"/>'
            '<stop offset="100%" stop-color="#7a0008" stop-opacity="0.95"/></radialGradient>')
    frame = f"M0 0H{w}V{h}H0ZM24 24V{h - 24}H{w - 24}V24Z"
    inner = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#dw)"/>'
             + f'<path d="{frame}" fill="#ff1a24" fill-rule="evenodd" opacity="0.55"/>'
             + f'<path d="M0 0H{w}V{h}H0ZM10 10V{h - 10}H{w - 10}V10Z" fill="#ff5050" fill-rule="evenodd" opacity="0.7"/>')
    return inner, defs, w, h


def warning_icon(direction, colour, dark):
    """A hazard badge with a bold arrow (up: jump, down: slide) and an exclamation mark, or
    (strike) a blade with a slash: the answer is to strike it first."""
    badge = (circle((128, 128), 118, dark, ' opacity="0.55"') + circle((128, 128), 108, colour) +
             '<circle cx="128" cy="128" r="96" fill="none" stroke="#1a1010" stroke-width="8"/>')
    if direction == "strike":
        blade = "M62 182L168 62L196 52L186 80L76 196Z"
        guard = "M54 160L70 144L112 186L96 202Z"
        grip = "M40 214L64 190L74 200L50 224Z"
        slash = "M60 84C112 96 160 132 200 190C150 146 108 116 56 100Z"
        return badge + path(slash, "#fff4dc") + path(blade, "#1a1010") + path(guard, "#1a1010") + path(grip, "#1a1010")
    if direction == "up":
        arrow = "M100 214V128H60L128 40L196 128H156V214Z"
        bang = ""
    else:
        arrow = "M100 42V128H60L128 216L196 128H156V42Z"
    mark = "M118 70h20l-4 62h-12ZM128 146a11 11 0 1 0 0.01 0Z" if direction == "up" else "M118 60h20l-4 62h-12ZM128 136a11 11 0 1 0 0.01 0Z"
    return badge + path(arrow, "#1a1010") + path(mark, colour)


def shard_free():
    return ""


# ------------------------------------------------------------------- lists

def sprites():
    out = []
    BL = (0.0, 0.0)
    for name, fn in (("bg_far_mountains", far_mountains), ("bg_mid_hills", mid_hills), ("bg_near_bamboo", near_bamboo)):
        inner, defs, h = fn()
        out.append((f"scenery/{name}.svg", W, h, inner, defs, BL, True))
    inner, defs, h = ground()
    out.append(("scenery/Background_PlayerGround.svg", W, h, inner, defs, (0.0, 1.0 - 28 / 256), True))
    inner, defs, h = ground_deep()
    out.append(("scenery/ground_deep.svg", W, h, inner, defs, (0.0, 1.0), True))
    inner, defs, w, h = stars_layer()
    out.append(("scenery/stars.svg", w, h, inner, defs, BL, True))
    inner, defs, w, h = dust_layer()
    out.append(("scenery/dust_layer.svg", w, h, inner, defs, BL, True))
    inner, defs, s = sky_disc()
    out.append(("scenery/sky_disc.svg", s, s, inner, defs, (0.5, 0.5), False))
    inner, defs = sun()
    out.append(("scenery/sun.svg", 256, 256, inner, defs, (0.5, 0.5), False))
    inner, defs = moon()
    out.append(("scenery/moon.svg", 256, 256, inner, defs, (0.5, 0.5), False))
    for i in range(4):
        inner, defs, w, h = cloud(i + 1)
        out.append((f"scenery/cloud_{i:02d}.svg", w, h, inner, defs, (0.5, 0.5), False))
    C = (0.5, 0.5)
    out.append(("ui/ring.svg", 256, 256, ring(), "", C, False))
    out.append(("ui/ring_box.svg", 256, 256, ring_box(), "", C, False))
    inner, defs, w, h = death_warning()
    out.append(("ui/death_warning.svg", w, h, inner, defs, C, False))
    out.append(("ui/warning_jump.svg", 256, 256, warning_icon("up", "#ffd21f", "#000000"), "", (0.5, 0.0), False))
    out.append(("ui/warning_slide.svg", 256, 256, warning_icon("down", "#ff7a1a", "#000000"), "", (0.5, 0.0), False))
    out.append(("ui/warning_strike.svg", 256, 256, warning_icon("strike", "#e0262f", "#000000"), "", (0.5, 0.0), False))
    for i in range(3):
        out.append((f"effects/blood_{i:02d}.svg", 128, 128, blood(i + 4), "", C, False))
    for i in range(3):
        out.append((f"effects/smoke_{i:02d}.svg", 256, 256, puff(128, 136, 58 + 14 * i, 30 + i, alpha=0.9 - 0.2 * i), "", C, False))
    out.append(("effects/ripple.svg", 256, 256, ripple(), "", C, False))
    inner, defs = dust_mote()
    out.append(("effects/dust_mote.svg", 32, 32, inner, defs, C, False))
    inner, defs = sprint_streak()
    out.append(("effects/sprint_streak.svg", 512, 32, inner, defs, (1.0, 0.5), False))
    for i in range(3):
        inner, defs = time_orb(i)
        out.append((f"effects/time_orb_{i:02d}.svg", 128, 128, inner, defs, C, False))
    for i, (a0, a1) in enumerate(((-80, -20), (-80, 40), (-60, 70))):
        out.append((f"effects/slash_{i:02d}.svg", 256, 256, crescent(100, 128, 100, a0, a1, 26 - 4 * i, alpha=0.95 - 0.25 * i), "", C, False))
    return out


def clips():
    return [
        ("effects/time_orb", [f"effects/time_orb_{i:02d}.svg" for i in (0, 1, 2, 1)], 8, True),
        ("effects/slash", [f"effects/slash_{i:02d}.svg" for i in range(3)], 24, False),
        ("effects/smoke", [f"effects/smoke_{i:02d}.svg" for i in range(3)], 10, False),
    ]
