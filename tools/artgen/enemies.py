"""The seven enemy kinds and the ghost. Each kind: one accent colour and one shape that
tells it apart at a glance: walker (gold, topknot, sword low), runner (lime, long headband,
hard lean), spinner (cyan, two blade wheels), double striker (orange, horned helmet, two
swords), jump attacker (magenta long-nosed mask, feather cape), charger (blue, spear),
passer-by (warm robe, straw hat, basket: no weapon)."""
import math
from figure import Pose, Build, Style, Skeleton, figure_svg, katana, path, circle, limb, ribbon, disc, add, up, down, f, smooth_closed
from chars import (eye_slit, walk_pose, run_pose, crescent, speed_lines, dust_kick, puff, scarf_tails,
                   ninja_deco, B_NINJA, HIP_STAND)

ENEMY_BODY = "#1a1322"
ENEMY_FAR = "#352a45"


def headband(sk, colour, tails=26, w=5, flutter_amp=4):
    p = sk.p
    c = sk.at(sk.headc)
    a = p.lean + p.head
    r = sk.b.head_r
    band = (f'<g transform="rotate({f(a)} {f(c[0])} {f(c[1])})">'
            f'<path d="M{f(c[0] - r - 0.5)} {f(c[1] - 5)}h{f(2 * r + 1)}v{f(w)}h{f(-2 * r - 1)}z" fill="{colour}"/></g>')
    knot = add(c, up(a - 90), r - 1)
    items = [("head", band)]
    for k in range(2):
        pts = []
        for i in range(7):
            t = i / 6
            pts.append((knot[0] - t * tails * (1 - 0.25 * k) * p.wind,
                        knot[1] - 3 + t * (6 + 8 * k) * (1.3 - p.wind) + math.sin(t * 5 - p.flutter * 6.28 + k) * flutter_amp * t))
        items.append(("back", path(ribbon(pts, w, 2), colour)))
    return items


def sash(sk, colour, tail=18):
    p = sk.p
    a = sk.at(add(sk.hip, up(p.lean), 4))
    ax = up(p.lean)
    n = (-ax[1], ax[0])
    l = (a[0] + n[0] * 13, a[1] + n[1] * 13)
    r = (a[0] - n[0] * 13, a[1] - n[1] * 13)
    items = [("near", path(limb(l, r, 4, 4), colour))]
    pts = [(r[0], r[1]), (r[0] - tail * 0.5, r[1] + tail * 0.6), (r[0] - tail, r[1] + tail * 0.9 + math.sin(p.flutter * 6.28) * 3)]
    items.append(("back", path(ribbon(pts, 6, 3), colour)))
    return items


def blade_wheel(c, r, angle, colour, dark="#15111c"):
    """A four-bladed wheel: curved blades about a hub."""
    d = ""
    for k in range(4):
        a = math.radians(angle + k * 90)
        tip = (c[0] + math.cos(a) * r, c[1] + math.sin(a) * r)
        b1 = (c[0] + math.cos(a + 0.9) * r * 0.32, c[1] + math.sin(a + 0.9) * r * 0.32)
        b2 = (c[0] + math.cos(a - 0.5) * r * 0.3, c[1] + math.sin(a - 0.5) * r * 0.3)
        cp = (c[0] + math.cos(a + 0.55) * r * 0.85, c[1] + math.sin(a + 0.55) * r * 0.85)
        d += (f"M{f(b2[0])} {f(b2[1])}L{f(tip[0])} {f(tip[1])}Q{f(cp[0])} {f(cp[1])} {f(b1[0])} {f(b1[1])}Z")
    return (path(d, colour) + circle(c, r * 0.3, dark) + circle(c, r * 0.12, colour))


def spin_blur(c, r, colour):
    return (f'<circle cx="{f(c[0])}" cy="{f(c[1])}" r="{f(r)}" fill="none" stroke="{colour}" stroke-width="5" opacity="0.35"/>'
            f'<circle cx="{f(c[0])}" cy="{f(c[1])}" r="{f(r * 0.7)}" fill="{colour}" opacity="0.12"/>')


