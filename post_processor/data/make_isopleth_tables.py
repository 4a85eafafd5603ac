#!/usr/bin/env python3
"""Writes IsoplethTables.inc, the built-in germination isopleths of mould
fungi (substrate class 1), from the text they were published in.

Usage: make_isopleth_tables.py SOURCE_TEXT > IsoplethTables.inc

The source text holds, for each of the six curves,
  - a table row   | <curve> | "<name>" | <first temperature> | <points> |
  - a value line  Curve <curve>: <rh 1>, <rh 2>, ..., <rh n>.
with the relative humidities in % in order of rising temperature (steps of
0.25 C from the first temperature). The script checks that every curve has
the stated number of points and ends at 30 C, and writes the tables with a
checksum (the sum of all humidities) in a closing comment.
"""
import re
import sys

ROW = re.compile(r'^\|\s*(\d)\s*\|\s*"([^"]+)"\s*\|\s*([0-9.]+)\s*\|\s*(\d+)\s*\|\s*$')
VALUES = re.compile(r'^Curve (\d): (.*)\.\s*$')


def main(path):
    names, firsts, counts, values = {}, {}, {}, {}
    with open(path, encoding='utf-8') as text:
        for line in text:
            line = line.rstrip('\n')
            m = ROW.match(line)
            if m:
                curve = int(m.group(1))
                names[curve] = m.group(2)
                firsts[curve] = m.group(3)
                counts[curve] = int(m.group(4))
                continue
            m = VALUES.match(line)
            if m:
                values[int(m.group(1))] = [v.strip() for v in m.group(2).split(',')]
    curves = sorted(values)
    if curves != list(range(6)) or sorted(names) != curves:
        sys.exit('expected the rows and value lines of curves 0 to 5')
    total = 0.0
    for c in curves:
        if len(values[c]) != counts[c]:
            sys.exit('curve %d: %d values, %d stated' % (c, len(values[c]), counts[c]))
        if (counts[c] - 1) * 0.25 + float(firsts[c]) != 30.0:
            sys.exit('curve %d does not end at 30 C' % c)
        total += sum(float(v) for v in values[c])

    out = sys.stdout
    out.write('// The germination isopleths of substrate class 1: relative humidity in %\n')
    out.write('// from the first temperature on in steps of 0.25 C up to 30 C.\n')
    out.write('// Written by make_isopleth_tables.py; do not edit.\n\n')
    for c in curves:
        out.write('const double ISOPLETH_%d[] = {\n' % c)
        row = []
        for v in values[c]:
            row.append(v)
            if len(row) == 10:
                out.write('    ' + ', '.join(row) + ',\n')
                row = []
        if row:
            out.write('    ' + ', '.join(row) + '\n')
        out.write('};\n\n')
    out.write('const IsoplethTable ISOPLETH_TABLES[6] = {\n')
    for c in curves:
        out.write('    {"%s", %s, %d, ISOPLETH_%d},\n' % (names[c], firsts[c], counts[c], c))
    out.write('};\n\n')
    out.write('// Sum of all humidities of the six tables: %r\n' % round(total, 6))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
