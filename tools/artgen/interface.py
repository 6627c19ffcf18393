"""Interface art: the in-run HUD (action buttons, streak bar, plates, ability buttons),
menu panels and buttons, round icon buttons, toggles, sliders, coins, medals and the
death-menu emblems. Round buttons share one 256 x 256 base so they read as one set."""
import math
from figure import f, disc
from chars import puff
from uikit import (INK, INK2, LACQ, RED, RED_HI, RED_LO, GOLD, GOLD_HI, GOLD_LO, PAPER, PAPER_LO,
                   lgrad, rgrad, circ, ring, p, sp, rrect, rrect_d, rrect_line, poly_d, star_d, shadowed,
                   glow, round_base, round_button, paper_panel, lacquer_panel, wide_button)

C = (0.5, 0.5)


# ------------------------------------------------------------------ glyphs (256 box, centre 128)

def g_slash(c):
    blade = "M58 196C96 132 142 88 206 54C162 98 118 140 70 204Z"
    echo = "M92 204C124 166 156 138 200 112C168 142 138 170 102 210Z"
    return p(blade, c) + p(echo, c, ' opacity="0.55"')


def g_chevrons(c):
    out = ""
    for i, x in enumerate((70, 112, 154)):
        a = (0.45, 0.7, 1.0)[i]
        out += sp(f"M{x} 82L{x + 36} 128L{x} 174", c, 20, f' opacity="{a}"')
    return out


def g_pause(c):
    return rrect(90, 76, 28, 104, 9, c) + rrect(138, 76, 28, 104, 9, c)


def g_play(c):
    return p("M102 74C102 66 110 62 117 66L186 120C192 124 192 132 186 136L117 190C110 194 102 190 102 182Z", c)


def g_home(c):
    roof = "M52 124L128 62L204 124L190 136L128 86L66 136Z"
    eave = "M44 126C60 126 72 120 80 112L128 74L176 112C184 120 196 126 212 126L204 136C186 136 172 128 164 120L128 92L92 120C84 128 70 136 52 136Z"
    house = "M78 124L128 84L178 124V192H144V152H112V192H78Z"
    return p(eave, c) + p(house, c) + p(roof, c, ' opacity="0"')


def g_retry(c):
    a0, a1 = math.radians(-60), math.radians(215)
    r = 58
    x0, y0 = 128 + r * math.cos(a0), 132 + r * math.sin(a0)
    x1, y1 = 128 + r * math.cos(a1), 132 + r * math.sin(a1)
    arc = sp(f"M{f(x0)} {f(y0)}A{r} {r} 0 1 1 {f(x1)} {f(y1)}", c, 20)
    head = p(f"M{f(x0 + 34)} {f(y0 - 26)}L{f(x0 + 6)} {f(y0 + 26)}L{f(x0 - 36)} {f(y0 - 12)}Z", c)
    return arc + head


def g_back(c):
    return sp("M184 128H82", c, 24) + sp("M122 82L76 128L122 174", c, 24)


def g_next(c):
    return sp("M104 76L158 128L104 180", c, 26)


def g_prev(c):
    return sp("M152 76L98 128L152 180", c, 26)


def g_gear(c):
    n, ro, ri = 8, 76, 58
    pts = []
    for i in range(n):
        a = i / n * 2 * math.pi
        for da, r in ((-0.2, ri), (-0.13, ro), (0.13, ro), (0.2, ri)):
            pts.append((128 + math.cos(a + da) * r, 128 + math.sin(a + da) * r))
    return p(poly_d(pts) + disc((128, 128), 26), c, ' fill-rule="evenodd"')


def g_bag(c):
    body = "M66 102H190L200 196C200 204 194 208 188 208H68C62 208 56 204 56 196Z"
    return p(body, c) + sp("M96 112V92C96 60 160 60 160 92V112", c, 14) + circ(96, 116, 8, INK, ' opacity="0.6"') + circ(160, 116, 8, INK, ' opacity="0.6"')


def g_helmet(c):
    horns = "M128 96L78 40C74 36 68 40 72 46L112 104ZM128 96L178 40C182 36 188 40 184 46L144 104Z"
    dome = "M70 140C70 100 96 82 128 82C160 82 186 100 186 140Z"
    brim = "M48 150C48 142 54 138 62 138H194C202 138 208 142 208 150L196 176C194 182 188 184 182 182L128 168L74 182C68 184 62 182 60 176Z"
    crest = disc((128, 108), 11)
    return p(horns, c) + p(dome, c) + p(brim, c) + p(crest, INK, ' opacity="0.55"')


