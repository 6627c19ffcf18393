"""Item icons, one per catalogue item, named by the item in snake case. All share a
256 x 256 canvas, an ink outline and a soft ground shadow; the pendants share one
medallion, the plates one shield, and the legendary items stand in a gold radiance."""
import math
from figure import f, disc
from uikit import (INK, RED, RED_HI, RED_LO, GOLD, GOLD_HI, GOLD_LO, PAPER, lgrad, rgrad, circ, ring, p, sp,
                   rrect, rrect_d, poly_d, star_d, glow)

OUT = 8  # outline width


def ground(y=234, rx=78):
    return f'<ellipse cx="128" cy="{y}" rx="{rx}" ry="12" fill="{INK}" opacity="0.3"/>'


def ell(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{extra}/>'


def ell_d(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)}a{f(rx)} {f(ry)} 0 1 0 {f(2 * rx)} 0a{f(rx)} {f(ry)} 0 1 0 {f(-2 * rx)} 0Z")


def shine(d, alpha=0.55):
    return p(d, "#ffffff", f' opacity="{alpha}"')


# ------------------------------------------------------------------ consumables

def dragons_teardrop():
    defs = rgrad("td", 104, 120, 120, [(0, "#f0fdff"), (35, "#8ff0ff"), (75, "#2f9ee0"), (100, "#173d9a")])
    drop = "M128 24C150 74 204 118 204 164C204 206 170 232 128 232C86 232 52 206 52 164C52 118 106 74 128 24Z"
    inner = ground(238, 66) + glow(128, 160, 90, "#7fe8ff", 3, 0.1)
    inner += sp(drop, INK, OUT, fill="url(#td)")
    # a small gold dragon coiled inside: a spiral body with a head and whiskers
    coil = "M150 196C116 208 88 186 96 160C104 134 140 132 150 152C158 170 138 184 124 174"
    inner += sp(coil, "#7a4c08", 12, ' opacity="0.5"') + sp(coil, GOLD, 8)
    inner += circ(150, 196, 9, GOLD) + sp("M156 192L176 180M156 198L178 200", GOLD_HI, 3)
    inner += shine("M92 140C92 112 108 88 120 70C114 96 108 118 106 146C104 158 92 156 92 140Z", 0.7)
    inner += circ(164, 196, 6, "#ffffff", ' opacity="0.5"')
    return inner, defs


PLATE = "M58 48H198C206 48 212 54 212 62V144C212 190 176 218 128 236C80 218 44 190 44 144V62C44 54 50 48 58 48Z"
PLATE_IN = "M68 62H188C194 62 198 66 198 72V142C198 180 168 204 128 220C88 204 58 180 58 142V72C58 66 62 62 68 62Z"


def plate(uid, shades, deco):
    defs = (lgrad(f"{uid}a", 40, 40, 220, 230, [(0, shades[0]), (45, shades[1]), (100, shades[2])]) +
            lgrad(f"{uid}b", 60, 60, 200, 220, [(0, shades[1]), (100, shades[3])]))
    inner = ground(240, 80) + sp(PLATE, INK, OUT, fill=f"url(#{uid}a)") + p(PLATE_IN, f"url(#{uid}b)")
    # lames: the plate is laced from horizontal strips
    for y in (104, 146, 186):
        half = 70 if y < 150 else 54
        inner += sp(f"M{128 - half} {y}H{128 + half}", INK, 5, ' opacity="0.5"')
        inner += sp(f"M{128 - half} {y + 4}H{128 + half}", shades[0], 2, ' opacity="0.6"')
    inner += deco
    # red lacing across the top and lacing holes
    inner += sp("M64 78H192", RED_LO, 12) + sp("M64 76H192", RED, 8)
    for x in range(76, 190, 20):
        inner += circ(x, 77, 5, INK)
    inner += shine("M70 92C70 80 76 74 88 74H100C86 86 80 110 78 140C72 128 70 110 70 92Z", 0.35)
    return inner, defs


