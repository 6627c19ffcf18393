"""The cast: the ninja, the seven enemy kinds and the ghost, as decorations on the shared skeleton."""
import math
from figure import (Pose, Build, Skeleton, Style, figure_svg, katana, path, circle, limb, ribbon,
                    smooth_closed, smooth_open, add, up, down, f)

NINJA = Style(accent="#e0262f", accent_hi="#ff6a4f")


def eye_slit(sk, colour, w=11, h=3.6):
    p = sk.p
    c = sk.at(sk.headc)
    a = p.lean + p.head
    return (f'<g transform="rotate({f(a)} {f(c[0])} {f(c[1])})">'
            f'<path d="M{f(c[0] + 2)} {f(c[1] - 3)}h{f(w)}q2 {f(h / 2)} 0 {f(h)}h{f(-w)}z" fill="{colour}"/></g>')


def scarf_tails(sk, style, length=62, w0=9, w1=3, rise=0.0, tails=2):
    """Scarf tails streaming backwards from the neck; flutter is the wave phase, wind their lift."""
    p = sk.p
    root = sk.at(add(sk.shoulder, up(p.lean), 2))
    items = []
    for k in range(tails):
        pts = []
        n = 9
        for i in range(n):
            t = i / (n - 1)
            x = root[0] - t * length * (1 - 0.12 * k) * p.wind - 3
            droop = (1 - p.wind) * 40 * t * t
            y = root[1] + 2 + k * 5 + droop - rise * t * 20 + math.sin(t * 5.5 - p.flutter * 2 * math.pi + k) * 5 * t
            pts.append((x, y))
        col = style.accent if k == 0 else style.accent_hi
        items.append(("back", path(ribbon(pts, w0 - k * 2, w1), col)))
    return items


def ninja_deco(sk, style):
    out = scarf_tails(sk, style)
    p = sk.p
    # The wrap of the scarf about the neck.
    a, b = sk.at(add(sk.shoulder, up(p.lean), -1)), sk.at(sk.neck)
    out.append(("head", path(limb(a, b, 8, 7), style.accent)))
    out.append(("head", eye_slit(sk, style.eye)))
    if p.weapon is not None:
        hand = sk.at(sk.handN if p.grip == "N" else sk.handF)
        out.append(("weapon", katana(hand, p.weapon)))
    else:
        # Sheathed on the back.
        s0 = sk.at(add(add(sk.hip, up(p.lean), 10), up(p.lean - 90), 10))
        s1 = sk.at(add(add(sk.hip, up(p.lean), 58), up(p.lean - 90), -16))
        out.append(("far", path(limb(s0, s1, 3, 3), "#3a3048")))
    return out


# ----------------------------------------------------------------------------- cycles

def run_pose(phase, lean=16, amp=46, arm=50, speed=1.0, **kw):
    s = 2 * math.pi * phase
    def leg(ph):
        thigh = 12 + amp * math.sin(ph)
        bend = 18 + 88 * max(0.0, math.cos(ph)) ** 0.8
        return (thigh, thigh - bend)
    def armp(ph):
        u = -arm * math.sin(ph) + lean * 0.5
        return (u, u + 80)
    bob = 4 * abs(math.cos(s))
    return Pose(lean=lean, legN=leg(s), legF=leg(s + math.pi), armN=armp(s + math.pi * 0.0 + math.pi),
                armF=armp(s), lift=bob, flutter=phase, **kw)


def walk_pose(phase, lean=4, amp=24, arm=20, **kw):
    s = 2 * math.pi * phase
    def leg(ph):
        thigh = 3 + amp * math.sin(ph)
        bend = 4 + 40 * max(0.0, math.cos(ph)) ** 1.2
        return (thigh, thigh - bend)
    def armp(ph):
        u = -arm * math.sin(ph)
        return (u, u + 18)
    return Pose(lean=lean, legN=leg(s), legF=leg(s + math.pi), armN=armp(s + math.pi), armF=armp(s),
                flutter=phase, wind=0.75, **kw)


# ----------------------------------------------------------------------------- effects drawn with poses

