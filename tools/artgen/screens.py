"""The screens around the runs: the home and menu backdrops, the home title, the menu
pages' card, band and dots, the focus frame, the sound page's glyphs and the five
wipes' sheets. Same palette and silhouettes as the game screen's scenery."""
import math
import random

from figure import f
from scenery import ridge, peaks, fill_below, vgrad, pagoda, torii, bamboo
from uikit import (INK, INK2, LACQ, RED, RED_LO, GOLD, GOLD_HI, GOLD_LO, PAPER, PAPER_LO,
                   p, circ, ring, rrect, rrect_line, poly_d, sp, lgrad, rgrad, paper_panel)

SW, SH = 1920, 1080


def sky(gid, stops, cx, cy, r):
    st = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{st}</radialGradient>'


def stars(seed, n, x0, x1, y0, y1, alpha):
    rnd = random.Random(seed)
    out = ""
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.choice((1.6, 2.2, 3.0))
        out += circ(x, y, r * 2.2, "#fff6e0", f' opacity="{f(alpha * 0.15)}"') + circ(x, y, r, "#fff6e0", f' opacity="{f(alpha * rnd.uniform(0.5, 1))}"')
    return out


def soft_disc(cx, cy, r, colour, rings=7, alpha=0.08):
    return "".join(circ(cx, cy, r * (1 + i * 0.22), colour, f' opacity="{f(alpha)}"') for i in range(rings))


def home_bg():
    """Dusk over the hills: the sun low behind the great peak, the shrine on the near
    ridge, bamboo framing both sides, dark ground where the buttons sit."""
    defs = sky("hsky", [(0, "#ffc070"), (8, "#ffae62"), (20, "#f08a50"), (34, "#d25c52"), (50, "#8a3a68"),
                        (68, "#3c2460"), (100, "#1b1c4a")], 560, 640, 1700)
    defs += vgrad("hfar", [(0, "#7d5a8f", 1), (100, "#b9758a", 1)], 330, 760)
    defs += vgrad("hmid", [(0, "#4a2c55", 1), (100, "#2f1c3a", 1)], 620, 1080)
    defs += vgrad("hground", [(0, "#24172a", 1), (100, "#0f0a12", 1)], 860, 1080)
    inner = p(f"M0 0H{SW}V{SH}H0Z", "url(#hsky)")
    inner += stars(7, 70, 1150, SW, 20, 420, 0.9)
    inner += soft_disc(560, 600, 120, "#ffd890", 12, 0.04) + circ(560, 600, 118, "#ffe2a8", ' opacity="0.92"')
    # The great peak and its neighbours.
    peak = peaks(SW, 720, 1, 0, 1)
    big = [(x, min(y, 740 - 430 * max(0.0, 1 - abs(x - 700) / 420) ** 1.5)) for x, y in peak]
    inner += fill_below(big, SH, "#9a6d9a", ' opacity="0.55"')
    far = peaks(SW, 760, 7, 200, 9)
    inner += fill_below(far, SH, "url(#hfar)", ' opacity="0.8"')
    inner += fill_below(ridge(SW, 790, [(2, 20, 0.4), (5, 9, 1.1)]), SH, "#8a5a7c", ' opacity="0.85"')
    # The near ridge with the shrine.
    hill = ridge(SW, 820, [(1, 36, 2.2), (3, 18, 0.7), (7, 6, 0.2)], step=8)
    hy = dict(hill)
    at = lambda x: hy.get(int(round(x / 8)) * 8, 820)
    props = pagoda(1460, at(1460) + 12, 1.9) + torii(1230, at(1230) + 10, 1.5) + torii(380, at(380) + 10, 1.1)
    rnd = random.Random(4)
    trees = ""
    for _ in range(26):
        x = rnd.uniform(0, SW)
        r = rnd.uniform(16, 34)
        y = at(x) + 8
        trees += circ(x, y - r * 0.6, r, "#3c2448") + circ(x + r * 0.6, y - r * 0.2, r * 0.7, "#3c2448")
    inner += props + trees + fill_below(hill, SH, "url(#hmid)")
    # Bamboo and pines framing the edges, leaving the middle open.
    rnd = random.Random(12)
    for i in range(18):
        x = rnd.uniform(0, 260) if i % 2 == 0 else rnd.uniform(SW - 260, SW)
        inner += bamboo(x, 930, rnd.uniform(520, 820), rnd.uniform(-50, 50), 100 + i, col="#2e1b3a", leaf="#3a2348")
    grass = ridge(SW, 905, [(6, 8, 0.0), (17, 5, 1.0), (41, 2, 0.4)], step=8)
    inner += fill_below(grass, SH, "url(#hground)")
    # Drifting embers over the ground: the fire the menus are heard by.
    rnd = random.Random(21)
    for _ in range(40):
        x, y = rnd.uniform(0, SW), rnd.uniform(520, 1040)
        r = rnd.uniform(2, 5)
        inner += circ(x, y, r * 2.5, "#ff9a4a", ' opacity="0.12"') + circ(x, y, r, "#ffc070", f' opacity="{f(rnd.uniform(0.4, 0.85))}"')
    return inner, defs


