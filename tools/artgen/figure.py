"""Silhouette figures built from a small skeleton: a pose is a set of joint angles,
and the same drawing code turns every pose into SVG paths, so all frames of all
characters share proportions, baseline and style."""
import math
import re

BASELINE = 240.0  # feet rest here on the 256 x 256 character canvas


def f(v):
    """Compact number for SVG text."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def down(a):
    """Unit vector of a limb angle: degrees from straight down, positive towards +x (facing)."""
    r = math.radians(a)
    return (math.sin(r), math.cos(r))


def up(a):
    r = math.radians(a)
    return (math.sin(r), -math.cos(r))


def add(p, d, k=1.0):
    return (p[0] + d[0] * k, p[1] + d[1] * k)


def smooth_closed(pts, tension=1.0):
    """Closed Catmull-Rom curve through pts as cubic Beziers."""
    n = len(pts)
    out = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return "".join(out) + "Z"


def smooth_open(pts):
    n = len(pts)
    out = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(n - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return "".join(out)


def limb(a, b, ra, rb):
    """Tapered capsule from a (radius ra) to b (radius rb): a quad between two round caps."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1e-3
    nx, ny = -dy / L, dx / L
    p1 = (a[0] + nx * ra, a[1] + ny * ra)
    p2 = (b[0] + nx * rb, b[1] + ny * rb)
    p3 = (b[0] - nx * rb, b[1] - ny * rb)
    p4 = (a[0] - nx * ra, a[1] - ny * ra)
    return (f"M{f(p1[0])} {f(p1[1])}L{f(p2[0])} {f(p2[1])}L{f(p3[0])} {f(p3[1])}L{f(p4[0])} {f(p4[1])}Z"
            + disc(a, ra) + disc(b, rb))


def disc(c, r):
    """A circle as path data (two half arcs), so caps join the limb's path."""
    return (f"M{f(c[0] - r)} {f(c[1])}a{f(r)} {f(r)} 0 1 0 {f(2 * r)} 0"
            f"a{f(r)} {f(r)} 0 1 0 {f(-2 * r)} 0Z")


def ribbon(pts, w0, w1):
    """A tapering band along a polyline (scarf tails, sashes)."""
    n = len(pts)
    left, right = [], []
    for i, p in enumerate(pts):
        q0 = pts[max(0, i - 1)]
        q1 = pts[min(n - 1, i + 1)]
        dx, dy = q1[0] - q0[0], q1[1] - q0[1]
        L = math.hypot(dx, dy) or 1e-3
        nx, ny = -dy / L, dx / L
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    return _band(left, right)


def _band(left, right):
    a = smooth_open(left)
    b = smooth_open(right[::-1])
    return a + "L" + b[1:] + "Z"


def circle(c, r, fill, extra=""):
    return f'<circle cx="{f(c[0])}" cy="{f(c[1])}" r="{f(r)}" fill="{fill}"{extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


class Pose:
    """Joint angles of one frame. Legs and arms: (upper, lower) in degrees from straight down,
    positive swinging forward. lean: torso from upright, positive forward."""

    def __init__(self, lean=4, head=0, legN=(8, 2), legF=(-8, -2), armN=(-10, 10), armF=(14, 30),
                 dx=0.0, lift=0.0, hip=None, footN=None, footF=None, flutter=0.0, wind=1.0,
                 rot=0.0, weapon=None, grip="N"):
        self.lean, self.head = lean, head
        self.legN, self.legF, self.armN, self.armF = legN, legF, armN, armF
        self.dx, self.lift, self.hip = dx, lift, hip
        self.footN, self.footF = footN, footF
        self.flutter, self.wind = flutter, wind
        self.rot = rot              # whole-body rotation (degrees, about the hips), for falls and flips
        self.weapon = weapon        # angle of the held weapon (degrees from straight up, + forward)
        self.grip = grip            # which hand holds it: "N" near, "F" far


class Build:
    """Proportions of a character."""

    def __init__(self, thigh=46, shin=46, torso=58, neck=7, head_r=15, upper=33, fore=31,
                 w_thigh=(11, 8.5), w_shin=(8.5, 6), w_arm=(7, 6), w_fore=(6, 4.5), chest=17, waist=12, hipw=13,
                 foot=20):
        self.__dict__.update(locals())
        del self.__dict__["self"]