def steel_plate():
    deco = "".join(circ(x, y, 6, "#5c6472") + circ(x - 1.5, y - 1.5, 3, "#ffffff", ' opacity="0.8"')
                   for x, y in ((76, 124), (180, 124), (88, 166), (168, 166)))
    deco += p("M112 112L150 112L128 206Z", "#ffffff", ' opacity="0.12"')
    return plate("st", ("#ffffff", "#c9d1dc", "#6f7a8a", "#9aa4b3"), deco)


def lapis_lazuli_plate():
    import random
    rnd = random.Random(11)
    flecks = ""
    for _ in range(26):
        x, y = rnd.uniform(66, 190), rnd.uniform(92, 200)
        if abs(x - 128) > (198 - y) * 0.9 + 40:
            continue
        flecks += circ(x, y, rnd.uniform(1.6, 3.4), GOLD_HI, f' opacity="{f(rnd.uniform(0.6, 1.0))}"')
    return plate("la", ("#8fb4ff", "#2f5cc8", "#0f1f5c", "#1c3a96"), flecks)


def realgar_plate():
    veins = (sp("M70 120L104 136L96 170L128 196", "#6a1a08", 4, ' opacity="0.55"') +
             sp("M186 112L156 132L166 160L140 182", "#6a1a08", 4, ' opacity="0.55"') +
             p("M104 136L128 118L156 132L128 150Z", "#ffd0a0", ' opacity="0.35"') +
             p("M96 170L128 150L166 160L128 196Z", "#ffb070", ' opacity="0.25"'))
    return plate("re", ("#ffd08a", "#ff7a2a", "#8a2a0c", "#d8481a"), veins)


def jizo_statue():
    defs = (lgrad("jz", 60, 40, 200, 230, [(0, "#e4e2ea"), (55, "#a9a5b4"), (100, "#5f5a6c")]) +
            lgrad("jb", 0, 110, 0, 170, [(0, "#ff5a4a"), (100, RED_LO)]))
    inner = ground(238, 86)
    inner += sp("M46 214H210L202 234H54Z", INK, OUT, fill="#7d7890")
    body = "M72 214C68 170 76 130 96 112H160C180 130 188 170 184 214Z"
    inner += sp(body, INK, OUT, fill="url(#jz)")
    inner += sp("M128 104V196", INK, 3, ' opacity="0.25"')
    inner += sp("M92 96C96 40 160 40 164 96C164 112 150 122 128 122C106 122 92 112 92 96Z", INK, OUT, fill="url(#jz)")
    inner += sp("M96 70C98 42 158 42 160 70C146 62 110 62 96 70Z", INK, 5, fill=RED)  # cap
    inner += sp("M106 92C110 96 116 96 120 92M136 92C140 96 146 96 150 92", INK, 4)
    inner += sp("M122 108C126 110 130 110 134 108", INK, 3)
    inner += sp("M90 120C104 132 152 132 166 120L160 168C144 178 112 178 96 168Z", INK, 6, fill="url(#jb)")
    inner += sp("M116 178C112 168 116 158 128 150C140 158 144 168 140 178Z", INK, 5, fill="#c9c5d2")
    inner += shine("M102 84C102 64 112 54 124 52C112 60 108 72 108 86Z", 0.5)
    return inner, defs


# ------------------------------------------------------------------ charms

