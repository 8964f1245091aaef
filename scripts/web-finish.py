#!/usr/bin/env python3
"""Finishes the browser build's folder: the home-screen icons (drawn here: a chip on green
felt), the loader, script, wasm, data and the fonts fetched after the first frame under names
made from their content, the page naming them (with the wasm's size, so the loading bar can
follow its download), and the service worker's list of files and version (a hash of every
file it keeps)."""
import hashlib
import math
import os
import struct
import sys
import zlib


def png(path, size):
    """A round chip in gold and cream on a green felt square, anti-aliased."""
    rows = []
    c = (size - 1) / 2.0
    felt = (11, 61, 34)
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy) / (size / 2.0)
            angle = math.atan2(dy, dx)

            def cover(edge):  # 1 inside radius `edge`, smooth over one pixel
                return max(0.0, min(1.0, (edge - r) * size / 2.0 + 0.5))

            colour = list(felt)
            layers = [
                (cover(0.78), (120, 24, 28)),  # the chip's red body
                (cover(0.78) * (1 if (int((angle + math.pi) / (math.pi / 4)) % 2 == 0) and r > 0.6 else 0),
                 (244, 231, 184)),  # edge spots
                (cover(0.56), (201, 160, 60)),  # gold ring
                (cover(0.50), (120, 24, 28)),  # inner field
                (cover(0.30), (244, 231, 184)),  # cream centre
            ]
            for alpha, tone in layers:
                colour = [round(a + (b - a) * alpha) for a, b in zip(colour, tone)]
            row += bytes(colour + [255])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


# The files named by their content: a returning player's browser may keep any of them in its
# HTTP cache, so a new version must never reuse a name with other bytes in it.
HASHED = ["loader.js", "baccarat.js", "baccarat.wasm", "baccarat.data"]
# The fonts the page fetches after the first frame (named by their content too), as the page
# names them: "file:named-file ...".
LATE_FONTS = ["game-regular.ttf", "cjk.otf", "cjk-regular.otf"]
HASHED += LATE_FONTS
# Kept by the service worker under their own names: the page (fetched past the HTTP cache),
# the manifest and the icons.
PLAIN = ["index.html", "manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png"]


def without_comment_lines(data):
    """The script without its whole-line comments: the loader is read before the first frame."""
    lines = data.decode("utf-8").split("\n")
    return "\n".join(line for line in lines if not line.lstrip().startswith("//")).encode("utf-8")


def content_name(folder, name):
    """Copies `name` to name.<hash of its bytes>.ext and answers the new name."""
    with open(os.path.join(folder, name), "rb") as f:
        data = f.read()
    if name == "loader.js":
        data = without_comment_lines(data)
    stem, ext = os.path.splitext(name)
    named = "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:12], ext)
    target = os.path.join(folder, named)
    if not os.path.exists(target):
        with open(target, "wb") as out:
            out.write(data)
    return named


def main(folder):
    # The page's small icon (a tab's), and the home screen's.
    for size in (32, 192, 512):
        path = os.path.join(folder, "icon-%d.png" % size)
        if not os.path.exists(path):
            png(path, size)
    names = {name: content_name(folder, name) for name in HASHED}
    # Copies of earlier builds go: the folder holds one version.
    for name in HASHED:
        stem, ext = os.path.splitext(name)
        for other in os.listdir(folder):
            if other.startswith(stem + ".") and other.endswith(ext) and other not in (name, names[name]):
                middle = other[len(stem) + 1:-len(ext)]
                if len(middle) == 12 and all(c in "0123456789abcdef" for c in middle):
                    os.remove(os.path.join(folder, other))
    page = os.path.join(folder, "index.html")
    wasm_bytes = os.path.getsize(os.path.join(folder, "baccarat.wasm"))
    with open(page, encoding="utf-8") as f:
        html = f.read()
    # The page names the loader and hands it the other files' names and the wasm's size.
    html = (html.replace("@LOADER@", names["loader.js"])
                .replace("@SCRIPT@", names["baccarat.js"])
                .replace("@WASM@", names["baccarat.wasm"])
                .replace("@DATA@", names["baccarat.data"])
                .replace("@WASM_BYTES@", str(wasm_bytes))
                .replace("@LATE_FONTS@", " ".join("%s:%s" % (name, names[name]) for name in LATE_FONTS)))
    with open(page, "w", encoding="utf-8") as f:
        f.write(html)
    kept = PLAIN + [names[name] for name in HASHED]
    digest = hashlib.sha256()
    for name in kept:
        with open(os.path.join(folder, name), "rb") as f:
            digest.update(f.read())
    worker = os.path.join(folder, "sw.js")
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    files = ", ".join('"%s"' % name for name in kept)
    with open(worker, "w", encoding="utf-8") as f:
        f.write(text.replace("@VERSION@", digest.hexdigest()[:16]).replace('"@FILES@"', files))


if __name__ == "__main__":
    main(sys.argv[1])