class Skeleton:
    """Joint positions for a pose and a build, feet placed on the baseline."""

    def __init__(self, pose, build, cx=128.0):
        b, p = build, pose
        self.b, self.p = b, p
        hip = (0.0, 0.0)
        self.kneeN = add(hip, down(p.legN[0]), b.thigh)
        self.ankN = add(self.kneeN, down(p.legN[1]), b.shin)
        self.kneeF = add(hip, down(p.legF[0]), b.thigh)
        self.ankF = add(self.kneeF, down(p.legF[1]), b.shin)
        self.shoulder = add(hip, up(p.lean), b.torso)
        self.neck = add(self.shoulder, up(p.lean + p.head), b.neck)
        self.headc = add(self.neck, up(p.lean + p.head), b.head_r * 0.9)
        sh = add(self.shoulder, down(p.lean), 4)
        self.shoulderN = sh
        self.elbowN = add(sh, down(p.armN[0]), b.upper)
        self.handN = add(self.elbowN, down(p.armN[1]), b.fore)
        self.elbowF = add(sh, down(p.armF[0]), b.upper)
        self.handF = add(self.elbowF, down(p.armF[1]), b.fore)
        self.footdirN = p.footN if p.footN is not None else self._foot(p.legN[1], self.ankN)
        self.footdirF = p.footF if p.footF is not None else self._foot(p.legF[1], self.ankF)
        self.hip = hip
        # Place on the canvas: the lowest ankle rests on the baseline unless the pose fixes the hip.
        toeN = add(self.ankN, down(self.footdirN), b.foot)
        toeF = add(self.ankF, down(self.footdirF), b.foot)
        low = max(self.ankN[1] + 6.5, self.ankF[1] + 6.5, toeN[1] + 4.5, toeF[1] + 4.5)
        oy = (BASELINE - low - p.lift) if p.hip is None else p.hip
        ox = cx + p.dx
        self.offset = (ox, oy)

    @staticmethod
    def _foot(shin, ank):
        return 90 if abs(shin) < 25 else shin + 75

    def at(self, pt):
        return (pt[0] + self.offset[0], pt[1] + self.offset[1])


def foot_shape(ank, a, length, r=5.5):
    toe = add(ank, down(a), length)
    return limb(ank, toe, r + 1, r - 1)


class Style:
    def __init__(self, body="#15111c", far="#2d2540", rim="#ff9a66", rim_alpha=0.55, accent="#e0262f",
                 accent_hi="#ff6a4f", eye="#ffe6cc"):
        self.__dict__.update(locals())
        del self.__dict__["self"]


def body_parts(sk, style, deco):
    """The figure in draw order as (layer, svg) pairs; layers: back, far, body, near, front."""
    b, p = sk.b, sk.p
    T = sk.at
    out = []
    # Far limbs: lighter tone so overlaps read in silhouette.
    fa = style.far
    out.append(("far", path(limb(T(sk.hip), T(sk.kneeF), *b.w_thigh) + limb(T(sk.kneeF), T(sk.ankF), *b.w_shin)
                            + foot_shape(T(sk.ankF), sk.footdirF, b.foot), fa)))
    out.append(("far", path(limb(T(sk.shoulderN), T(sk.elbowF), *b.w_arm) + limb(T(sk.elbowF), T(sk.handF), *b.w_fore), fa)
                + circle(T(sk.handF), b.w_fore[1] + 1.5, fa)))
    # Torso: hips, waist, chest, shoulders.
    ax = up(p.lean)
    nx = (-ax[1], ax[0])  # points to the back when facing right... forward normal
    def side(t, w):
        c = add(sk.hip, ax, b.torso * t)
        return (T(add(c, nx, w)), T(add(c, nx, -w)))
    rows = [(-0.08, b.hipw), (0.35, b.waist), (0.75, b.chest), (1.02, b.chest * 0.7)]
    front, back = [], []
    for t, w in rows:
        l, r = side(t, w)
        front.append(l)
        back.append(r)
    torso = smooth_closed(front + back[::-1])
    out.append(("body", path(torso, style.body)))
    out.append(("body", path(limb(T(sk.shoulder), T(sk.neck), 5.5, 5), style.body)))
    out.append(("body", circle(T(sk.headc), b.head_r, style.body)))
    # Near leg and arm.
    out.append(("near", path(limb(T(sk.hip), T(sk.kneeN), *b.w_thigh) + limb(T(sk.kneeN), T(sk.ankN), *b.w_shin)
                             + foot_shape(T(sk.ankN), sk.footdirN, b.foot), style.body)))
    out.append(("front", path(limb(T(sk.shoulderN), T(sk.elbowN), *b.w_arm) + limb(T(sk.elbowN), T(sk.handN), *b.w_fore),
                              style.body) + circle(T(sk.handN), b.w_fore[1] + 1.5, style.body)))
    for item in deco(sk, style):
        out.append(item)
    return out


