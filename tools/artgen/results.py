"""The results screen: a dusk backdrop (the road at the day's end, a low red sun behind
the far ridges, the grass line the runs are fought on) and the paper scroll the run is
written on, hung between two lacquered rollers."""
import math
import random
from figure import f
from uikit import INK, LACQ, RED, RED_LO, GOLD, GOLD_HI, GOLD_LO, PAPER, PAPER_LO, lgrad, rgrad, circ, p, sp, rrect, \
    rrect_line

W, H = 1920, 1080


def ridge(y0, amp, seed, step=60):
    rnd = random.Random(seed)
    pts = [(-20, H)]
    x, y = -20, y0
    while x < W + 60:
        pts.append((x, y))
        x += step * (0.6 + rnd.random() * 0.8)
        y = y0 - amp * rnd.random() - amp * 0.5 * math.sin(x / 310.0 + seed)
    pts.append((W + 20, H))
    return "M" + " L".join(f"{f(a)} {f(b)}" for a, b in pts) + "Z"


def backdrop():
    defs = lgrad("sky", 0, 0, 0, H, [(0, "#120c22"), (45, "#3b1d3f"), (72, "#8a2d2f"), (86, "#d9673a"),
                                     (100, "#f2a04a")])
    defs += rgrad("sun", 1450, 700, 420, [(0, "#fff0c0", 0.95), (18, "#ffb05a", 0.8), (45, "#e0502f", 0.25),
                                          (100, "#e0502f", 0)])
    defs += rgrad("vig", W / 2, H / 2, 1150, [(55, "#000000", 0), (100, "#000000", 0.7)])
    d = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>'
    d += circ(1450, 700, 420, "url(#sun)")
    d += circ(1450, 720, 120, "#ffd9a0", ' opacity="0.95"')
    # a few thin clouds crossing the sun
    for y, x0, w, a in ((650, 1150, 520, 0.55), (700, 1260, 380, 0.45), (585, 980, 300, 0.3)):
        d += rrect(x0, y, w, 12, 6, "#2a1430", f' opacity="{a}"')
    # far, middle and near ridges, darker as they come closer
    d += p(ridge(760, 90, 3), "#5a2238", ' opacity="0.85"')
    d += p(ridge(830, 70, 7, 45), "#361530")
    d += p(ridge(905, 40, 11, 35), "#1d0f20")
    # the ground line and its grass
    d += f'<rect x="0" y="930" width="{W}" height="{H - 930}" fill="{INK}"/>'
    rnd = random.Random(5)
    blades = ""
    for i in range(260):
        x = i * W / 260 + rnd.random() * 6
        h = 14 + rnd.random() * 26
        lean = (rnd.random() - 0.5) * 14
        blades += f"M{f(x)} 934L{f(x + lean)} {f(934 - h)}"
    d += sp(blades, "#0b0810", 4)
    # a distant pagoda on the middle ridge
    px, py = 470, 800
    for i, (w, h) in enumerate(((120, 16), (96, 14), (74, 12))):
        y = py - 34 * i
        d += p(f"M{px - w / 2} {y}L{px + w / 2} {y}L{px + w / 2 - 14} {y - h}L{px - w / 2 + 14} {y - h}Z", "#220f22")
        d += f'<rect x="{px - w / 4}" y="{y}" width="{w / 2}" height="22" fill="#220f22"/>'
    d += sp(f"M{px} {py - 100}L{px} {py - 140}", "#220f22", 5)
    d += f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#vig)"/>'
    return d, defs


SW, SH = 1080, 820


def scroll():
    defs = lgrad("roller", 0, 0, 0, 44, [(0, "#4a3560"), (45, LACQ), (100, "#07050b")])
    defs += lgrad("paper", 0, 0, 0, SH, [(0, "#f6ead2"), (50, PAPER), (100, PAPER_LO)])
    defs += lgrad("cap", 0, 0, 0, 56, [(0, GOLD_HI), (50, GOLD), (100, GOLD_LO)])
    d = rrect(56, 26, SW - 112, SH - 44, 6, INK, ' opacity="0.35"')
    d += f'<rect x="52" y="20" width="{SW - 104}" height="{SH - 40}" fill="url(#paper)"/>'
    # fibres in the paper
    rnd = random.Random(9)
    fib = ""
    for _ in range(70):
        x, y = 70 + rnd.random() * (SW - 140), 40 + rnd.random() * (SH - 90)
        fib += f"M{f(x)} {f(y)}l{f(20 + rnd.random() * 60)} {f((rnd.random() - 0.5) * 6)}"
    d += sp(fib, PAPER_LO, 1.5, ' opacity="0.6"')
    # an inner rule, a brush band behind the score, and the seal
    d += rrect_line(84, 52, SW - 168, SH - 108, 4, INK, 2.5, ' opacity="0.45"')
    # the brush band behind the score and the coins
    d += p(f"M96 {SH - 290}C300 {SH - 306} 760 {SH - 280} {SW - 96} {SH - 296}L{SW - 100} {SH - 84}"
           f"C760 {SH - 76} 300 {SH - 94} 100 {SH - 80}Z", RED, ' opacity="0.12"')
    # the two rollers with their gold caps
    for y in (0, SH - 44):
        d += rrect(20, y, SW - 40, 44, 22, "url(#roller)")
        d += rrect_line(20, y, SW - 40, 44, 22, INK, 3)
        for x in (0, SW - 44):
            d += rrect(x, y - 6, 44, 56, 14, "url(#cap)")
            d += rrect_line(x, y - 6, 44, 56, 14, INK, 3)
    return d, defs


def sprites():
    c = (0.5, 0.5)
    out = []
    d, defs = backdrop()
    out.append(("ui/results/backdrop.svg", W, H, d, defs, c, False))
    d, defs = scroll()
    out.append(("ui/results/scroll.svg", SW, SH, d, defs, c, False))
    return out