def g_podium(c):
    return (rrect(100, 118, 56, 88, 6, c) + rrect(44, 148, 54, 58, 6, c) + rrect(158, 166, 54, 40, 6, c) +
            p(star_d(128, 82, 26, 11), c))


def g_bars(c):
    return (rrect(60, 150, 34, 50, 6, c) + rrect(111, 116, 34, 84, 6, c) + rrect(162, 74, 34, 126, 6, c) +
            rrect(48, 204, 160, 10, 5, c))


def g_video(c):
    frame = rrect_d(48, 74, 160, 112, 16)
    holes = "".join(rrect_d(x, y, 14, 12, 3) for x in (60, 84, 108, 132, 156, 180) for y in (82, 164))
    window = rrect_d(58, 98, 140, 60, 6)
    tri = "M114 106L152 128L114 150Z"
    return p(frame + holes + window, c, ' fill-rule="evenodd"') + p(tri, c)


def g_speaker(c):
    return p("M58 104H88L128 70V186L88 152H58C52 152 48 148 48 142V114C48 108 52 104 58 104Z", c)


def g_sound_on(c):
    return (g_speaker(c) + sp("M150 104C162 116 162 140 150 152", c, 13) +
            sp("M170 82C194 106 194 150 170 174", c, 13))


def g_sound_off(c):
    return g_speaker(c) + sp("M152 104L196 152M196 104L152 152", c, 15)


def g_close(c):
    return sp("M82 82L174 174M174 82L82 174", c, 26)


def g_check(c):
    return sp("M70 132L110 170L188 86", c, 26)


def g_lock(c):
    body = rrect_d(66, 116, 124, 94, 16)
    hole = "M128 142a13 13 0 1 0 0.01 0ZM121 160H135L139 188H117Z"
    return sp("M90 118V96C90 54 166 54 166 96V118", c, 18) + p(body + hole, c, ' fill-rule="evenodd"')


def g_menu(c):
    return rrect(62, 78, 132, 20, 10, c) + rrect(62, 118, 132, 20, 10, c) + rrect(62, 158, 132, 20, 10, c)


def g_eye(c):
    lid = "M36 128C70 76 186 76 220 128C186 180 70 180 36 128Z"
    iris = disc((128, 128), 40)
    return (p(lid + iris, c, ' fill-rule="evenodd"') + ring(128, 128, 28, c, 7) + circ(128, 128, 13, c) +
            circ(116, 116, 6, c, ' opacity="0.6"'))


def g_claw(c):
    out = ""
    for dx in (-42, 0, 42):
        x = 128 + dx
        top, bot = 56 + abs(dx) * 0.4, 204 - abs(dx) * 0.4
        mid = (top + bot) / 2
        out += p(f"M{f(x + 26)} {f(top)}C{f(x + 14)} {f(mid - 30)} {f(x + 6)} {f(mid + 20)} {f(x - 22)} {f(bot)}"
                 f"C{f(x - 8)} {f(mid + 30)} {f(x - 12)} {f(mid - 30)} {f(x + 26)} {f(top)}Z", c)
    return out