ORDER = {"back": 0, "far": 1, "body": 2, "near": 3, "head": 4, "front": 5, "weapon": 6, "fx": 7}


class Outline:
    """A halo drawn round the whole silhouette, so a figure reads against others like it."""

    def __init__(self, colour="#ffe2b8", width=4.0, alpha=0.8):
        self.colour, self.width, self.alpha = colour, width, alpha


def _recolour(svg, fill, stroke_width=None):
    """The figure's shapes in one flat colour (and widened by a stroke), for rims and halos."""
    paint = f'fill="{fill}"'
    if stroke_width:
        paint += f' stroke="{fill}" stroke-width="{f(stroke_width)}" stroke-linejoin="round"'
    return re.sub(r'fill="#[0-9a-fA-F]{6}"', paint, svg)


def figure_svg(sk, style, deco, rim=True, outline=None):
    parts = sorted(body_parts(sk, style, deco), key=lambda x: ORDER[x[0]])
    inner = "".join(s for _, s in parts)
    rot = ""
    if sk.p.rot:
        hx, hy = sk.at(sk.hip)
        rot = f' transform="rotate({f(sk.p.rot)} {f(hx)} {f(hy)})"'
    under = ""
    if outline is not None:
        # Every shape but the effects, stroked twice the halo's width: the inner half hides
        # under the figure, the outer half rings it.
        sil = "".join(s for layer, s in parts if layer != "fx")
        under += f'<g opacity="{f(outline.alpha)}">{_recolour(sil, outline.colour, outline.width * 2)}</g>'
    if rim:
        # A warm rim of the setting sun: the silhouette repeated, lightened and nudged up-forward.
        sil = "".join(s for layer, s in parts if layer not in ("fx", "weapon"))
        under += f'<g opacity="{style.rim_alpha}" transform="translate(1.6 -1.6)">{_recolour(sil, style.rim)}</g>'
    return f"<g{rot}>{under}{inner}</g>"


def katana(hand, angle, length=74, blade="#dfe7f0", hilt="#15111c", edge="#ffffff", width=4.6):
    """A sword held at hand, pointing at angle (degrees from straight up, + forward)."""
    d = up(angle)
    back = add(hand, d, -10)
    guard = add(hand, d, 6)
    tip = add(guard, d, length)
    n = (-d[1], d[0])
    mid = add(add(guard, d, length * 0.6), n, 1.2)
    blade_d = (f"M{f(guard[0] + n[0] * width / 2)} {f(guard[1] + n[1] * width / 2)}"
               f"Q{f(mid[0] + n[0] * width / 2)} {f(mid[1] + n[1] * width / 2)} {f(tip[0])} {f(tip[1])}"
               f"Q{f(mid[0] - n[0] * width / 2)} {f(mid[1] - n[1] * width / 2)} "
               f"{f(guard[0] - n[0] * width / 2)} {f(guard[1] - n[1] * width / 2)}Z")
    g1 = add(guard, n, 5)
    g2 = add(guard, n, -5)
    return (path(blade_d, blade) + path(limb(back, guard, 2.6, 2.6), hilt) +
            path(limb(g1, g2, 1.8, 1.8), hilt))