def maneki_neko():
    defs = lgrad("mn", 0, 40, 0, 230, [(0, "#ffffff"), (100, "#d8d2de")])
    inner = ground(238, 76)
    body = "M70 226C58 186 64 150 92 134H164C192 150 198 186 186 226Z"
    inner += sp(body, INK, OUT, fill="url(#mn)")
    # raised paw
    inner += sp("M170 150C182 120 184 96 176 70C186 58 204 62 204 78C206 100 196 130 184 156Z", INK, OUT, fill="#ffffff")
    inner += p("M182 68a6 6 0 1 0 0.01 0ZM196 70a5 5 0 1 0 0.01 0Z", "#ff9aa8")
    # head with ears
    inner += sp("M74 66L80 24L112 52ZM182 66L176 24L144 52Z", INK, OUT, fill="#ffffff")
    inner += p("M84 52L86 34L102 50ZM172 52L170 34L154 50Z", "#ff9aa8")
    inner += sp(ell_d(128, 92, 60, 50), INK, OUT, fill="url(#mn)")
    inner += p("M148 44C164 46 180 60 184 78C170 74 156 60 148 44Z", "#f08a2a")  # calico patch
    inner += p("M76 74C80 62 90 52 104 48C98 60 88 70 76 74Z", "#3a3040")
    inner += sp("M98 92C104 84 112 84 118 92M138 92C144 84 152 84 158 92", INK, 5)
    inner += p("M122 104H134L128 112Z", "#ff6a7a") + sp("M116 116C122 122 128 118 128 112C128 118 134 122 140 116", INK, 3)
    inner += sp("M74 108L96 110M72 120L96 116M182 108L160 110M184 120L160 116", INK, 2.5, ' opacity="0.7"')
    # collar, bell and a gold coin held low
    inner += sp("M82 134C110 146 146 146 174 134", RED_LO, 14) + sp("M82 132C110 144 146 144 174 132", RED, 9)
    inner += circ(128, 150, 12, INK) + circ(128, 150, 9, GOLD) + sp("M122 152H134", INK, 2.5)
    inner += sp(ell_d(104, 190, 26, 34), INK, 6, fill=GOLD) + sp("M104 164V216", GOLD_LO, 3) + p(ell_d(96, 178, 5, 10), "#fff0b8", ' opacity="0.8"')
    return inner, defs


def komainu():
    defs = (rgrad("km", 128, 120, 110, [(0, "#6fe0a4"), (70, "#2f9c64"), (100, "#14503a")]) +
            rgrad("kf", 118, 110, 70, [(0, "#fff0b8"), (60, GOLD_HI), (100, GOLD)]))
    inner = ground(238, 80)
    curls = ""
    for i in range(12):
        a = math.radians(i * 30 - 90)
        curls += disc((128 + math.cos(a) * 84, 126 + math.sin(a) * 80), 26)
    inner += sp(curls + disc((128, 126), 84), INK, OUT * 2, fill=INK)
    inner += p(curls + disc((128, 126), 84), "url(#km)")
    for i in range(12):
        a = math.radians(i * 30 - 90)
        x, y = 128 + math.cos(a) * 86, 126 + math.sin(a) * 82
        inner += sp(f"M{f(x - 8)} {f(y + 4)}C{f(x - 8)} {f(y - 10)} {f(x + 10)} {f(y - 10)} {f(x + 8)} {f(y + 2)}", GOLD, 4)
    face = "M72 110C72 74 100 60 128 60C156 60 184 74 184 110C184 150 162 184 128 184C94 184 72 150 72 110Z"
    inner += sp(face, INK, OUT, fill="url(#kf)")
    inner += sp("M84 92C96 78 110 80 118 92M138 92C146 80 160 78 172 92", INK, 8)
    inner += circ(102, 108, 15, "#ffffff") + circ(154, 108, 15, "#ffffff") + circ(104, 110, 8, INK) + circ(152, 110, 8, INK)
    inner += ring(102, 108, 15, INK, 4) + ring(154, 108, 15, INK, 4)
    inner += sp("M112 128C112 120 144 120 144 128C144 138 112 138 112 128Z", INK, 3, fill="#3a2a18")
    inner += sp("M94 150C108 140 148 140 162 150C156 172 100 172 94 150Z", INK, 6, fill=RED_LO)
    inner += p("M104 148L110 162L116 146ZM152 148L146 162L140 146Z", "#ffffff")
    return inner, defs


