"""The shop and the equip screen: the item row cards (one for the shop's full-width list,
one for the equip screen's narrower list), the list's well, the equip slots' frames and
the wallet's plate. Same paper, ink, lacquer and gold as the menu pages."""
from figure import f
from uikit import (INK, LACQ, RED, GOLD, GOLD_HI, GOLD_LO, PAPER, PAPER_LO, circ, ring, p, rrect, rrect_line,
                   poly_d, lgrad)

ROW_H = 240


def row_card(uid, w, h=ROW_H):
    """Parchment in an ink border with a lacquer well on the left for the item's picture."""
    defs = lgrad(f"{uid}p", 0, 0, 0, h, [(0, "#f6ead2"), (60, PAPER), (100, PAPER_LO)])
    d = (rrect(0, 5, w, h - 5, 22, INK, ' opacity="0.35"') + rrect(2, 0, w - 4, h - 7, 22, INK) +
         rrect(10, 8, w - 20, h - 23, 16, f"url(#{uid}p)") +
         rrect_line(20, 17, w - 40, h - 41, 8, INK, 2.5, ' opacity="0.45"'))
    # the picture's well: a lacquer disc in a gold ring
    cx, cy = 130, (h - 7) / 2
    d += circ(cx, cy + 3, 100, INK, ' opacity="0.3"') + circ(cx, cy, 100, LACQ) + ring(cx, cy, 94, GOLD, 4)
    d += ring(cx, cy, 84, GOLD, 1.5, ' opacity="0.45"')
    # a brushed red rule under the name
    d += p(f"M262 {f(h * 0.36)}C420 {f(h * 0.345)} 600 {f(h * 0.37)} 760 {f(h * 0.355)}L760 {f(h * 0.365)}"
           f"C600 {f(h * 0.382)} 420 {f(h * 0.358)} 262 {f(h * 0.372)}Z", RED, ' opacity="0.55"')
    for x, y in ((32, 28), (w - 32, 28), (32, h - 36), (w - 32, h - 36)):
        d += p(poly_d([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)]), RED)
    return d, defs


def list_well(w, h):
    return (rrect(0, 0, w, h, 26, INK, ' opacity="0.55"') + rrect_line(4, 4, w - 8, h - 8, 22, GOLD, 3, ' opacity="0.7"') +
            rrect_line(14, 14, w - 28, h - 28, 16, GOLD, 1.2, ' opacity="0.35"')), ""


def slot_frame(s=200):
    """An equip slot: a lacquer square in a gold frame, a faint diamond where an item will sit."""
    c = s / 2
    d = (rrect(0, 4, s, s - 4, 26, INK, ' opacity="0.4"') + rrect(2, 0, s - 4, s - 6, 26, LACQ) +
         rrect_line(8, 6, s - 16, s - 18, 20, GOLD, 4) + rrect_line(18, 16, s - 36, s - 38, 12, GOLD, 1.2, ' opacity="0.4"'))
    d += p(poly_d([(c, c - 34), (c + 34, c - 3), (c, c + 28), (c - 34, c - 3)]), GOLD_LO, ' opacity="0.25"')
    return d, ""


def wallet_plate(w=380, h=110):
    d = (rrect(0, 5, w, h - 5, h / 2, INK, ' opacity="0.35"') + rrect(2, 0, w - 4, h - 7, (h - 7) / 2, LACQ) +
         rrect_line(7, 5, w - 14, h - 17, (h - 17) / 2, GOLD, 3.5) +
         rrect_line(14, 11, w - 28, h - 29, (h - 29) / 2, GOLD_HI, 1.2, ' opacity="0.35"'))
    return d, ""


def sprites():
    c = (0.5, 0.5)
    out = []
    for name, w in (("row_wide", 1480), ("row_narrow", 1120)):
        d, defs = row_card(name, w)
        out.append((f"ui/shop/{name}.svg", w, ROW_H, d, defs, c, False))
    for name, w, h in (("well_wide", 1560, 820), ("well_narrow", 1200, 820), ("slots_panel", 620, 820)):
        d, defs = list_well(w, h)
        out.append((f"ui/shop/{name}.svg", w, h, d, defs, c, False))
    d, defs = slot_frame()
    out.append(("ui/shop/slot.svg", 200, 200, d, defs, c, False))
    d, defs = wallet_plate()
    out.append(("ui/shop/wallet.svg", 380, 110, d, defs, c, False))
    return out
