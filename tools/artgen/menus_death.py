"""The art of losing and pausing a run: the Eight-Span Mirror's death warning, the
death menu's panel and its title band, the assist hint panel and the empty ability
slot. The red death warning, the hint badges, the ability buttons and the cooldown
overlay are drawn with the HUD in interface.py and scenery.py."""
import math
from figure import f
from uikit import (INK, INK2, LACQ, RED, RED_HI, RED_LO, GOLD, GOLD_HI, GOLD_LO, PAPER,
                   lgrad, rgrad, circ, ring, p, sp, rrect, rrect_line, poly_d, round_base, shadowed)

C = (0.5, 0.5)


def death_warning_mirror():
    """The mirror's warning: the same frame as the red one in cold silver and violet, with
    shards of glass broken off its inner edge, so an equipped mirror reads at a glance."""
    w, h = 1024, 576
    defs = ('<radialGradient id="dm" gradientUnits="userSpaceOnUse" cx="512" cy="288" r="620">'
            '<stop offset="45%" stop-color="#5b3a9a" stop-opacity="0"/>'
            '<stop offset="75%" stop-color="#5b3a9a" stop-opacity="0.45"/>'
            '<stop offset="100%" stop-color="#22103f" stop-opacity="0.95"/></radialGradient>')
    inner = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#dm)"/>'
    inner += p(f"M0 0H{w}V{h}H0ZM24 24V{h - 24}H{w - 24}V24Z", "#b9c6ff", ' fill-rule="evenodd" opacity="0.55"')
    inner += p(f"M0 0H{w}V{h}H0ZM10 10V{h - 10}H{w - 10}V10Z", "#eef2ff", ' fill-rule="evenodd" opacity="0.7"')
    # shards along the inner edge, fixed by index so the art does not change between runs
    shards = ""
    for i in range(28):
        t = (i + 0.5) / 28
        if i % 4 == 0:
            x, y, nx, ny = t * w, 24, 0, 1
        elif i % 4 == 1:
            x, y, nx, ny = t * w, h - 24, 0, -1
        elif i % 4 == 2:
            x, y, nx, ny = 24, t * h, 1, 0
        else:
            x, y, nx, ny = w - 24, t * h, -1, 0
        L = 26 + (i * 37) % 30
        s = 10 + (i * 13) % 10
        tx, ty = -ny, nx
        pts = [(x - tx * s, y - ty * s), (x + tx * s, y + ty * s), (x + nx * L + tx * s * 0.3, y + ny * L + ty * s * 0.3)]
        shards += p(poly_d(pts), "#dfe6ff", ' opacity="0.55"')
        shards += sp(poly_d(pts), "#ffffff", 1.5, ' opacity="0.6"')
    inner += shards
    return inner, defs, w, h


def title_band(w=640, h=120):
    """A brush band behind a menu title: ink with a ragged red edge."""
    top = [(0, 26)]
    for i in range(1, 16):
        top.append((w * i / 16, 18 + (i * 7) % 14))
    top.append((w, 30))
    bottom = [(w, h - 24)]
    for i in range(15, 0, -1):
        bottom.append((w * i / 16, h - 16 - (i * 11) % 16))
    bottom.append((0, h - 30))
    d = poly_d(top + bottom)
    return (p(d, RED_LO, ' opacity="0.9" transform="translate(0 6)"') + p(d, INK) +
            sp(d, RED, 3, ' opacity="0.8"'))


def death_panel(w=512, h=364):
    """The death menu: black lacquer cracked by a red slash, in a red and gold frame."""
    defs = lgrad("dp", 0, 0, 0, h, [(0, "#2a0d14"), (60, LACQ), (100, "#0c0810")])
    d = (rrect(0, 6, w, h - 6, 26, INK, ' opacity="0.45"') +
         rrect(0, 0, w, h - 6, 26, "url(#dp)") +
         rrect_line(6, 6, w - 12, h - 18, 21, RED, 4) +
         rrect_line(18, 18, w - 36, h - 42, 12, GOLD, 1.5, ' opacity="0.5"'))
    slash = f"M{w * 0.08} {h * 0.86}C{w * 0.35} {h * 0.62} {w * 0.62} {h * 0.44} {w * 0.94} {h * 0.12}"
    d += sp(slash, RED, 10, ' opacity="0.1" stroke-linecap="round"')
    d += sp(slash, RED_HI, 3, ' opacity="0.12" stroke-linecap="round"')
    for x, y in ((18, 18), (w - 18, 18), (18, h - 24), (w - 18, h - 24)):
        d += circ(x, y, 4.5, GOLD_HI)
    return d, defs


def hint_panel(w=520, h=150):
    """The assist hint's plate: translucent ink with a gold rule, readable over the sky."""
    return (rrect(0, 6, w, h - 6, h * 0.42, INK, ' opacity="0.3"') +
            rrect(0, 0, w, h - 6, h * 0.42, LACQ, ' opacity="0.78"') +
            rrect_line(6, 6, w - 12, h - 18, h * 0.38, GOLD, 3, ' opacity="0.8"'))


def ability_empty():
    """A tier slot with no ability: a dim disc with a dashed ring."""
    inner, defs, sheen = round_base("ae", face=("#2b2636", "#141019"), rim=("#8d8396", "#6a6172", "#3f3946"))
    inner += ring(128, 128, 58, "#8d8396", 6, ' opacity="0.6" stroke-dasharray="18 14"')
    return inner + sheen, defs


def sprites():
    out = []
    inner, defs, w, h = death_warning_mirror()
    out.append(("ui/death_warning_mirror.svg", w, h, inner, defs, C, False))
    out.append(("ui/menu/title_band.svg", 640, 120, title_band(), "", C, False))
    d, defs = death_panel()
    out.append(("ui/menu/panel_death.svg", 512, 364, d, defs, C, False))
    out.append(("ui/hud/hint_panel.svg", 520, 150, hint_panel(), "", C, False))
    d, defs = ability_empty()
    out.append(("ui/hud/ability_empty.svg", 256, 256, d, defs, C, False))
    return out