def hotei():
    skin = "#f0c493"
    defs = (rgrad("hb", 118, 168, 70, [(0, "#ffe6c4"), (70, skin), (100, "#c98a5a")]) +
            rgrad("hh", 116, 70, 60, [(0, "#ffe6c4"), (70, skin), (100, "#c98a5a")]) +
            lgrad("hr", 0, 100, 0, 230, [(0, "#ff8a3a"), (100, "#a83214")]))
    inner = ground(240, 92)
    inner += sp("M168 64C212 56 232 100 222 150C214 188 184 200 164 178Z", INK, OUT, fill="#e9d8b0")  # sack
    inner += sp("M176 72C190 60 204 52 214 60", INK, 6)
    robe = "M40 228C36 170 56 120 96 104H160C200 120 220 170 216 228Z"
    inner += sp(robe, INK, OUT, fill="url(#hr)")
    inner += sp(ell_d(128, 172, 52, 48), INK, OUT, fill="url(#hb)")
    inner += circ(128, 178, 4, "#a8643a")
    inner += sp("M84 120C96 150 98 190 92 226M172 120C160 150 158 190 164 226", GOLD, 6)
    # head, ears, smile
    inner += sp(ell_d(76, 78, 12, 22) + ell_d(180, 78, 12, 22), INK, 6, fill=skin)
    inner += sp(ell_d(128, 70, 50, 46), INK, OUT, fill="url(#hh)")
    inner += sp("M100 66C106 58 114 58 120 66M136 66C142 58 150 58 156 66", INK, 5)
    inner += sp("M104 88C116 104 140 104 152 88Z", INK, 5, fill=RED_LO)
    inner += sp("M94 52C100 44 106 42 112 42M144 42C150 42 156 44 162 52", INK, 4, ' opacity="0.6"')
    inner += shine("M96 48C104 34 118 28 132 28C116 34 106 42 100 56Z", 0.5)
    return inner, defs


def seven_lucky_gods():
    defs = (lgrad("sh", 0, 150, 0, 206, [(0, "#ff4a44"), (100, "#8a1018")]) +
            lgrad("ss", 0, 40, 0, 140, [(0, "#fff6e4"), (100, "#e0c99a")]))
    inner = ground(240, 100)
    inner += sp("M26 214C56 200 80 226 110 212C140 198 164 226 194 212C214 204 226 208 234 214V236H26Z", INK, 6, fill="#2f5cc8")
    inner += sp("M128 30V168", INK, 10) + sp("M128 30V168", "#7a4c28", 5)
    inner += sp("M70 40H186C190 40 192 44 190 48C180 84 180 114 190 140C192 144 190 148 186 148H70C66 148 64 144 66 140C76 114 76 84 66 48C64 44 66 40 70 40Z", INK, OUT, fill="url(#ss)")
    inner += circ(128, 94, 30, RED) + p(star_d(128, 94, 20, 8, 7), GOLD_HI)
    hull = "M22 150H234C228 180 206 206 168 208H88C50 206 28 180 22 150Z"
    inner += sp(hull, INK, OUT, fill="url(#sh)")
    inner += sp("M30 162H226", GOLD, 6)
    for i in range(7):
        x = 56 + i * 24
        inner += circ(x, 140, 11, INK) + circ(x, 139, 8, GOLD_HI) + circ(x - 2, 136, 3, "#ffffff", ' opacity="0.8"')
    inner += sp("M22 150C14 138 16 124 26 118", INK, 6) + sp("M234 150C244 136 240 120 230 114", INK, 6)
    return inner, defs


# ------------------------------------------------------------------ special items: the pendants

def pendant(uid, face, emblem, emblem_defs=""):
    defs = (lgrad(f"{uid}r", 0, 70, 0, 236, [(0, GOLD_HI), (50, GOLD), (100, GOLD_LO)]) +
            rgrad(f"{uid}f", 110, 130, 90, [(0, face[0]), (100, face[1])]) + emblem_defs)
    inner = ground(240, 70)
    inner += sp("M88 86C78 34 178 34 168 86", INK, 12) + sp("M88 86C78 34 178 34 168 86", RED, 6)
    inner += sp(rrect_d(114, 54, 28, 26, 8), INK, 6, fill=GOLD)
    inner += circ(128, 154, 86, INK) + circ(128, 154, 79, f"url(#{uid}r)") + circ(128, 154, 66, INK) + circ(128, 154, 62, f"url(#{uid}f)")
    inner += emblem
    inner += p("M72 122C82 100 100 86 122 80C104 94 92 108 84 130Z", "#ffffff", ' opacity="0.4"')
    return inner, defs