def spear(hand, angle, colour, length=130):
    d = up(angle)
    back = add(hand, d, -50)
    tip_base = add(hand, d, length - 62)
    tip = add(tip_base, d, 26)
    n = (-d[1], d[0])
    head = (f"M{f(tip_base[0] + n[0] * 5)} {f(tip_base[1] + n[1] * 5)}L{f(tip[0])} {f(tip[1])}"
            f"L{f(tip_base[0] - n[0] * 5)} {f(tip_base[1] - n[1] * 5)}Z")
    tassel = [add(tip_base, d, -2), add(add(tip_base, d, -12), n, 6), add(add(tip_base, d, -22), n, 4)]
    return (path(limb(back, tip_base, 2.6, 2.6), "#3b2a20") + path(head, "#e6eef8") +
            path(ribbon(tassel, 8, 3), colour))


class Kind:
    def __init__(self, template, folder, accent, build=None, style=None):
        self.template, self.folder, self.accent = template, folder, accent
        self.build = build or Build()
        self.style = style or Style(body=ENEMY_BODY, far=ENEMY_FAR, accent=accent, accent_hi=accent,
                                    eye="#fff1d6", rim="#ffb078", rim_alpha=0.45)

    def deco(self, sk, style):
        return []

    def death(self, extra=None):
        base = dict(wind=0.2)
        return [
            (Pose(lean=-24, head=-26, legN=(24, 10), legF=(-12, -24), armN=(-70, -40), armF=(110, 150), **base), "", "", 1.0),
            (Pose(lean=-12, head=-30, legN=(34, 4), legF=(10, -20), armN=(-110, -90), armF=(140, 170), rot=-38,
                  hip=HIP_STAND + 12, **base), "", "", 1.0),
            (Pose(lean=-6, head=-30, legN=(50, 0), legF=(30, -10), armN=(-140, -120), armF=(160, 200), rot=-66,
                  hip=HIP_STAND + 40, **base), "", "", 1.0),
            (Pose(lean=0, head=-12, legN=(40, -10), legF=(20, 0), armN=(-170, -160), armF=(170, 180), rot=-86,
                  hip=HIP_STAND + 76, **base), "", "", 0.85),
        ]


# --------------------------------------------------------------------------- walker

class Walker(Kind):
    def __init__(self):
        super().__init__("Assassin_Walk", "assassin_walk", "#f5b82e",
                         Build(chest=19, waist=14, hipw=14, w_thigh=(12, 9), w_shin=(9, 6.5), w_arm=(7.5, 6.5)))

    def deco(self, sk, style):
        out = headband(sk, style.accent) + sash(sk, style.accent)
        c = sk.at(sk.headc)
        knot = add(c, up(sk.p.lean + sk.p.head - 25), sk.b.head_r + 3)
        out.append(("body", circle(knot, 6, style.body)))
        out.append(("head", eye_slit(sk, style.eye)))
        if sk.p.weapon is not None:
            out.append(("weapon", katana(sk.at(sk.handN), sk.p.weapon)))
        return out

    def clips(self):
        walk = []
        for i in range(6):
            # Upright and unhurried, the sword shouldered: its blade stands above his head,
            # the outline no runner has.
            p = walk_pose(i / 6, lean=0)
            p.armN = (28 + 4 * math.sin(i / 6 * 2 * math.pi), 160)
            p.weapon = -12
            walk.append((p, "", "", 1.0))
        attack = [
            (Pose(lean=-8, armN=(170, 200), armF=(160, 195), weapon=-30, legN=(26, 10), legF=(-22, -14)), "", "", 1.0),
            (Pose(lean=22, armN=(100, 115), armF=(92, 110), weapon=125, legN=(40, 16), legF=(-36, -26)),
             "", crescent(150, 150, 80, -100, 60, 20, colour="#fff3d0"), 1.0),
            (Pose(lean=24, armN=(45, 60), armF=(40, 55), weapon=160, legN=(40, 16), legF=(-36, -26)), "", "", 1.0),
        ]
        return {"walk": (walk, 8, True), "attack": (attack, 12, False), "death": (self.death(), 8, False)}


# --------------------------------------------------------------------------- runner