def crescent(cx, cy, r, a0, a1, th, colour="#ffffff", alpha=0.9, n=24):
    """A slash arc from angle a0 to a1 (degrees, screen orientation), thickest in the middle."""
    outer, inner = [], []
    for i in range(n + 1):
        t = i / n
        a = math.radians(a0 + (a1 - a0) * t)
        w = th * math.sin(math.pi * t) ** 0.8 * (0.4 + 0.6 * t)
        outer.append((cx + math.cos(a) * (r + w / 2), cy + math.sin(a) * (r + w / 2)))
        inner.append((cx + math.cos(a) * (r - w / 2), cy + math.sin(a) * (r - w / 2)))
    d = smooth_open(outer) + "L" + smooth_open(inner[::-1])[1:] + "Z"
    glow = ribbon_arc(cx, cy, r, a0, a1, th * 2.2, n)
    return (path(glow, colour, f' opacity="{f(alpha * 0.25)}"') + path(d, colour, f' opacity="{f(alpha)}"'))


def ribbon_arc(cx, cy, r, a0, a1, th, n):
    outer, inner = [], []
    for i in range(n + 1):
        t = i / n
        a = math.radians(a0 + (a1 - a0) * t)
        w = th * math.sin(math.pi * t) ** 0.8 * (0.4 + 0.6 * t)
        outer.append((cx + math.cos(a) * (r + w / 2), cy + math.sin(a) * (r + w / 2)))
        inner.append((cx + math.cos(a) * (r - w / 2), cy + math.sin(a) * (r - w / 2)))
    return smooth_open(outer) + "L" + smooth_open(inner[::-1])[1:] + "Z"


def puff(cx, cy, r, seed, colour="#cfc6dc", shade="#8f84a6", alpha=0.9):
    """A smoke puff: overlapping round lobes, a shaded lower half."""
    import random
    rnd = random.Random(seed)
    lobes = []
    for i in range(7):
        a = i / 7 * 2 * math.pi + rnd.uniform(-0.3, 0.3)
        d = r * rnd.uniform(0.35, 0.6)
        lobes.append((cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8, r * rnd.uniform(0.45, 0.65)))
    shade_d = "".join(disc_d((x, y + r * 0.12), rr) for x, y, rr in lobes)
    body_d = "".join(disc_d((x, y - r * 0.05), rr * 0.92) for x, y, rr in lobes) + disc_d((cx, cy), r * 0.55)
    return (path(shade_d, shade, f' opacity="{f(alpha)}"') + path(body_d, colour, f' opacity="{f(alpha)}"'))


def disc_d(c, r):
    from figure import disc
    return disc(c, r)


def speed_lines(x0, y0, rows, length, colour="#ffffff", alpha=0.5, seed=1):
    import random
    rnd = random.Random(seed)
    out = ""
    for i in range(rows):
        y = y0 + i * 14 + rnd.uniform(-3, 3)
        L = length * rnd.uniform(0.5, 1.0)
        x = x0 - rnd.uniform(0, 20)
        out += path(limb((x, y), (x - L, y), 2.2, 0.4), colour, f' opacity="{f(alpha * rnd.uniform(0.5, 1))}"')
    return out


def dust_kick(x, y, seed, scale=1.0):
    return (puff(x, y, 13 * scale, seed, "#a08a90", "#6e5a6a", 0.55) +
            puff(x - 18 * scale, y + 3, 9 * scale, seed + 3, "#a08a90", "#6e5a6a", 0.4))


# ----------------------------------------------------------------------------- ninja frames

B_NINJA = Build()
HIP_STAND = 240 - 46 - 46 - 4