def tanuki_pendant():
    e = (sp("M84 126L92 98L114 118ZM172 126L164 98L142 118Z", INK, 5, fill="#8a5a2e") +
         sp(ell_d(128, 158, 50, 44), INK, 6, fill="#a8743e") +
         sp("M82 150C92 132 116 136 128 150C140 136 164 132 174 150C168 168 146 170 128 158C110 170 88 168 82 150Z", INK, 3, fill="#3a2616") +
         circ(106, 150, 6, "#ffffff") + circ(150, 150, 6, "#ffffff") +
         sp(ell_d(128, 180, 24, 16), INK, 4, fill=PAPER) + p(ell_d(128, 172, 9, 6), INK))
    return pendant("ta", ("#ffd08a", "#c06a32"), e)


def hydra_pendant():
    e = ""
    for x0, x1, y1, flip in ((104, 82, 128, -1), (128, 128, 110, 0), (152, 174, 128, 1)):
        neck = f"M{x0} 210C{x0} 180 {x1 - flip * 10} 170 {x1} {y1}"
        e += sp(neck, INK, 20) + sp(neck, "#3fd18a", 12)
        e += sp(ell_d(x1 + flip * 4, y1 - 6, 16, 12), INK, 5, fill="#3fd18a")
        e += circ(x1 + flip * 6, y1 - 9, 3.5, RED)
        e += sp(f"M{x1 + flip * 14} {y1 - 2}L{x1 + flip * 24} {y1 + 4}", RED, 3)
    return pendant("hy", ("#3a5a8a", "#12203a"), e)