def menu_bg():
    """Night after the sunset: the same hills, darker, under the moon; calm behind the cards."""
    defs = sky("msky", [(0, "#5a3a78"), (30, "#3a2660"), (60, "#231c4e"), (100, "#121437")], 1500, 200, 1700)
    defs += vgrad("mhill", [(0, "#2c1a38", 1), (100, "#140c1a", 1)], 760, 1080)
    inner = p(f"M0 0H{SW}V{SH}H0Z", "url(#msky)")
    inner += stars(3, 150, 0, SW, 10, 700, 0.8)
    inner += soft_disc(1560, 190, 70, "#fff0d0", 12, 0.022) + circ(1560, 190, 66, "#f6e8cc") + circ(1588, 176, 58, "#3a2660", ' opacity="0.0"')
    inner += fill_below(peaks(SW, 860, 8, 220, 5), SH, "#3d2a58", ' opacity="0.9"')
    inner += fill_below(ridge(SW, 930, [(2, 24, 0.8), (6, 10, 0.1)]), SH, "url(#mhill)")
    inner += pagoda(260, 936, 1.3, "#1d1226") + torii(1700, 930, 1.1, "#1d1226", "#5a2030")
    return inner, defs


def home_title():
    """A brushed ink band behind the title, a red ensō at its left and a sword's glint."""
    w, h = 1100, 360
    rnd = random.Random(2)
    # The band: layered strokes with ragged ends, like a wide brush dragged once.
    band = ""
    for i in range(12):
        y = 110 + i * 11 + rnd.uniform(-2, 2)
        x0, x1 = 90 + rnd.uniform(-50, 40), w - 70 + rnd.uniform(-60, 40)
        band += sp(f"M{f(x0)} {f(y)}Q{f(w / 2)} {f(y - 8 + rnd.uniform(-4, 4))} {f(x1)} {f(y + rnd.uniform(-3, 3))}", LACQ, 26, ' opacity="0.5"')
    enso = ""
    for i in range(5):
        r = 132 - i * 3
        enso += f'<path d="M{f(190 + r * math.cos(-1.3))} {f(180 + r * math.sin(-1.3))}A{f(r)} {f(r)} 0 1 1 {f(190 + r * math.cos(-1.9))} {f(180 + r * math.sin(-1.9))}" fill="none" stroke="{RED}" stroke-width="{f(14 - i * 2)}" stroke-linecap="round" opacity="{f(0.35 + i * 0.12)}"/>'
    glint = (sp(f"M320 {h - 110}L{w - 80} {h - 124}", GOLD, 4, ' opacity="0.85"') + sp(f"M{w - 80} {h - 124}L{w - 40} {h - 126}", GOLD_HI, 3))
    return band + enso + glint, ""


def page_card(w=1480, h=820):
    """The menu pages' card: parchment in an ink border, as the paper panel, at its own shape."""
    return paper_panel(w, h, r=34, border=14), ""


def title_band(w=760, h=130):
    inner = (rrect(0, 8, w, h - 8, 30, INK, ' opacity="0.3"') + rrect(0, 0, w, h - 8, 30, LACQ, ' opacity="0.9"') +
             rrect_line(7, 7, w - 14, h - 22, 24, GOLD, 3) +
             p(poly_d([(24, 61), (36, 49), (48, 61), (36, 73)]), GOLD) +
             p(poly_d([(w - 24, 61), (w - 36, 49), (w - 48, 61), (w - 36, 73)]), GOLD))
    return inner, ""


