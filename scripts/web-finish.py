#!/usr/bin/env python3
"""Finishes the browser build's folder: the home-screen icons (drawn here: a chip on green
felt), the service worker's version (a hash of every file it keeps), and the wasm's size on
the page so the loading bar can follow its download."""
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


def main(folder):
    for size in (192, 512):
        path = os.path.join(folder, "icon-%d.png" % size)
        if not os.path.exists(path):
            png(path, size)
    kept = ["index.html", "loader.js", "baccarat.js", "baccarat.wasm", "baccarat.data", "manifest.webmanifest",
            "icon-192.png", "icon-512.png"]
    page = os.path.join(folder, "index.html")
    wasm_bytes = os.path.getsize(os.path.join(folder, "baccarat.wasm"))
    with open(page, encoding="utf-8") as f:
        html = f.read()
    if "data-wasm-bytes" not in html:
        html = html.replace('<html lang="en">', '<html lang="en" data-wasm-bytes="%d">' % wasm_bytes, 1)
        with open(page, "w", encoding="utf-8") as f:
            f.write(html)
    digest = hashlib.sha256()
    for name in kept:
        with open(os.path.join(folder, name), "rb") as f:
            digest.update(f.read())
    worker = os.path.join(folder, "sw.js")
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    with open(worker, "w", encoding="utf-8") as f:
        f.write(text.replace("@VERSION@", digest.hexdigest()[:16]))


if __name__ == "__main__":
    main(sys.argv[1])