class Runner(Kind):
    def __init__(self):
        super().__init__("Assassin_Run", "assassin_run", "#8be02a",
                         Build(thigh=48, shin=48, torso=54, chest=15, waist=10.5))

    def deco(self, sk, style):
        out = headband(sk, style.accent, tails=64, w=7, flutter_amp=6)
        # Spiky hair tuft swept back by the wind.
        c = sk.at(sk.headc)
        a = sk.p.lean + sk.p.head
        spikes = ""
        for k, (da, L) in enumerate(((-40, 14), (-65, 18), (-90, 12))):
            base = add(c, up(a + da + 20), sk.b.head_r - 3)
            tip = add(c, up(a + da - 25), sk.b.head_r + L)
            side = add(c, up(a + da - 5), sk.b.head_r - 2)
            spikes += f"M{f(base[0])} {f(base[1])}L{f(tip[0])} {f(tip[1])}L{f(side[0])} {f(side[1])}Z"
        out.append(("body", path(spikes, style.body)))
        out.append(("head", eye_slit(sk, style.eye)))
        if sk.p.weapon is not None:
            out.append(("weapon", katana(sk.at(sk.handN), sk.p.weapon, length=34)))
        return out

    def clips(self):
        run = []
        for i in range(6):
            # Bent low into a sprint, long limbs flung wide: a slanted shape, never upright.
            p = run_pose(i / 6, lean=40, amp=56, arm=52)
            p.weapon = -100
            p.wind = 1.2
            run.append((p, speed_lines(60, 110, 4, 40, alpha=0.3, seed=20 + i), "", 1.0))
        attack = [
            (Pose(lean=30, armN=(-40, 20), armF=(40, 80), weapon=-90, legN=(50, 10), legF=(-40, -60), wind=1.2), "", "", 1.0),
            (Pose(lean=34, armN=(88, 92), armF=(-50, -30), weapon=90, legN=(60, 30), legF=(-50, -50), wind=1.2),
             "", path(limb((150, 128), (250, 128), 0.6, 4), "#f2ffd8", ' opacity="0.8"'), 1.0),
            (Pose(lean=24, armN=(60, 80), armF=(-30, 0), weapon=80, legN=(40, 10), legF=(-30, -40), wind=1.0), "", "", 1.0),
        ]
        return {"run": (run, 14, True), "attack": (attack, 14, False), "death": (self.death(), 9, False)}


# --------------------------------------------------------------------------- spinner

class Spinner(Kind):
    def __init__(self):
        super().__init__("Assassin_Spin", "assassin_spin", "#2fe0ea", Build(chest=18, hipw=14))

    def deco(self, sk, style):
        out = [("head", eye_slit(sk, style.eye))]
        # Cyan mask band over the mouth, so the colour also shows on the figure.
        c = sk.at(sk.headc)
        a = sk.p.lean + sk.p.head
        out.append(("head", f'<g transform="rotate({f(a)} {f(c[0])} {f(c[1])})">'
                    f'<path d="M{f(c[0] - 8)} {f(c[1] + 3)}h{f(23)}q0 9 -10 11h-13z" fill="{style.accent}"/></g>'))
        ang = getattr(sk.p, "spin", 0.0)
        for hand, s in ((sk.handN, 1), (sk.handF, -1)):
            hc = sk.at(hand)
            if getattr(sk.p, "blur", False):
                out.append(("fx", spin_blur(hc, 30, style.accent)))
            out.append(("weapon" if s == 1 else "far", blade_wheel(hc, 28, ang * s, style.accent)))
        return out

    def clips(self):
        walk = []
        for i in range(4):
            p = walk_pose(i / 4, amp=22)
            p.armN, p.armF = (70, 100), (-60, -40)
            p.spin = i * 22.5
            walk.append((p, "", "", 1.0))
        spin = []
        for i in range(4):
            s = i / 4 * 2 * math.pi
            p = Pose(lean=6, legN=(30, 20), legF=(-28, -20), armN=(90 + 30 * math.sin(s), 95 + 30 * math.sin(s)),
                     armF=(-90 - 30 * math.sin(s), -95 - 30 * math.sin(s)), flutter=i / 4)
            p.spin = i * 22.5
            p.blur = True
            spin.append((p, crescent(128, 130, 92, 200 + i * 90, 330 + i * 90, 10, colour="#bff8ff", alpha=0.5), "", 1.0))
        return {"walk": (walk, 8, True), "spin": (spin, 16, True), "death": (self.death(), 8, False)}


# --------------------------------------------------------------------------- double striker