def focus_frame(w=512, h=160):
    inner = (rrect_line(6, 6, w - 12, h - 12, 40, GOLD_HI, 10, ' opacity="0.35"') +
             rrect_line(10, 10, w - 20, h - 20, 36, GOLD, 5))
    return inner, ""


def page_dot():
    return circ(32, 32, 28, INK, ' opacity="0.5"') + circ(32, 32, 20, GOLD) + circ(28, 27, 7, GOLD_HI, ' opacity="0.8"'), ""


def stats_well(w=1320, h=520):
    return rrect(0, 0, w, h, 20, PAPER_LO, ' opacity="0.55"') + rrect_line(3, 3, w - 6, h - 6, 18, INK, 3, ' opacity="0.35"'), ""


def glyph_badge(glyph):
    return circ(64, 64, 60, INK) + circ(64, 64, 54, GOLD) + circ(64, 64, 49, LACQ) + glyph, ""


def icon_music():
    g = (p("M52 34L92 26V80", "none", f' stroke="{PAPER}" stroke-width="7" stroke-linejoin="round"') +
         circ(44, 86, 12, PAPER) + circ(84, 80, 12, PAPER) + sp("M52 34V86", PAPER, 7))
    return glyph_badge(g)


def icon_voice():
    # A mouth's shout: a head's profile and three rising strokes.
    g = (p("M40 92C34 80 34 52 50 40C62 32 78 36 80 50L86 62L80 64C80 76 74 82 64 82L62 94Z", PAPER) +
         sp("M92 46Q100 56 92 66", GOLD_HI, 5) + sp("M100 38Q114 56 100 74", GOLD_HI, 5))
    return glyph_badge(g)


def icon_sfx():
    # The strike: a slash with sparks.
    g = (sp("M34 94L94 34", PAPER, 9) + sp("M70 30L76 44", GOLD_HI, 5) + sp("M98 58L84 52", GOLD_HI, 5) +
         sp("M88 30L82 40", GOLD_HI, 4) + circ(64, 64, 6, RED))
    return glyph_badge(g)


# ---------------------------------------------------------------- wipes

def ragged(length, depth, seed, step=10):
    """Offsets of a brushed edge along its length: a slow swell of the stroke with fine
    bristle marks on it, between a fifth of `depth` and `depth`."""
    rnd = random.Random(seed)
    waves = [(rnd.uniform(1.5, 3.5), rnd.uniform(0, 6.3), 0.35), (rnd.uniform(6, 11), rnd.uniform(0, 6.3), 0.18)]
    pts = []
    for i in range(0, length + step, step):
        u = min(i, length) / length
        v = 0.55 + sum(a * math.sin(2 * math.pi * k * u + ph) for k, ph, a in waves)
        v += rnd.uniform(-0.06, 0.06)
        if rnd.random() < 0.08:
            v += rnd.uniform(0.1, 0.25)  # a bristle reaching out
        pts.append((min(i, length), depth * min(1.0, max(0.2, v))))
    return pts