def leaf_d(x0, y0, x1, y1, w):
    """A pointed feather from (x0, y0) to (x1, y1), widest a third of the way."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    nx, ny = -dy / L * w, dx / L * w
    m = (x0 + dx * 0.35, y0 + dy * 0.35)
    return (f"M{f(x0)} {f(y0)}Q{f(m[0] + nx)} {f(m[1] + ny)} {f(x1)} {f(y1)}"
            f"Q{f(m[0] - nx)} {f(m[1] - ny)} {f(x0)} {f(y0)}Z")


def phoenix_pendant():
    feathers = ""
    for side in (-1, 1):
        for ang, L, w in ((-70, 64, 24), (-40, 62, 24), (-10, 54, 20)):
            a = math.radians(ang)
            x1, y1 = 128 + side * math.cos(a) * L, 144 + math.sin(a) * L - 10
            feathers += leaf_d(128 + side * 6, 146, x1, y1, w)
    tail = leaf_d(128, 158, 100, 206, 18) + leaf_d(128, 158, 156, 206, 18) + leaf_d(128, 158, 128, 214, 20)
    body = "M128 124C138 124 142 134 140 146C138 158 132 164 128 172C124 164 118 158 116 146C114 134 118 124 128 124Z"
    e = (sp(tail, INK, 4, fill="#ff8a1f") + sp(feathers, INK, 4, fill=GOLD_HI) + sp(body, INK, 4, fill=GOLD) +
         sp("M128 126C128 114 136 106 144 110L138 118", INK, 4, fill=GOLD) + circ(134, 116, 2.5, INK) +
         sp("M132 104C134 96 140 92 146 94", GOLD_HI, 3))
    return pendant("ph", ("#ff5a4a", RED_LO), e)


def black_tortoise_pendant():
    shell = "M80 168C80 132 102 114 128 114C154 114 176 132 176 168Z"
    hexes = ""
    for cx, cy in ((128, 142), (104, 156), (152, 156)):
        pts = [(cx + math.cos(math.radians(a)) * 13, cy + math.sin(math.radians(a)) * 12) for a in range(0, 360, 60)]
        hexes += poly_d(pts)
    e = (sp("M84 170C72 178 70 188 74 192M172 170C184 178 186 188 182 192M110 172V190M146 172V190", INK, 12) +
         sp("M176 164C196 158 206 146 200 136", INK, 16) + sp("M176 164C196 158 206 146 200 136", "#3a4a5a", 8) +
         sp(ell_d(198, 134, 12, 9), INK, 5, fill="#3a4a5a") + circ(202, 132, 2.5, "#2fe0ea") +
         sp(shell, INK, 6, fill="#22303a") + sp(hexes, "#2fe0ea", 3, ' opacity="0.85"') +
         sp("M72 170H184", INK, 8) +
         sp("M96 190C110 206 150 206 166 186C176 174 170 160 156 168", "#2fe0ea", 5, ' opacity="0.9"'))
    return pendant("bt", ("#5a7ab0", "#16223a"), e)


def white_tiger_pendant():
    head = "M80 148C80 118 100 104 128 104C156 104 176 118 176 148C176 178 156 200 128 200C100 200 80 178 80 148Z"
    e = (sp("M86 128L88 96L112 110ZM170 128L168 96L144 110Z", INK, 5, fill="#f4f1ea") +
         sp(head + "M76 160L64 170L82 172ZM180 160L192 170L174 172Z", INK, 6, fill="#f4f1ea") +
         p("M112 108L120 122L128 108L136 122L144 108Z", INK) +
         p("M84 140L102 146L86 152ZM172 140L154 146L170 152Z", INK) +
         p("M90 168L104 166L94 178ZM166 168L152 166L162 178Z", INK) +
         p(ell_d(108, 148, 9, 6), "#3fa0ff") + p(ell_d(148, 148, 9, 6), "#3fa0ff") +
         circ(108, 148, 3, INK) + circ(148, 148, 3, INK) +
         p("M120 166H136L128 176Z", "#ff9aa8") + sp("M116 184C122 190 128 186 128 178C128 186 134 190 140 184", INK, 3))
    return pendant("wt", ("#8452d6", "#2a1a4a"), e)


def fish_eyed_monocular():
    defs = (lgrad("fm", 40, 160, 120, 240, [(0, GOLD_HI), (50, "#c89030"), (100, "#6e4a10")]) +
            rgrad("fl", 130, 92, 86, [(0, "#e8fbff"), (40, "#7fc8e0"), (100, "#133a5c")]))
    inner = ground(238, 84)
    tube = "M52 176L110 120L150 160L92 216Z"
    inner += sp(tube, INK, OUT, fill="url(#fm)")
    inner += sp("M72 196L128 140", "#fff0b8", 4, ' opacity="0.45"')
    inner += sp("M82 148L122 188M96 134L136 174", INK, 5, ' opacity="0.6"')
    inner += sp("M38 190L66 162L106 202L78 230Z", INK, OUT, fill="#3a2a18")
    inner += sp(disc((150, 104), 78), INK, OUT, fill="url(#fm)")
    inner += circ(150, 104, 62, INK) + circ(150, 104, 58, "url(#fl)")
    grid = ""
    for k in (-30, 0, 30):
        grid += f"M{150 + k} 50C{150 + k * 1.8} 80 {150 + k * 1.8} 128 {150 + k} 158"
        grid += f"M96 {104 + k}C126 {104 + k * 1.8} 174 {104 + k * 1.8} 204 {104 + k}"
    inner += sp(grid, "#ffffff", 2.5, ' opacity="0.35"')
    fish = "M122 118C134 100 162 98 178 110L192 98L190 124L178 114C162 128 136 130 122 118Z"
    inner += p(fish, "#ff8a1f", ' opacity="0.9"') + circ(134, 112, 3, INK)
    inner += p("M112 74C124 56 146 48 166 50C144 58 128 70 120 86Z", "#ffffff", ' opacity="0.75"')
    inner += circ(182, 132, 7, "#ffffff", ' opacity="0.5"')
    return inner, defs


def white_rabbits_foot():
    defs = rgrad("rf", 118, 110, 100, [(0, "#ffffff"), (70, "#ece6f2"), (100, "#b8aec8")])
    inner = ground(238, 62)
    inner += sp("M128 20a16 16 0 1 0 0.01 0", INK, 12) + sp("M128 20a16 16 0 1 0 0.01 0", GOLD, 6)
    fur = ("M100 78C92 96 80 120 78 150C76 178 84 204 100 218C108 226 120 222 126 214C132 224 146 226 154 216"
           "C166 202 176 176 174 148C172 118 162 94 156 78Z")
    inner += sp(fur, INK, OUT, fill="url(#rf)")
    for x, y in ((102, 206), (128, 212), (152, 204)):
        inner += p(ell_d(x, y, 10, 7), "#ff9aa8", ' opacity="0.85"')
    inner += sp("M102 130C100 150 102 170 108 186M150 126C154 148 152 168 146 184", "#b8aec8", 4)
    inner += sp(rrect_d(92, 52, 72, 32, 10), INK, OUT, fill=GOLD)
    inner += sp("M100 68H156", GOLD_LO, 4) + p(rrect_d(98, 56, 24, 8, 4), "#fff0b8", ' opacity="0.8"')
    return inner, defs


# ------------------------------------------------------------------ legendary items

def radiance(colour=GOLD_HI):
    out = glow(128, 128, 120, colour, 4, 0.08)
    for i in range(16):
        a = math.radians(i * 22.5)
        w = 0.08
        pts = [(128 + math.cos(a - w) * 60, 128 + math.sin(a - w) * 60), (128 + math.cos(a) * 126, 128 + math.sin(a) * 126),
               (128 + math.cos(a + w) * 60, 128 + math.sin(a + w) * 60)]
        out += p(poly_d(pts), colour, ' opacity="0.28"')
    return out


def eight_span_mirror():
    defs = (lgrad("er", 0, 20, 0, 236, [(0, GOLD_HI), (50, "#c88a2a"), (100, "#6e4a10")]) +
            rgrad("ef", 108, 104, 90, [(0, "#ffffff"), (45, "#d8ecff"), (100, "#6a86b8")]))
    inner = radiance()
    lobes = "".join(disc((128 + math.cos(math.radians(i * 45 + 22.5)) * 76, 128 + math.sin(math.radians(i * 45 + 22.5)) * 76), 30)
                    for i in range(8))
    inner += sp(lobes + disc((128, 128), 80), INK, OUT * 2, fill=INK)
    inner += p(lobes + disc((128, 128), 80), "url(#er)")
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        inner += circ(128 + math.cos(a) * 86, 128 + math.sin(a) * 86, 7, "#fff0b8", ' opacity="0.7"')
    inner += circ(128, 128, 70, INK) + circ(128, 128, 64, "url(#ef)")
    inner += p("M80 118C88 90 110 72 138 68L90 150C82 142 78 130 80 118Z", "#ffffff", ' opacity="0.75"')
    inner += p("M150 178L182 130C184 150 174 170 150 178Z", "#ffffff", ' opacity="0.55"')
    return inner, defs


def heavenly_sword():
    defs = lgrad("hs", 70, 70, 110, 110, [(0, "#ffffff"), (50, "#cfe0f0"), (100, "#7a8aa8")])
    inner = radiance("#bff8ff")
    # a straight double-edged blade on the diagonal, hilt low on the left
    blade = "M96 160L196 52L214 42L204 60L96 160Z"
    blade = "M88 150L194 50L218 38L206 62L106 168Z"
    inner += sp(blade, INK, OUT, fill="url(#hs)")
    inner += sp("M98 158L206 50", "#7a8aa8", 3)
    inner += sp("M66 136L120 190", INK, 22) + sp("M66 136L120 190", GOLD, 14)
    inner += sp("M92 162L56 198", INK, 24) + sp("M92 162L56 198", RED_LO, 16)
    for t in (0.25, 0.5, 0.75):
        x, y = 92 + (56 - 92) * t, 162 + (198 - 162) * t
        inner += sp(f"M{f(x - 6)} {f(y - 6)}L{f(x + 6)} {f(y + 6)}", GOLD, 3)
    inner += circ(46, 208, 16, INK) + circ(46, 208, 10, GOLD) + circ(46, 208, 4, INK)
    inner += circ(93, 163, 8, GOLD_HI)
    return inner, defs


def grand_jewel():
    defs = rgrad("gj", 120, 86, 120, [(0, "#e8fff0"), (35, "#6fe0a4"), (80, "#1f8a52"), (100, "#0c4a2a")])
    inner = radiance()
    jewel = ("M150 40C194 40 222 72 222 112C222 168 170 210 98 222C82 224 76 214 88 206C120 186 128 170 120 154"
             "C94 148 78 126 78 104C78 68 108 40 150 40Z")
    inner += sp(jewel + disc((152, 100), 18), INK, OUT, fill="url(#gj)", extra='' ) .replace('fill="url(#gj)"', 'fill="url(#gj)" fill-rule="evenodd"')
    inner += ring(152, 100, 18, INK, 6)
    inner += p("M98 88C104 66 124 52 148 50C128 60 114 74 108 96Z", "#ffffff", ' opacity="0.75"')
    inner += p("M190 150C200 134 206 120 206 104C212 124 206 140 190 150Z", "#ffffff", ' opacity="0.4"')
    for x, y, r in ((60, 70, 10), (206, 206, 8), (44, 160, 6)):
        inner += p(star_d(x, y, r, r * 0.3, 4), "#ffffff", ' opacity="0.9"')
    return inner, defs


def undying_light_of_amaterasu():
    defs = rgrad("ul", 120, 116, 70, [(0, "#ffffff"), (40, "#fff0b8"), (80, GOLD_HI), (100, GOLD)])
    inner = glow(128, 128, 124, GOLD_HI, 4, 0.1)
    rays = ""
    for i in range(12):
        a = math.radians(i * 30 - 90)
        L = 120 if i % 2 == 0 else 96
        w = 0.2 if i % 2 == 0 else 0.16
        pts = [(128 + math.cos(a - w) * 62, 128 + math.sin(a - w) * 62), (128 + math.cos(a) * L, 128 + math.sin(a) * L),
               (128 + math.cos(a + w) * 62, 128 + math.sin(a + w) * 62)]
        rays += poly_d(pts)
    inner += sp(rays, INK, 6, fill=RED)
    inner += p(rays, GOLD, ' transform="translate(128 128) scale(0.86) translate(-128 -128)"')
    inner += circ(128, 128, 68, INK) + circ(128, 128, 62, RED) + circ(128, 128, 54, "url(#ul)")
    # a flame at the heart: the light that does not go out
    inner += p("M128 166C106 166 98 150 104 134C108 142 114 144 116 140C112 122 118 104 132 92C128 110 138 118 146 130C152 140 150 166 128 166Z", RED_HI, ' opacity="0.9"')
    inner += p("M128 160C116 160 112 150 116 142C120 146 124 146 126 142C126 130 130 122 136 116C136 130 144 136 144 146C144 154 138 160 128 160Z", "#ffffff")
    return inner, defs


ITEMS = [dragons_teardrop, steel_plate, lapis_lazuli_plate, realgar_plate, jizo_statue,
         maneki_neko, komainu, hotei, seven_lucky_gods,
         tanuki_pendant, hydra_pendant, phoenix_pendant, fish_eyed_monocular, white_rabbits_foot,
         black_tortoise_pendant, white_tiger_pendant,
         eight_span_mirror, heavenly_sword, grand_jewel, undying_light_of_amaterasu]


def sprites():
    out = []
    for fn in ITEMS:
        inner, defs = fn()
        out.append((f"items/{fn.__name__}.svg", 256, 256, inner, defs, (0.5, 0.5), False))
    return out