class DoubleStriker(Kind):
    def __init__(self):
        super().__init__("Assassin_DoubleAttack", "assassin_doubleattack", "#ff8a1f",
                         Build(chest=22, waist=14, hipw=15, w_thigh=(13, 10), w_shin=(10, 7), w_arm=(9, 7),
                               w_fore=(7.5, 5.5), torso=56, head_r=16))

    def deco(self, sk, style):
        c = sk.at(sk.headc)
        a = sk.p.lean + sk.p.head
        r = sk.b.head_r
        out = [("head", eye_slit(sk, style.eye, w=12, h=4))]
        # Helmet brim and the crescent horns of the crest.
        out.append(("head", f'<g transform="rotate({f(a)} {f(c[0])} {f(c[1])})">'
                    f'<path d="M{f(c[0] - r - 7)} {f(c[1] - 4)}Q{f(c[0])} {f(c[1] - 12)} {f(c[0] + r + 5)} {f(c[1] - 6)}'
                    f'L{f(c[0] + r + 2)} {f(c[1] - 1)}Q{f(c[0])} {f(c[1] - 6)} {f(c[0] - r - 4)} {f(c[1] + 2)}Z" fill="{style.body}"/>'
                    f'<path d="M{f(c[0] - 4)} {f(c[1] - r + 2)}C{f(c[0] - 20)} {f(c[1] - r - 8)} {f(c[0] - 22)} {f(c[1] - r - 26)} {f(c[0] - 12)} {f(c[1] - r - 36)}'
                    f'C{f(c[0] - 12)} {f(c[1] - r - 20)} {f(c[0] - 4)} {f(c[1] - r - 10)} {f(c[0] + 4)} {f(c[1] - r - 4)}'
                    f'C{f(c[0] + 12)} {f(c[1] - r - 10)} {f(c[0] + 20)} {f(c[1] - r - 20)} {f(c[0] + 20)} {f(c[1] - r - 36)}'
                    f'C{f(c[0] + 30)} {f(c[1] - r - 24)} {f(c[0] + 24)} {f(c[1] - r - 6)} {f(c[0] + 6)} {f(c[1] - r + 2)}Z" fill="{style.accent}"/></g>'))
        # Shoulder plates.
        sh = sk.at(sk.shoulderN)
        out.append(("front", path(limb(add(sh, up(sk.p.armN[0] + 180), 2), add(sh, up(sk.p.armN[0] + 180), 16), 11, 9), style.body)
                    + path(limb(add(sh, up(sk.p.armN[0] + 180), 12), add(sh, up(sk.p.armN[0] + 180), 17), 10, 8), style.accent, ' opacity="0.9"')))
        out += sash(sk, style.accent, tail=10)
        if sk.p.weapon is not None:
            out.append(("weapon", katana(sk.at(sk.handN), sk.p.weapon)))
        w2 = getattr(sk.p, "weapon2", None)
        if w2 is not None:
            out.append(("far", katana(sk.at(sk.handF), w2, blade="#aab3c2")))
        return out

    def clips(self):
        walk = []
        for i in range(6):
            p = walk_pose(i / 6, lean=6, amp=20)
            p.armN, p.armF = (30, 70), (-20, 20)
            p.weapon, p.weapon2 = 150, 200
            walk.append((p, "", "", 1.0))
        wide = dict(legN=(30, 14), legF=(-26, -16))
        a1 = [
            (Pose(lean=-4, armN=(-50, -110), armF=(40, 70), **wide), "", "", 1.0),
            (Pose(lean=16, armN=(85, 95), armF=(0, 30), **wide), "", crescent(145, 150, 80, -70, 40, 20, colour="#ffe3c4"), 1.0),
            (Pose(lean=12, armN=(40, -30), armF=(10, 40), **wide), "", "", 1.0),
        ]
        a2 = [
            (Pose(lean=-6, armN=(40, -30), armF=(170, 200), **wide), "", "", 1.0),
            (Pose(lean=22, armN=(20, 40), armF=(100, 115), **wide), "", crescent(150, 150, 82, -100, 60, 22, colour="#ffe3c4"), 1.0),
            (Pose(lean=24, armN=(20, 40), armF=(45, 60), **wide), "", "", 1.0),
        ]
        for fr, w in ((a1, [(-110, 210), (95, 200), (-60, 200)]), (a2, [(-40, -30), (-40, 125), (-40, 160)])):
            for (p, *_), (w1, w2) in zip(fr, w):
                p.weapon, p.weapon2 = w1, w2
        return {"walk": (walk, 7, True), "attack1": (a1, 12, False), "attack2": (a2, 12, False),
                "death": (self.death(), 8, False)}


