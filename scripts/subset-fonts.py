#!/usr/bin/python3
"""Writes the game's fonts, each cut down to the characters the game can show.

The Latin faces (DejaVu) keep the characters of every language's texts plus the
digits, letters and signs the game prints itself (amounts, names, times); the
Chinese face (Noto Sans CJK SC) keeps only the characters of the texts that the
Latin faces lack. Runs at build time with Debian's python3-fonttools.

usage: subset-fonts.py [--unhinted] OUT_DIR TEXT_FILE...
--unhinted drops the hinting instructions, for a renderer that does not read them (the
browser build's stb_truetype): the outlines, advances and kerning stay as they are.
"""
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
NOTO_CJK = "/usr/share/fonts/opentype/noto"
# Output name, source file, font number inside a collection.
LATIN_FACES = [
    ("game.ttf", f"{DEJAVU}/DejaVuSans-Bold.ttf"),
    ("game-regular.ttf", f"{DEJAVU}/DejaVuSans.ttf"),
    ("card.ttf", f"{DEJAVU}/DejaVuSerif-Bold.ttf"),
]
# The Simplified Chinese face of the collection (its fourth font is Traditional).
CJK_FACES = [
    ("cjk.otf", f"{NOTO_CJK}/NotoSansCJK-Bold.ttc", 2),
    ("cjk-regular.otf", f"{NOTO_CJK}/NotoSansCJK-Regular.ttc", 2),
]

# What the game prints besides its texts: ASCII, Latin-1 and Latin Extended-A
# (players' and opponents' names), dashes, quotes, bullets and the ellipsis,
# the minus sign, arrows, stars, suits, check marks and the replacement sign the
# driver writes for bytes that are not UTF-8.
ALWAYS = [
    (0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
    (0x2190, 0x2195), (0x2212, 0x2212), (0x25A0, 0x25CF), (0x2605, 0x2606),
    (0x2660, 0x2667), (0x2713, 0x2714), (0xFFFD, 0xFFFD),
]


def texts_of(path):
    """Every text of a document: a JSON document's strings, or a source file's characters."""
    with open(path, encoding="utf-8") as f:
        content = f.read()
    if not path.endswith(".json"):
        return content
    found = []

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                found.append(key)
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
        elif isinstance(node, str):
            found.append(node)

    walk(json.loads(content))
    return "\n".join(found)


def cut(source, number, codepoints, out, hinted):
    options = subset.Options()
    options.hinting = hinted
    options.font_number = number
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    options.drop_tables += ["DSIG"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    tmp = out + ".tmp"
    subset.save_font(font, tmp, options)
    os.replace(tmp, out)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    args = sys.argv[1:]
    hinted = "--unhinted" not in args
    args = [arg for arg in args if arg != "--unhinted"]
    out_dir = args[0]
    os.makedirs(out_dir, exist_ok=True)
    shown = set()
    for path in args[1:]:
        shown.update(ord(c) for c in texts_of(path) if c >= " ")
    always = {c for lo, hi in ALWAYS for c in range(lo, hi + 1)}

    latin_cover = set(TTFont(LATIN_FACES[0][1], lazy=True).getBestCmap())
    for name, source in LATIN_FACES:
        cut(source, 0, (shown | always) & latin_cover, os.path.join(out_dir, name), hinted)
    rest = {c for c in shown if c not in latin_cover and c > 0x7F}
    for name, source, number in CJK_FACES:
        cut(source, number, rest, os.path.join(out_dir, name), hinted)


if __name__ == "__main__":
    main()
