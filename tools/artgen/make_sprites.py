#!/usr/bin/env python3
"""Writes every game-screen sprite of assets/sprites/ as SVG, and its manifest.json.

    python3 tools/artgen/make_sprites.py        (from the repository root)

The SVGs are committed; re-run this after changing a pose, a palette or a layer, then
check the result with the svgsheet tool."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from figure import Outline, Skeleton, figure_svg  # noqa: E402
import chars  # noqa: E402
import enemies  # noqa: E402
import scenery  # noqa: E402
import interface  # noqa: E402
import items  # noqa: E402
import strike_art  # noqa: E402
import screens  # noqa: E402
import menus_death  # noqa: E402
import results  # noqa: E402
import shop  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
CHAR = 256
FEET = {"x": 0.5, "y": round(16 / 256, 4)}  # feet centre: baseline y=240 of 256, measured from the bottom
CENTRE = {"x": 0.5, "y": 0.5}

manifest = {"version": 1, "sprites": {}, "clips": {}}


# Soft pictures, drawn huge (the sun's glow, the turning sky): the engine may rasterise
# them at this fraction of their drawn size and scale them up, as their gradients and
# faint rims look the same for far fewer pixels.
SOFT = {"scenery/sun.svg": 0.25, "scenery/sky_disc.svg": 0.5}


def svg_doc(w, h, inner, defs="", raster_scale=None):
    d = f"<defs>{defs}</defs>" if defs else ""
    soft = f' data-raster-scale="{raster_scale}"' if raster_scale else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{soft}>'
            f"{d}{inner}</svg>\n")


def write(rel, w, h, inner, pivot, defs="", tiles=False):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as fh:
        fh.write(svg_doc(w, h, inner, defs, SOFT.get(rel)))
    entry = {"file": rel, "size": {"w": w, "h": h}, "pivot": pivot}
    if tiles:
        entry["tiles"] = "x"
    manifest["sprites"][rel[:-4]] = entry


def clip(name, files, fps, loop):
    manifest["clips"][name] = {"frames": files, "fps": fps, "loop": loop}


def mirror(inner):
    return f'<g transform="matrix(-1 0 0 1 {CHAR} 0)">{inner}</g>'


def character_clips(folder, clipset, build, style, deco, face_left, clip_prefix, outline=None):
    for cname, (frames, fps, loop) in clipset.items():
        files = []
        for i, (pose, behind, front, alpha) in enumerate(frames):
            sk = Skeleton(pose, build)
            body = figure_svg(sk, style, deco, outline=outline)
            if alpha < 1:
                body = f'<g opacity="{alpha}">{body}</g>'
            inner = behind + body + front
            if face_left:
                inner = mirror(inner)
            rel = f"{folder}/{cname}_{i:02d}.svg"
            write(rel, CHAR, CHAR, inner, FEET)
            files.append(rel)
        clip(f"{clip_prefix}/{cname}", files, fps, loop)


def main():
    # The ninja alone wears a pale halo: in a crowd of dark figures it is what finds him.
    character_clips("ninja", chars.ninja_frames(), chars.B_NINJA, chars.NINJA, chars.ninja_deco, False, "ninja",
                    outline=Outline())
    for kind in enemies.KINDS:
        character_clips(f"enemies/{kind.folder}", kind.clips(), kind.build, kind.style, kind.deco, True, kind.template)
    for rel, w, h, inner, defs, pivot, tiles in enemies.extra_sprites():
        write(rel, w, h, inner, {"x": pivot[0], "y": pivot[1]}, defs, tiles)
    for cname, files, fps, loop in enemies.extra_clips():
        clip(cname, files, fps, loop)
    for rel, w, h, inner, defs, pivot, tiles in scenery.sprites():
        write(rel, w, h, inner, {"x": pivot[0], "y": pivot[1]}, defs, tiles)
    for cname, files, fps, loop in scenery.clips():
        clip(cname, files, fps, loop)
    for module in (interface, items, strike_art, menus_death, screens, results, shop):
        for rel, w, h, inner, defs, pivot, tiles in module.sprites():
            write(rel, w, h, inner, {"x": pivot[0], "y": pivot[1]}, defs, tiles)
    with open(os.path.join(ROOT, "manifest.json"), "w") as fh:
        json.dump(manifest, fh, indent=1, sort_keys=True)
        fh.write("\n")
    print(f"{len(manifest['sprites'])} sprites, {len(manifest['clips'])} clips")


if __name__ == "__main__":
    main()