# --------------------------------------------------------------------------- jump attacker

class Jumper(Kind):
    def __init__(self):
        super().__init__("Assassin_JumpAttack", "assassin_jumpattack", "#e055ff",
                         Build(thigh=44, shin=50, torso=54, chest=15))

    def deco(self, sk, style):
        c = sk.at(sk.headc)
        a = sk.p.lean + sk.p.head
        r = sk.b.head_r
        out = []
        # Long-nosed mask in the accent colour.
        out.append(("head", f'<g transform="rotate({f(a)} {f(c[0])} {f(c[1])})">'
                    f'<path d="M{f(c[0] - 2)} {f(c[1] - r + 1)}Q{f(c[0] + r + 4)} {f(c[1] - r)} {f(c[0] + r)} {f(c[1] - 3)}'
                    f'L{f(c[0] + r + 24)} {f(c[1] - 6)}L{f(c[0] + r)} {f(c[1] + 4)}Q{f(c[0] + r)} {f(c[1] + r)} {f(c[0] + 2)} {f(c[1] + r - 2)}Z" fill="{style.accent}"/>'
                    f'<path d="M{f(c[0] + 5)} {f(c[1] - 6)}l8 3l-8 2z" fill="{style.body}"/></g>'))
        # Feather cape from the shoulders.
        sh = sk.at(sk.shoulder)
        back = up(sk.p.lean - 90)
        pts = []
        for i in range(6):
            t = i / 5
            base = add(add(sh, back, 4 + t * 6), down(sk.p.lean * 0.3 - 30 * sk.p.wind), 8 + t * 52)
            pts.append(base)
        d = f"M{f(sh[0])} {f(sh[1] - 4)}"
        for i, p in enumerate(pts):
            d += f"L{f(p[0] - 9)} {f(p[1] - 3)}L{f(p[0])} {f(p[1] + 6)}"
        hip = sk.at(add(sk.hip, up(sk.p.lean), 14))
        d += f"L{f(hip[0])} {f(hip[1])}Z"
        out.append(("back", path(d, "#2a1d36")))
        if sk.p.weapon is not None:
            out.append(("weapon", katana(sk.at(sk.handN), sk.p.weapon, length=52)))
        return out

    def clips(self):
        walk = []
        for i in range(6):
            p = walk_pose(i / 6, lean=22, amp=28)
            p.legN = (p.legN[0] + 20, p.legN[1] - 15)
            p.legF = (p.legF[0] + 20, p.legF[1] - 15)
            p.armN, p.armF = (-30, 10), (-40, 0)
            p.weapon = -120
            walk.append((p, "", "", 1.0))
        jump = [
            (Pose(lean=30, legN=(70, 0), legF=(50, -30), armN=(-60, -40), armF=(-70, -50), weapon=-110, wind=0.6), "", dust_kick(120, 232, 31), 1.0),
            (Pose(lean=10, head=10, legN=(110, 20), legF=(90, -20), armN=(170, 190), armF=(-100, -80), weapon=-40,
                  hip=HIP_STAND - 8, wind=1.2), "", "", 1.0),
            (Pose(lean=34, legN=(60, 0), legF=(-40, -80), armN=(110, 130), armF=(-60, -40), weapon=150, wind=0.8),
             "", crescent(150, 130, 88, -110, 70, 24, colour="#f7d8ff"), 1.0),
        ]
        return {"walk": (walk, 9, True), "jumpattack": (jump, 8, False), "death": (self.death(), 8, False)}


# --------------------------------------------------------------------------- charger