def wipe_sheet(horizontal):
    """A sheet of ink 1.25 screens long: its body covers the screen exactly, its brushed
    ends (the outer tenth at each end) cross the screen as it slides, edged by a red
    brush line and a gold hairline."""
    if horizontal:
        w, h = 2400, 1080
        edge = 240
    else:
        w, h = 1920, 1350
        edge = 135
    across = w if horizontal else h  # the sliding direction's size
    length = h if horizontal else w
    defs = lgrad("wbody", 0, 0, 0, h, [(0, "#231a30"), (50, LACQ), (100, "#120d18")])

    def place(t, off):
        return (off, t) if horizontal else (t, off)

    inner = ""
    for side in (0, 1):
        def at(off):
            return off if side == 0 else across - off
        outer = ragged(length, edge * 0.95, 3 + side * 5)
        band = ragged(length, 26, 17 + side * 3, step=20)
        # The body runs from the screen's edge out to the ragged line.
        body = [place(t, at(edge)) for t, _ in outer] + [place(t, at(edge - d)) for t, d in reversed(outer)]
        inner += p(poly_d(body), "url(#wbody)")
        # The red line just inside the ragged edge, thick and thin like a brush.
        od = dict(outer)
        red_out = [place(t, at(edge - od.get(t, edge * 0.5) * 0.82)) for t, _ in band]
        red_in = [place(t, at(edge - od.get(t, edge * 0.5) * 0.82 + 8 + d * 0.6)) for t, d in reversed(band)]
        inner += p(poly_d(red_out + red_in), RED, ' opacity="0.9"')
    if horizontal:
        inner = p(f"M{edge - 1} 0H{w - edge + 1}V{h}H{edge - 1}Z", "url(#wbody)") + inner
        inner += sp(f"M{edge + 40} 0V{h}", GOLD, 3, ' opacity="0.5"') + sp(f"M{w - edge - 40} 0V{h}", GOLD, 3, ' opacity="0.5"')
    else:
        inner = p(f"M0 {edge - 1}H{w}V{h - edge + 1}H0Z", "url(#wbody)") + inner
        inner += sp(f"M0 {edge + 30}H{w}", GOLD, 3, ' opacity="0.5"') + sp(f"M0 {h - edge - 30}H{w}", GOLD, 3, ' opacity="0.5"')
    # Faint rings round a red sun, so the sheet reads as cloth, not a blank.
    cx0, cy0 = w / 2, h / 2
    for k in range(6):
        inner += ring(cx0, cy0, 120 + k * 95, GOLD, 2, ' opacity="0.07"')
    inner += circ(cx0, cy0, 70, RED, ' opacity="0.35"') + ring(cx0, cy0, 70, GOLD, 3, ' opacity="0.4"')
    return inner, defs, w, h


def wipe_circle():
    """An ink disc: solid to 92 % of its radius (what covers the screen's corners), then
    a brushed rim, a red ring and a gold hairline."""
    s = 1024
    c = s / 2
    defs = rgrad("wdisc", c, c, c, [(0, "#2a2038"), (70, LACQ), (100, "#120d18")])
    inner = circ(c, c, c * 0.93, "url(#wdisc)")
    rnd = random.Random(5)
    rim = []
    n = 90
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        r = c * (0.93 + 0.065 * rnd.uniform(0.3, 1.0))
        rim.append((c + r * math.cos(a), c + r * math.sin(a)))
    inner += p(poly_d(rim), LACQ)
    inner += ring(c, c, c * 0.9, RED, 10, ' opacity="0.8"') + ring(c, c, c * 0.86, GOLD, 2.5, ' opacity="0.55"')
    inner += circ(c, c, 60, RED, ' opacity="0.35"') + ring(c, c, 60, GOLD, 3, ' opacity="0.4"')
    return inner, defs, s


def sprites():
    C = (0.5, 0.5)
    out = []
    for name, fn, w, h in (("home_bg", home_bg, SW, SH), ("menu_bg", menu_bg, SW, SH),
                           ("home_title", home_title, 1100, 360)):
        inner, defs = fn()
        out.append((f"ui/screens/{name}.svg", w, h, inner, defs, C, False))
    for name, fn, w, h in (("page_card", page_card, 1480, 820), ("title_band", title_band, 760, 130),
                           ("focus_frame", focus_frame, 512, 160), ("page_dot", page_dot, 64, 64),
                           ("stats_well", stats_well, 1320, 520), ("icon_music", icon_music, 128, 128),
                           ("icon_voice", icon_voice, 128, 128), ("icon_sfx", icon_sfx, 128, 128)):
        inner, defs = fn()
        out.append((f"ui/screens/{name}.svg", w, h, inner, defs, C, False))
    inner, defs, w, h = wipe_sheet(True)
    out.append(("ui/screens/wipe_horizontal.svg", w, h, inner, defs, C, False))
    inner, defs, w, h = wipe_sheet(False)
    out.append(("ui/screens/wipe_vertical.svg", w, h, inner, defs, C, False))
    inner, defs, s = wipe_circle()
    out.append(("ui/screens/wipe_circle.svg", s, s, inner, defs, C, False))
    return out
