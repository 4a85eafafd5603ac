#!/usr/bin/env python3
"""Writes the built-in colour palettes of the post-processor as resource files.

Each palette file: int32 n, then n entries of a double up-to value and a
uint32 colour (red in the low byte), little-endian. "PaletteNames" lists the
palettes, "Unit_ColorPalette" assigns a palette to every base unit. The
colours run linearly from the first to the middle entry (index n // 2) and
from there to the last one.

Run from this folder: ./make_palettes.py
"""

import struct

PALETTES = [
    ("Moisture20_col", 20, (221, 5, 0), (43, 255, 65), (0, 5, 221)),
    ("Moisture20_gray", 20, (244, 244, 244), (115, 115, 115), (0, 0, 0)),
    ("Moisture40_blue", 40, (225, 225, 255), (0, 0, 246), (0, 0, 72)),
    ("Moisture40_col", 40, (255, 21, 28), (24, 255, 8), (0, 50, 251)),
    ("Temper20_col", 20, (0, 16, 210), (72, 255, 48), (255, 11, 4)),
    ("Temper20_gray", 20, (0, 0, 0), (129, 129, 129), (246, 246, 246)),
    ("Temper25_col", 25, (0, 64, 128), (0, 255, 0), (255, 0, 0)),
    ("Temper40_col", 40, (32, 44, 255), (55, 255, 41), (255, 56, 50)),
    ("Temper40_red", 40, (255, 217, 217), (248, 0, 0), (116, 3, 6)),
]

UNITS = {
    "None": "undefined m s Rad 1/m",
    "Temper20_col": "J J/m2 J/m3 J/s J/kg J/kgK W W/m2 W/m3 W/mK W/m2K W/mK2 K 1/K K/m Lux m2K/W K/Pa J/mol",
    "Moisture20_col": "m/s m2/s m/s2 s/m s2/m2 kg kg/ms kg/s kg/m2 kg/m2s kg/m3 kg/m3s kg/kg l/m2s l/m3s m3/m2s "
                      "m3/m3 m3/m3d --- ---/d m2s/kg Pa 1/Pa Pa/m m2/kg logcm logm logPa mol/kg_liq mol/kg_aqu "
                      "kg/mol kg/m2s05 1/logcm kg/m2*s^0.5",
}


def blend(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def colours(n, first, middle, last):
    mid = n // 2
    out = []
    for i in range(n):
        if i <= mid:
            out.append(blend(first, middle, i / mid))
        else:
            out.append(blend(middle, last, (i - mid) / (n - 1 - mid)))
    return out


def main():
    for name, n, first, middle, last in PALETTES:
        data = struct.pack("<i", n)
        for i, (r, g, b) in enumerate(colours(n, first, middle, last)):
            data += struct.pack("<dI", float(i + 1), r | (g << 8) | (b << 16))
        with open(name, "wb") as f:
            f.write(data)
    with open("PaletteNames", "w", newline="\n") as f:
        f.write("\n".join(p[0] for p in PALETTES) + "\n")
    with open("Unit_ColorPalette", "w", newline="\n") as f:
        for palette, units in UNITS.items():
            for unit in units.split():
                f.write(f"{unit} {palette}\n")


if __name__ == "__main__":
    main()