class Charger(Kind):
    def __init__(self):
        super().__init__("Assassin_Dash", "assassin_dash", "#3f8cff", Build(chest=17, torso=54))

    def deco(self, sk, style):
        # The blue must read at phone size: a long wide scarf, a collar and a sash.
        out = scarf_tails(sk, style, length=68, w0=15, w1=5)
        a, b = sk.at(add(sk.shoulder, up(sk.p.lean), -1)), sk.at(sk.neck)
        out.append(("head", path(limb(a, b, 11, 9), style.accent)))
        out += sash(sk, style.accent, tail=22)
        out.append(("head", eye_slit(sk, "#bfe0ff")))
        spear_angle = getattr(sk.p, "spear", 90)
        out.append(("weapon", spear(sk.at(sk.handN), spear_angle, style.accent)))
        if getattr(sk.p, "glint", False):
            tip = add(sk.at(sk.handN), up(spear_angle), 80)
            out.append(("fx", circle(tip, 14, "#9fd0ff", ' opacity="0.35"') + circle(tip, 6, "#ffffff", ' opacity="0.9"')))
        return out

    def clips(self):
        walk = []
        for i in range(6):
            p = walk_pose(i / 6, lean=14, amp=24)
            p.armN, p.armF = (50, 100), (30, 80)
            p.spear = 82
            walk.append((p, "", "", 1.0))
        windup = [
            (Pose(lean=-2, legN=(50, 0), legF=(-40, -40), armN=(-10, 70), armF=(30, 80), wind=0.5), "", "", 1.0),
            (Pose(lean=-10, legN=(60, 10), legF=(-40, -50), armN=(-30, 60), armF=(20, 70), wind=0.4), "", dust_kick(80, 234, 41), 1.0),
        ]
        for p, *_ in windup:
            p.spear, p.glint = 88, True
        dash = []
        for i in range(2):
            p = Pose(lean=48, head=-30, legN=(70, 40), legF=(-50, -70), armN=(86, 92), armF=(70, 90), wind=1.4, flutter=i / 2)
            p.spear = 92
            dash.append((p, speed_lines(60, 100, 8, 70, colour="#cfe3ff", alpha=0.6, seed=50 + i) + dust_kick(60, 234, 43 + i), "", 1.0))
        return {"walk": (walk, 8, True), "windup": (windup, 8, True), "dash": (dash, 14, True),
                "death": (self.death(), 8, False)}


# --------------------------------------------------------------------------- passer-by

class Citizen(Kind):
    def __init__(self):
        style = Style(body="#b4622f", far="#7e4122", accent="#e9c46a", accent_hi="#c89a3e", eye="#2a1a10",
                      rim="#ffd9a0", rim_alpha=0.5)
        super().__init__("Assassin_Citizen", "assassin_citizen", "#e9c46a",
                         Build(chest=17, waist=15, hipw=16, w_arm=(7.5, 6.5), w_fore=(6.5, 5)), style)

    def deco(self, sk, style):
        c = sk.at(sk.headc)
        a = sk.p.lean + sk.p.head
        r = sk.b.head_r
        out = []
        # Face in warm skin under the hat.
        out.append(("head", circle(add(c, up(a + 80), 4), r - 3, "#f0c493")))
        out.append(("head", f'<g transform="rotate({f(a)} {f(c[0])} {f(c[1])})">'
                    f'<circle cx="{f(c[0] + 8)}" cy="{f(c[1] - 1)}" r="1.8" fill="#2a1a10"/>'
                    f'<path d="M{f(c[0] + 5)} {f(c[1] + 6)}q4 3 8 0" fill="none" stroke="#7a3a20" stroke-width="1.6"/>'
                    # Round straw hat: a wide shallow cone with a band.
                    f'<path d="M{f(c[0] - 34)} {f(c[1] - 4)}Q{f(c[0])} {f(c[1] - 36)} {f(c[0] + 34)} {f(c[1] - 4)}'
                    f'Q{f(c[0])} {f(c[1] - 10)} {f(c[0] - 34)} {f(c[1] - 4)}Z" fill="{style.accent}"/>'
                    f'<path d="M{f(c[0] - 22)} {f(c[1] - 11)}Q{f(c[0])} {f(c[1] - 19)} {f(c[0] + 22)} {f(c[1] - 11)}" fill="none" stroke="{style.accent_hi}" stroke-width="2.5"/>'
                    f'<circle cx="{f(c[0])}" cy="{f(c[1] - 23)}" r="2.5" fill="{style.accent_hi}"/></g>'))
        # Robe skirt from the waist to the knees.
        w = sk.at(add(sk.hip, up(sk.p.lean), 20))
        kn, kf = sk.at(sk.kneeN), sk.at(sk.kneeF)
        lo = max(kn[1], kf[1]) + 6
        xs = sorted([kn[0], kf[0]])
        skirt = (f"M{f(w[0] - 15)} {f(w[1])}L{f(w[0] + 15)} {f(w[1])}L{f(max(xs[1] + 10, w[0] + 18))} {f(lo)}"
                 f"Q{f((xs[0] + xs[1]) / 2)} {f(lo + 4)} {f(min(xs[0] - 10, w[0] - 18))} {f(lo)}Z")
        out.append(("near", path(skirt, style.body)))
        out.append(("near", path(limb(sk.at(add(sk.hip, up(sk.p.lean), 22)), sk.at(add(add(sk.hip, up(sk.p.lean), 22), up(sk.p.lean + 90), 1)), 14, 14),
                                 "#6e3b1c", ' opacity="0.0"')))
        belt_c = sk.at(add(sk.hip, up(sk.p.lean), 20))
        out.append(("near", path(limb((belt_c[0] - 14, belt_c[1]), (belt_c[0] + 14, belt_c[1]), 3.5, 3.5), "#6b3a1e")))
        # Basket on the back.
        if not getattr(sk.p, "nobasket", False):
            sh = sk.at(add(sk.shoulder, up(sk.p.lean - 90), 14))
            bx, by = sh[0] - 12, sh[1] + 8
            out.append(("back", f'<g transform="rotate({f(sk.p.lean)} {f(sh[0])} {f(sh[1])})">'
                        f'<path d="M{f(bx - 14)} {f(by - 8)}h30l-4 40h-22z" fill="#a8773f"/>'
                        f'<path d="M{f(bx - 13)} {f(by + 4)}h28M{f(bx - 12)} {f(by + 16)}h26M{f(bx - 11)} {f(by + 27)}h24" stroke="#7a5428" stroke-width="2"/>'
                        f'<path d="M{f(bx - 10)} {f(by - 8)}q12 -14 24 0" fill="#6fae4a"/></g>'))
        return out

    def clips(self):
        walk = []
        for i in range(6):
            p = walk_pose(i / 6, lean=6, amp=18, arm=16)
            p.armN = (p.armN[0] + 10, p.armN[1] + 60)
            walk.append((p, "", "", 1.0))
        saved = [
            (Pose(lean=-4, head=-12, legN=(10, 4), legF=(-8, -4), armN=(150, 170), armF=(-150, -170)), "", joy_marks(), 1.0),
            (Pose(lean=20, head=20, legN=(8, 4), legF=(-8, -4), armN=(30, 60), armF=(20, 50)), "", "", 1.0),
        ]
        death = self.death()[:1] + self.death()[2:]
        return {"walk": (walk, 7, True), "saved": (saved, 3, False), "death": (death, 7, False)}