def ninja_frames():
    """name -> (list of (pose, fx_svg_behind, fx_svg_front, group_opacity)), fps, loop"""
    clips = {}
    idle = []
    for i in range(4):
        br = math.sin(i / 4 * 2 * math.pi)
        idle.append((Pose(lean=4 + br, head=-2 * br, legN=(18 + 3 * br, 2 - 3 * br), legF=(-12 - 2 * br, -6 + 2 * br),
                          armN=(24, 70 + 4 * br), armF=(-8, 22), flutter=i / 4, wind=0.55), "", "", 1.0))
    clips["idle"] = (idle, 6, True)
    clips["run"] = ([(run_pose(i / 6), "", "", 1.0) for i in range(6)], 12, True)
    sprint = []
    for i in range(6):
        p = run_pose(i / 6, lean=32, amp=56, arm=0)
        p.armN, p.armF = (-72, -84), (-64, -76)
        p.wind = 1.25
        sprint.append((p, speed_lines(70, 100, 7, 60, seed=i), "", 1.0))
    clips["sprint"] = (sprint, 16, True)

    # Five strikes: wind-up, cut (with its arc), follow-through.
    wide = dict(legN=(30, 12), legF=(-26, -18))
    lunge = dict(legN=(44, 20), legF=(-40, -30))
    A = [
        [Pose(lean=-6, armN=(-60, -110), armF=(-30, 10), weapon=-110, **wide),
         Pose(lean=16, armN=(82, 92), armF=(-50, -20), weapon=92, **lunge),
         Pose(lean=12, armN=(40, -30), armF=(-40, 0), weapon=-70, **lunge)],
        [Pose(lean=10, armN=(20, 40), armF=(-20, 10), weapon=165, legN=(40, 0), legF=(-30, -40)),
         Pose(lean=10, armN=(130, 145), armF=(-40, -10), weapon=35, **lunge),
         Pose(lean=0, armN=(170, 175), armF=(-20, 20), weapon=-15, **wide)],
        [Pose(lean=-8, armN=(165, 200), armF=(150, 190), weapon=-40, grip="N", **wide),
         Pose(lean=22, armN=(105, 115), armF=(95, 110), weapon=125, **lunge),
         Pose(lean=26, armN=(45, 60), armF=(40, 55), weapon=160, **lunge)],
        [Pose(lean=-6, armN=(-40, 70), armF=(30, 60), weapon=90, **wide),
         Pose(lean=26, armN=(86, 90), armF=(-60, -40), weapon=90, legN=(58, 40), legF=(-46, -40)),
         Pose(lean=14, armN=(60, 80), armF=(-30, -10), weapon=80, **wide)],
        [Pose(lean=-12, armN=(-90, -100), armF=(40, 60), weapon=-95, legN=(40, -10), legF=(-30, -50)),
         Pose(lean=30, armN=(95, 100), armF=(-70, -60), weapon=100, legN=(70, 10), legF=(-30, -70)),
         Pose(lean=6, armN=(140, 100), armF=(-40, -10), weapon=20, **wide)],
    ]
    arcs = [
        crescent(140, 150, 78, -70, 40, 20),
        crescent(120, 140, 84, 60, -60, 18),
        crescent(150, 150, 80, -100, 60, 22),
        path(limb((120, 118), (250, 118), 0.6, 5), "#ffffff", ' opacity="0.85"') +
        path(limb((110, 118), (252, 118), 1, 11), "#ffffff", ' opacity="0.25"'),
        crescent(128, 165, 86, 150, 400, 16, alpha=0.75),
    ]
    for k in range(5):
        fr = []
        for j, p in enumerate(A[k]):
            p.flutter, p.wind = j / 3, 1.0
            fr.append((p, "", arcs[k] if j == 1 else "", 1.0))
        clips[f"attack{k + 1}"] = (fr, 14, False)

    slide = []
    for j in range(2):
        p = Pose(lean=-42, head=24, legN=(82, 87), legF=(62, -100), armN=(100, 125), armF=(-22, -12),
                 hip=208, flutter=j / 2, wind=1.2)
        slide.append((p, dust_kick(96, 232, 7 + j, 1.0 + 0.3 * j), "", 1.0))
    clips["slide"] = (slide, 10, True)

    jump = [
        (Pose(lean=14, legN=(60, -20), legF=(-6, -40), armN=(150, 175), armF=(-60, -40), hip=HIP_STAND - 6, wind=0.9), "", "", 1.0),
        (Pose(lean=28, head=-10, legN=(105, -5), legF=(80, -30), armN=(70, 20), armF=(40, -10), hip=HIP_STAND + 4,
              flutter=0.4, wind=1.1), "", "", 1.0),
        (Pose(lean=6, legN=(28, 8), legF=(-18, -40), armN=(100, 120), armF=(-90, -70), hip=HIP_STAND - 2,
              flutter=0.8, wind=0.4), "", "", 1.0),
    ]
    clips["jump"] = (jump, 8, False)

    smoke = [
        (Pose(lean=18, legN=(50, -5), legF=(-30, -60), armN=(70, 130), armF=(-30, 0)),
         "", puff(150, 226, 16, 1) + puff(112, 230, 12, 2), 1.0),
        (Pose(lean=10, legN=(40, -10), legF=(-30, -60), armN=(40, 80), armF=(-30, 0)),
         puff(100, 200, 30, 3), puff(128, 170, 48, 4) + puff(160, 220, 26, 5), 0.55),
        (Pose(lean=10, legN=(40, -10), legF=(-30, -60), armN=(40, 80), armF=(-30, 0)),
         "", puff(128, 150, 62, 6, alpha=0.8) + puff(90, 210, 34, 7, alpha=0.7) + puff(170, 205, 36, 8, alpha=0.7), 0.12),
    ]
    clips["smoke"] = (smoke, 10, False)

    hard = [
        (Pose(lean=-12, head=-8, legN=(40, 20), legF=(-30, -10), armN=(175, 200), armF=(168, 195), weapon=-35, lift=10), "", "", 1.0),
        (Pose(lean=30, legN=(75, -5), legF=(-40, -75), armN=(110, 130), armF=(100, 125), weapon=140),
         "", crescent(150, 130, 92, -110, 70, 26), 1.0),
        (Pose(lean=38, legN=(80, -5), legF=(-40, -80), armN=(80, 120), armF=(72, 115), weapon=172),
         "", shock_lines(208, 238), 1.0),
    ]
    clips["hardattack"] = (hard, 12, False)

    death = [
        (Pose(lean=-22, head=-25, legN=(20, 10), legF=(-10, -20), armN=(-60, -30), armF=(120, 150), wind=0.3), "", "", 1.0),
        (Pose(lean=-10, head=-30, legN=(30, 0), legF=(10, -20), armN=(-100, -80), armF=(140, 170), rot=-35, hip=HIP_STAND + 10, wind=0.2), "", "", 1.0),
        (Pose(lean=-5, head=-30, legN=(50, 0), legF=(30, -10), armN=(-140, -120), armF=(160, 200), rot=-65, hip=HIP_STAND + 38, wind=0.1), "", "", 1.0),
        (Pose(lean=0, head=-10, legN=(40, -10), legF=(20, 0), armN=(-170, -160), armF=(170, 180), rot=-86, hip=HIP_STAND + 74, wind=0.0), "", "", 1.0),
    ]
    clips["death"] = (death, 8, False)

    res = [
        (Pose(lean=10, head=20, legN=(80, 0), legF=(0, -90), armN=(40, 70), armF=(20, 40), wind=0.2),
         aura(128, 170, 0.5), "", 1.0),
        (Pose(lean=4, head=5, legN=(50, 0), legF=(-10, -40), armN=(60, 120), armF=(-40, -20), wind=0.6),
         aura(128, 150, 0.8), "", 1.0),
        (Pose(lean=0, head=-6, legN=(16, 4), legF=(-14, -4), armN=(140, 150), armF=(-130, -150), wind=1.0),
         aura(128, 140, 1.0), "", 1.0),
    ]
    clips["resurrect"] = (res, 6, False)
    return clips


def shock_lines(x, y):
    out = ""
    for a in (-160, -135, -110, -70, -45, -20):
        d = (math.cos(math.radians(a)), math.sin(math.radians(a)))
        out += path(limb((x + d[0] * 12, y + d[1] * 12), (x + d[0] * 40, y + d[1] * 40), 3, 0.6), "#ffe9c0", ' opacity="0.9"')
    return out + puff(x - 20, y - 4, 12, 11, "#a08a90", "#6e5a6a", 0.6) + puff(x + 22, y - 4, 12, 12, "#a08a90", "#6e5a6a", 0.6)


def aura(cx, cy, k):
    out = ""
    for i, (rx, ry, a) in enumerate(((70, 100, 0.12), (54, 84, 0.16), (38, 66, 0.22))):
        out += (f'<ellipse cx="{cx}" cy="{f(cy)}" rx="{f(rx * k)}" ry="{f(ry * k)}" fill="#ffd36a" opacity="{a}"/>')
    out += path(limb((cx, 240), (cx, 240 - 210 * k), 14 * k, 3), "#fff0b0", ' opacity="0.35"')
    return out