def g_sword(c, x0=70, y0=186, x1=184, y1=72):
    """A straight blade on a diagonal with a guard and grip, for the assist hints."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    g = (x0 + ux * 36, y0 + uy * 36)
    blade = poly_d([(g[0] + nx * 9, g[1] + ny * 9), (x1 + nx * 4, y1 + ny * 4), (x1 + ux * 14, y1 + uy * 14),
                    (x1 - nx * 6, y1 - ny * 6), (g[0] - nx * 9, g[1] - ny * 9)])
    guard = poly_d([(g[0] + nx * 22, g[1] + ny * 22), (g[0] + nx * 22 + ux * 8, g[1] + ny * 22 + uy * 8),
                    (g[0] - nx * 22 + ux * 8, g[1] - ny * 22 + uy * 8), (g[0] - nx * 22, g[1] - ny * 22)])
    grip = poly_d([(x0 + nx * 7, y0 + ny * 7), (g[0] + nx * 7, g[1] + ny * 7), (g[0] - nx * 7, g[1] - ny * 7), (x0 - nx * 7, y0 - ny * 7)])
    return p(blade, c) + p(guard, c) + p(grip, c)


# ------------------------------------------------------------------ HUD

def action_buttons():
    out = []
    inner, defs, sheen = round_base("a", face=(RED_HI, RED_LO))
    slash = g_slash
    inner += (f'<g transform="translate(0 6)" opacity="0.5">{slash(RED_LO)}</g>' +
              f'<g opacity="0.35" transform="translate(128 128) scale(1.08) translate(-128 -128)">{slash("#ffd0c0")}</g>' +
              slash("#fff6ec") + sheen)
    out.append(("ui/hud/btn_attack", 256, 256, inner, defs))

    inner, defs = round_button("s", g_chevrons, GOLD_HI)
    out.append(("ui/hud/btn_sprint", 256, 256, inner, defs))

    inner, defs, sheen = round_base("k")
    inner += puff(128, 146, 58, 7, colour="#2a2238", shade="#2a2238", alpha=0.6).replace("<path", '<path transform="translate(0 8)"', 2)
    inner += puff(128, 142, 58, 7, colour="#e4dcf0", shade="#9a8fb4", alpha=1.0)
    inner += circ(98, 80, 16, "#e4dcf0") + circ(120, 64, 9, "#e4dcf0", ' opacity="0.8"')
    inner += sheen
    out.append(("ui/hud/btn_smoke", 256, 256, inner, defs))

    inner, defs = round_button("p", g_pause)
    out.append(("ui/hud/btn_pause", 256, 256, inner, defs))

    # abilities: tier buttons, each with an accent ring of its own colour
    inner, defs, sheen = round_base("fo", face=("#1f4a66", "#0d1a2a"))
    inner += ring(128, 128, 86, "#8ff0ff", 4, ' opacity="0.5"') + shadowed(g_eye, "#bff8ff") + sheen
    out.append(("ui/hud/ability_focus", 256, 256, inner, defs))
    inner, defs, sheen = round_base("ti", face=("#5a2a10", "#1c0f0a"))
    inner += ring(128, 128, 86, "#ff8a1f", 4, ' opacity="0.5"') + shadowed(g_claw, "#ffb050") + sheen
    out.append(("ui/hud/ability_tiger_sense", 256, 256, inner, defs))
    # cooldown overlay: covers face and rim; the game fills it radially
    out.append(("ui/hud/cooldown_overlay", 256, 256, circ(128, 128, 115, INK, ' opacity="0.72"'), ""))
    return out


def streak_bar():
    w, h = 512, 64
    frame = (rrect(0, 4, w, h - 4, 30, INK, ' opacity="0.35"') +
             rrect(0, 0, w, h - 4, 30, INK) +
             f'<path d="{rrect_d(4, 4, w - 8, h - 12, 26)}" fill="none" stroke="{GOLD}" stroke-width="3"/>' +
             rrect(12, 11, w - 24, h - 26, 19, "#0a070e", ' opacity="0.65"'))
    fill = (rrect(12, 11, w - 24, h - 26, 19, "#ffffff") +
            rrect(12, 28, w - 24, h - 43, 12, "#c8c8c8", ' opacity="0.45"') +
            rrect(24, 15, w - 48, 7, 3.5, "#ffffff"))
    return [("ui/hud/streak_bar_frame", w, h, frame, ""), ("ui/hud/streak_bar_fill", w, h, fill, "")]


def flame_d(cx, base, w, h, lean=0.0):
    top = (cx + lean, base - h)
    return (f"M{f(cx)} {f(base)}C{f(cx - w * 1.1)} {f(base)} {f(cx - w * 1.05)} {f(base - h * 0.45)} {f(cx - w * 0.55)} {f(base - h * 0.62)}"
            f"C{f(cx - w * 0.5)} {f(base - h * 0.45)} {f(cx - w * 0.2)} {f(base - h * 0.42)} {f(cx - w * 0.2)} {f(base - h * 0.55)}"
            f"C{f(cx - w * 0.25)} {f(base - h * 0.75)} {f(top[0] - w * 0.2)} {f(top[1] + h * 0.15)} {f(top[0])} {f(top[1])}"
            f"C{f(top[0] + w * 0.1)} {f(top[1] + h * 0.25)} {f(cx + w * 0.75)} {f(base - h * 0.65)} {f(cx + w * 0.6)} {f(base - h * 0.42)}"
            f"C{f(cx + w * 0.8)} {f(base - h * 0.5)} {f(cx + w * 0.85)} {f(base - h * 0.62)} {f(cx + w * 0.82)} {f(base - h * 0.7)}"
            f"C{f(cx + w * 1.15)} {f(base - h * 0.4)} {f(cx + w * 1.05)} {f(base)} {f(cx)} {f(base)}Z")


def fire():
    inner = glow(128, 150, 96, "#ff6a1f", 4, 0.1)
    inner += p(flame_d(128, 226, 74, 196, 10), INK, ' opacity="0.5" transform="translate(0 4)"')
    inner += p(flame_d(128, 222, 72, 192, 10), RED)
    inner += p(flame_d(128, 220, 52, 146, 4), "#ff8a1f")
    inner += p(flame_d(128, 216, 32, 96, 0), GOLD_HI)
    inner += p(flame_d(128, 212, 16, 50, 0), "#fff6dc")
    return [("ui/hud/streak_fire", 256, 256, inner, "")]


def plates():
    out = []
    # countdown: a lacquer plaque with clipped corners
    w, h = 320, 160
    cut = 26
    outline = lambda i: poly_d([(cut + i, i), (w - cut - i, i), (w - i, cut + i), (w - i, h - 8 - cut - i),
                                (w - cut - i, h - 8 - i), (cut + i, h - 8 - i), (i, h - 8 - cut - i), (i, cut + i)])
    defs = lgrad("cd", 0, 0, 0, h, [(0, "#2f2442"), (100, LACQ)])
    inner = (f'<g transform="translate(0 8)" opacity="0.35">{p(outline(0), INK)}</g>' + p(outline(0), INK) +
             f'<path d="{outline(6)}" fill="none" stroke="{GOLD}" stroke-width="4"/>' +
             p(outline(12), "url(#cd)") +
             f'<path d="{outline(20)}" fill="none" stroke="{GOLD}" stroke-width="1.5" opacity="0.45"/>' +
             rrect(30, 20, w - 60, 30, 14, "#ffffff", ' opacity="0.06"'))
    out.append(("ui/hud/countdown_plate", w, h, inner, defs))
    # score: a wide translucent banner with gold ends
    w, h = 512, 128
    inner = (rrect(0, 6, w, h - 6, 26, INK, ' opacity="0.3"') + rrect(0, 0, w, h - 6, 26, LACQ, ' opacity="0.8"') +
             rrect_line(6, 6, w - 12, h - 18, 21, GOLD, 3) +
             p(poly_d([(22, 61), (34, 49), (46, 61), (34, 73)]), GOLD) +
             p(poly_d([(w - 22, 61), (w - 34, 49), (w - 46, 61), (w - 34, 73)]), GOLD))
    out.append(("ui/hud/score_plate", w, h, inner, ""))
    # pop-up: a soft dark pill, edges feathered by layering
    w, h = 256, 96
    inner = "".join(rrect(i * 5, i * 5, w - i * 10, h - i * 10, (h - i * 10) / 2, INK, ' opacity="0.18"') for i in range(5))
    out.append(("ui/hud/popup_plate", w, h, inner, ""))
    # start prompt: a long soft band
    w, h = 1024, 192
    inner = "".join(rrect(i * 12, i * 9, w - i * 24, h - i * 18, (h - i * 18) / 2, LACQ, ' opacity="0.14"') for i in range(6))
    inner += rrect(120, 52, w - 240, 2, 1, GOLD, ' opacity="0.6"') + rrect(120, h - 54, w - 240, 2, 1, GOLD, ' opacity="0.6"')
    out.append(("ui/hud/start_prompt_panel", w, h, inner, ""))
    # equipment slot
    s = 192
    inner = (rrect(4, 10, s - 8, s - 10, 30, INK, ' opacity="0.35"') + rrect(4, 4, s - 8, s - 12, 30, INK) +
             rrect_line(10, 10, s - 20, s - 24, 24, GOLD, 3) +
             rrect(18, 18, s - 36, s - 40, 18, "#2a2038", ' opacity="0.75"') +
             rrect(26, 24, s - 52, 24, 12, "#ffffff", ' opacity="0.05"'))
    out.append(("ui/hud/equip_slot", s, s, inner, ""))
    return out


def hints():
    """Assist-mode hints: parchment badges with one bold glyph and an accent rim."""
    out = []

    def badge(uid, accent, glyph):
        inner = (circ(128, 136, 112, INK, ' opacity="0.35"') + circ(128, 128, 112, INK) +
                 circ(128, 128, 104, accent) + circ(128, 128, 94, INK) + circ(128, 128, 90, PAPER))
        return inner + glyph

    up = p("M104 200V132H70L128 52L186 132H152V200Z", INK)
    down = p("M104 56V124H70L128 204L186 124H152V56Z", INK)
    out.append(("ui/hud/hint_jump", 256, 256, badge("hj", "#ffd21f", up + p("M112 192V124H96L128 80L160 124H144V192Z", "#ffd21f", ' opacity="0.9"')), ""))
    out.append(("ui/hud/hint_slide", 256, 256, badge("hs", "#ff7a1a", down + p("M112 64V132H96L128 176L160 132H144V64Z", "#ff7a1a", ' opacity="0.9"')), ""))
    out.append(("ui/hud/hint_attack", 256, 256, badge("ha", RED, g_sword(INK) + g_slash(RED).replace('<path', '<path opacity="0.9" transform="translate(128 128) scale(0.62) translate(-118 -118)"')), ""))
    # Let it pass: a square plate (not a round badge) with an arrow running past, so it
    # reads apart from the strike hint by its shape at any size, not only by colour.
    calm = "#2fb3a0"
    plate = (rrect(20, 28, 216, 216, 44, INK, ' opacity="0.35"') + rrect(20, 20, 216, 216, 44, INK) +
             rrect(28, 28, 200, 200, 38, calm) + rrect(38, 38, 180, 180, 30, INK) + rrect(42, 42, 172, 172, 28, PAPER))
    past = p("M196 110V146H112V178L56 128L112 78V110Z", INK) + p("M184 120V136H100V152L72 128L100 104V120Z", calm)
    out.append(("ui/hud/hint_no_attack", 256, 256, plate + past, ""))
    return out


# ------------------------------------------------------------------ menus

def panels():
    return [("ui/menu/panel_paper", 512, 512, paper_panel(512, 512), ""),
            ("ui/menu/panel_lacquer", 512, 512, lacquer_panel(512, 512), "")]


def buttons():
    out = []
    d, defs = wide_button("bp", 512, 160, ("#ff5a4a", RED, "#9a1119"))
    out.append(("ui/menu/button_primary", 512, 160, d, defs))
    d, defs = wide_button("bs", 512, 160, ("#43365c", INK2, LACQ), rim=("#d9b56a", "#b08a3a", "#6e5220"))
    out.append(("ui/menu/button_secondary", 512, 160, d, defs))
    return out


FIT = {"equip": 0.84, "leaderboard": 0.84, "stats": 0.88, "video": 0.9, "home": 0.92, "shop": 0.92, "lock": 0.92}


def scaled(g, s):
    return lambda c: f'<g transform="translate(128 128) scale({s}) translate(-128 -128)">{g(c)}</g>'


ICONS = [
    ("home", g_home), ("retry", g_retry), ("back", g_back), ("next", g_next), ("prev", g_prev),
    ("settings", g_gear), ("shop", g_bag), ("equip", g_helmet), ("leaderboard", g_podium), ("stats", g_bars),
    ("video", g_video), ("sound_on", g_sound_on), ("sound_off", g_sound_off), ("close", g_close),
    ("check", g_check), ("lock", g_lock), ("play", g_play), ("menu", g_menu),
]


def icon_buttons():
    out = []
    for name, g in ICONS:
        if name in FIT:
            g = scaled(g, FIT[name])
        if name == "play":
            inner, defs = round_button("b", g, "#fff6ec", face=("#ff5a4a", RED_LO))
        elif name == "video":
            inner, defs = round_button("b", g, GOLD_HI)
        else:
            inner, defs = round_button("b", g)
        out.append((f"ui/icons/{name}", 256, 256, inner, defs))
    return out


def toggles_sliders():
    out = []
    w, h = 256, 128
    for on in (True, False):
        track = RED if on else "#3a2f4c"
        kx = 192 if on else 64
        inner = (rrect(0, 8, w, h - 8, 60, INK, ' opacity="0.35"') + rrect(0, 0, w, h - 8, 60, INK) +
                 rrect(6, 6, w - 12, h - 20, 54, GOLD if on else "#6e5a86") +
                 rrect(12, 12, w - 24, h - 32, 48, track) +
                 rrect(26, 18, w - 52, 22, 11, "#ffffff", ' opacity="0.1"'))
        if on:
            inner += sp("M50 60L64 74L88 46", "#fff6ec", 10)
        else:
            inner += ring(190, 60, 18, "#8d7fa3", 8)
        inner += circ(kx, 64, 46, INK, ' opacity="0.45"') + circ(kx, 60, 46, INK) + circ(kx, 60, 40, PAPER) + circ(kx - 8, 50, 16, "#ffffff", ' opacity="0.45"')
        out.append((f"ui/menu/toggle_{'on' if on else 'off'}", w, h, inner, ""))
    w, h = 512, 48
    track = (rrect(0, 4, w, h - 4, 20, INK, ' opacity="0.35"') + rrect(0, 0, w, h - 4, 20, INK) +
             rrect_line(3, 3, w - 6, h - 10, 17, GOLD, 2, ' opacity="0.7"') + rrect(10, 10, w - 20, h - 24, 12, "#0a070e", ' opacity="0.7"'))
    defs = lgrad("sf", 0, 10, 0, h - 14, [(0, GOLD_HI), (60, GOLD), (100, GOLD_LO)])
    fillb = rrect(10, 10, w - 20, h - 24, 12, "url(#sf)") + rrect(18, 13, w - 36, 4, 2, "#ffffff", ' opacity="0.45"')
    out.append(("ui/menu/slider_track", w, h, track, ""))
    out.append(("ui/menu/slider_fill", w, h, fillb, defs))
    defs = rgrad("kn", 40, 36, 50, [(0, GOLD_HI), (70, GOLD), (100, GOLD_LO)])
    knob = circ(48, 52, 42, INK, ' opacity="0.4"') + circ(48, 48, 42, INK) + circ(48, 48, 35, "url(#kn)") + circ(48, 48, 12, RED) + ring(48, 48, 24, INK, 2, ' opacity="0.35"')
    out.append(("ui/menu/slider_knob", 96, 96, knob, defs))
    return out


def coin(uid="c"):
    defs = (rgrad(f"{uid}g", 100, 90, 150, [(0, "#fff0b8"), (45, GOLD_HI), (80, GOLD), (100, GOLD_LO)]) +
            lgrad(f"{uid}e", 0, 20, 0, 236, [(0, GOLD), (100, "#7a4c08")]))
    hole = rrect_d(106, 106, 44, 44, 4)
    inner = (circ(128, 136, 112, INK, ' opacity="0.35"') + circ(128, 128, 112, INK) +
             p(disc((128, 128), 104) + hole, f"url(#{uid}e)", ' fill-rule="evenodd"') +
             p(disc((128, 124), 94) + rrect_d(102, 102, 52, 52, 6), f"url(#{uid}g)", ' fill-rule="evenodd"') +
             ring(128, 124, 72, GOLD_LO, 5, ' opacity="0.55"') +
             p(rrect_d(98, 98, 60, 60, 8) + hole, INK, ' fill-rule="evenodd"') +
             p(rrect_d(104, 104, 48, 48, 5) + rrect_d(108, 108, 40, 40, 3), GOLD_LO, ' fill-rule="evenodd" opacity="0.8"'))
    # four raised marks on the rim band and a sparkle
    for a in range(4):
        ang = math.radians(a * 90 + 45)
        inner += circ(128 + math.cos(ang) * 54, 124 + math.sin(ang) * 54, 8, "#fff0b8", ' opacity="0.8"')
    inner += p("M70 64C80 52 96 44 112 42C98 50 86 60 78 72Z", "#ffffff", ' opacity="0.55"')
    return inner, defs


def medals():
    out = []
    metals = {
        "gold": (("#fff4c4", GOLD_HI, GOLD, GOLD_LO), RED),
        "silver": (("#ffffff", "#e6ebf2", "#b3bcc9", "#6c7584"), "#3f8cff"),
        "bronze": (("#ffd9b8", "#f0a36a", "#c06a32", "#6e3512"), "#2e8a55"),
    }

    def medal(uid, shades, ribbon, with_ribbon=True, emblem="star"):
        defs = rgrad(f"{uid}m", 104, 120, 120, [(0, shades[0]), (40, shades[1]), (80, shades[2]), (100, shades[3])])
        inner = ""
        cy, r = (156, 76) if with_ribbon else (136, 88)
        if with_ribbon:
            inner += p("M70 14H118L128 118H96Z", ribbon) + p("M138 14H186L160 118H128Z", ribbon)
            inner += p("M70 14H84L110 118H96Z", "#ffffff", ' opacity="0.22"') + p("M172 14H186L160 118H146Z", INK, ' opacity="0.3"')
            inner += sp("M70 14H118L128 118H96ZM138 14H186L160 118H128Z", INK, 5)
        inner += circ(128, cy + 8, r + 8, INK, ' opacity="0.35"') + circ(128, cy, r + 8, INK) + circ(128, cy, r, shades[3])
        inner += circ(128, cy - 3, r - 4, f"url(#{uid}m)")
        inner += ring(128, cy - 3, r - 18, shades[3], 4, ' opacity="0.6"')
        k = r / 76
        if emblem == "star":
            inner += sp(star_d(128, cy - 1, 40 * k, 17 * k), shades[3], 5, fill=shades[0])
        else:
            inner += sp(poly_d([(128, cy - 36 * k), (128 + 34 * k, cy - 2), (128, cy + 32 * k), (128 - 34 * k, cy - 2)]), shades[3], 5, fill=shades[0])
        inner += p(f"M{f(128 - r * 0.76)} {f(cy - r * 0.3)}C{f(128 - r * 0.64)} {f(cy - r * 0.62)} {f(128 - r * 0.38)} {f(cy - r * 0.8)} {f(128 - r * 0.1)} {f(cy - r * 0.86)}"
                   f"C{f(128 - r * 0.34)} {f(cy - r * 0.7)} {f(128 - r * 0.52)} {f(cy - r * 0.5)} {f(128 - r * 0.62)} {f(cy - r * 0.2)}Z", "#ffffff", ' opacity="0.5"')
        return inner, defs

    for name, (shades, ribbon) in metals.items():
        inner, defs = medal(name[0], shades, ribbon)
        out.append((f"ui/medals/medal_{name}", 256, 256, inner, defs))
    # lower ranks: plain discs without ribbon, from jade down to ash
    lower = [("#d8ffe9", "#6fe0a4", "#2f9c64", "#14503a"), ("#dce9ff", "#7fb0ff", "#3f6ccf", "#1a2f6e"),
             ("#f0e0ff", "#c49bff", "#8452d6", "#3e2270"), ("#f4e2d2", "#c99a72", "#8e5e3a", "#4a2e18"),
             ("#eef0f4", "#a8adb8", "#6c7180", "#34363f"), ("#f4ecd8", "#d4c29c", "#9c8862", "#50442c"),
             ("#d8d2e2", "#8d839e", "#5a5168", "#2a2432")]
    for i, shades in enumerate(lower):
        inner, defs = medal(f"r{i}", shades, None, with_ribbon=False, emblem="diamond")
        out.append((f"ui/medals/rank_{i + 4:02d}", 256, 256, inner, defs))
    return out


def emblems():
    """The death menu's pictures and a few badges, without a button base."""
    out = []
    # skull
    skull = ("M128 34C74 34 44 72 44 118C44 148 58 168 78 178V206C78 214 84 220 92 220H164C172 220 178 214 178 206V178"
             "C198 168 212 148 212 118C212 72 182 34 128 34Z")
    holes = (p("M70 118C70 100 84 92 100 94C116 96 120 112 116 126C112 140 94 146 82 140C74 136 70 128 70 118Z", INK) +
             p("M186 118C186 100 172 92 156 94C140 96 136 112 140 126C144 140 162 146 174 140C182 136 186 128 186 118Z", INK) +
             p("M128 142L140 168H116Z", INK))
    teeth = "".join(rrect(x, 188, 4, 32, 2, INK) for x in (108, 126, 144))
    inner = (p(skull, INK, ' transform="translate(0 8)" opacity="0.4"') + sp(skull, INK, 16, fill=PAPER) + holes + teeth +
             p("M84 62C96 50 112 44 128 44C110 52 98 62 90 74Z", "#ffffff", ' opacity="0.6"') +
             circ(100, 118, 6, RED, ' opacity="0.9"') + circ(156, 118, 6, RED, ' opacity="0.9"'))
    out.append(("ui/menu/skull", 256, 256, inner, ""))

    # lotus, rising in gold light
    defs = (lgrad("lp", 0, 40, 0, 200, [(0, "#fff6e8"), (55, "#ffb0a0"), (100, RED)]) +
            lgrad("ls", 0, 80, 0, 200, [(0, "#ffe6d8"), (100, "#d0303a")]))
    inner = glow(128, 130, 110, GOLD_HI, 5, 0.1)
    for a in range(12):
        ang = math.radians(a * 30)
        inner += sp(f"M{f(128 + math.cos(ang) * 70)} {f(130 + math.sin(ang) * 70)}L{f(128 + math.cos(ang) * 112)} {f(130 + math.sin(ang) * 112)}", GOLD_HI, 6, ' opacity="0.35"')

    def petal(angle, length, width, grad):
        d = f"M128 196C{f(128 - width)} {f(196 - length * 0.4)} {f(128 - width * 0.5)} {f(196 - length * 0.85)} 128 {f(196 - length)}" \
            f"C{f(128 + width * 0.5)} {f(196 - length * 0.85)} {f(128 + width)} {f(196 - length * 0.4)} 128 196Z"
        return sp(d, INK, 7, f' transform="rotate({angle} 128 196)"', fill=grad)

    for ang, L, wd, g in ((-68, 118, 40, "url(#ls)"), (68, 118, 40, "url(#ls)"), (-36, 138, 44, "url(#lp)"),
                          (36, 138, 44, "url(#lp)"), (0, 160, 48, "url(#lp)")):
        inner += petal(ang, L, wd, g)
    inner += sp("M70 204C100 216 156 216 186 204", GOLD, 10)
    inner += p("M128 60C120 78 118 100 122 130C112 100 114 78 128 60Z", "#ffffff", ' opacity="0.6"')
    out.append(("ui/menu/lotus", 256, 256, inner, defs))

    # gift box
    defs = lgrad("gb", 0, 110, 0, 228, [(0, "#ff4a44"), (100, "#9a1119")])
    box = rrect_d(50, 112, 156, 110, 10)
    lid = rrect_d(38, 88, 180, 36, 10)
    inner = (rrect(40, 96, 180, 136, 12, INK, ' opacity="0.35"') +
             sp(box, INK, 10, fill="url(#gb)") + sp(lid, INK, 10, fill=RED) +
             rrect(112, 88, 32, 134, 2, GOLD) + rrect(112, 88, 8, 134, 2, GOLD_HI) +
             rrect(48, 124, 160, 8, 0, INK, ' opacity="0.45"') +
             sp("M128 86C106 50 70 52 74 72C78 90 112 88 128 86Z", INK, 8, fill=GOLD) +
             sp("M128 86C150 50 186 52 182 72C178 90 144 88 128 86Z", INK, 8, fill=GOLD) +
             circ(128, 84, 12, GOLD_HI) + ring(128, 84, 12, INK, 6) +
             rrect(46, 94, 60, 8, 4, "#ffffff", ' opacity="0.3"'))
    out.append(("ui/menu/gift", 256, 256, inner, defs))

    inner, defs = coin()
    out.append(("ui/menu/coin", 256, 256, inner, defs))

    # small badges: equipped / owned check, top level star, a level mark, new best rosette
    s = 96
    inner = circ(48, 51, 42, INK, ' opacity="0.35"') + circ(48, 48, 42, INK) + circ(48, 48, 36, GOLD) + sp("M28 50L42 64L68 34", INK, 10)
    out.append(("ui/menu/badge_check", s, s, inner, ""))
    inner = p(star_d(48, 52, 46, 20), INK, ' opacity="0.35"') + sp(star_d(48, 50, 40, 17), INK, 8, fill=GOLD_HI)
    out.append(("ui/menu/badge_star", s, s, inner, ""))
    inner = p(poly_d([(32, 4), (60, 32), (32, 60), (4, 32)]), INK) + p(poly_d([(32, 12), (52, 32), (32, 52), (12, 32)]), GOLD) + p(poly_d([(32, 12), (52, 32), (32, 32)]), GOLD_HI)
    out.append(("ui/menu/level_mark", 64, 64, inner, ""))
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        r = 112 if i % 2 == 0 else 98
        pts.append((128 + math.cos(a) * r, 120 + math.sin(a) * r))
    inner = (p("M86 170L60 240L88 226L102 250L122 186Z", RED) + p("M170 170L196 240L168 226L154 250L134 186Z", RED) +
             p(poly_d(pts), INK) + p(poly_d([(128 + (x - 128) * 0.9, 120 + (y - 120) * 0.9) for x, y in pts]), GOLD) +
             circ(128, 120, 72, INK) + circ(128, 120, 64, RED) + p(star_d(128, 124, 46, 20), INK, ' opacity="0.5"') +
             p(star_d(128, 120, 44, 19), GOLD_HI))
    out.append(("ui/menu/badge_new_best", 256, 256, inner, ""))
    return out


def sprites():
    out = []
    for group in (action_buttons(), streak_bar(), fire(), plates(), hints(), panels(), buttons(), icon_buttons(),
                  toggles_sliders(), medals(), emblems()):
        for key, w, h, inner, defs in group:
            out.append((key + ".svg", w, h, inner, defs, C, False))
    return out