def joy_marks():
    out = ""
    for a in (-60, -90, -120):
        d = up(a + 90)
        s = add((128, 60), d, 50)
        e = add((128, 60), d, 66)
        out += path(limb(s, e, 3, 1.5), "#fff2b0", ' opacity="0.9"')
    return out


KINDS = [Walker(), Runner(), Spinner(), DoubleStriker(), Jumper(), Charger(), Citizen()]


# --------------------------------------------------------------------------- ghost projectile

GHOST = Style(body="#dcefff", far="#a9d0ff", accent="#f2fbff", accent_hi="#bfe2ff", eye="#6fa8e8", rim="#ffffff", rim_alpha=0.0)


def extra_sprites():
    out = []
    for i in range(3):
        p = Pose(lean=40, head=-20, legN=(66, 40), legF=(-50, -70), armN=(86, 90), armF=(-70, -80), weapon=90,
                 wind=1.4, flutter=i / 3)
        sk = Skeleton(p, B_NINJA)
        body = figure_svg(sk, GHOST, ninja_deco, rim=False)
        trail = ""
        for k, (dx, a) in enumerate(((-54 - 6 * i, 0.12), (-30 - 4 * i, 0.22))):
            trail += f'<g opacity="{a}" transform="translate({dx} 0)">{body}</g>'
        glow = (f'<ellipse cx="128" cy="150" rx="88" ry="60" fill="#9fd0ff" opacity="0.10"/>'
                f'<ellipse cx="136" cy="150" rx="60" ry="44" fill="#cfe8ff" opacity="0.10"/>')
        inner = glow + trail + f'<g opacity="{0.62 - 0.06 * i}">{body}</g>' + speed_lines(70, 110, 6, 60, "#e8f6ff", 0.5, seed=70 + i)
        out.append((f"ghost/ghost_{i:02d}.svg", 256, 256, inner, "", (0.5, 0.5), False))
    return out


def extra_clips():
    return [("ghost/fly", [f"ghost/ghost_{i:02d}.svg" for i in range(3)], 12, True)]
