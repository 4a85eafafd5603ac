#!/usr/bin/env python3
"""Generates the C++ keyword tables of the project's enumerations from a
markdown table file.

The markdown file holds, for each enumeration type, a heading line

    **"MorDisc::geometry_t"** (2 values). Any further text.

followed by a table whose header names the columns "index", "keyword" and,
optionally, "synonyms" and "description":

    | index | keyword | synonyms | description |
    |---|---|---|---|
    | 0 | "TEMPER" | "Temper" | "Temperature" |

Texts are written in double quotes; a synonyms cell may hold several quoted
words or nothing. Every other line of the file is ignored. The types are
emitted in the order of the file, their values in index order.

Usage:
    gen-keyword-tables.py TABLES.md [-o model/KeywordTables.cpp]

Without -o the C++ text goes to standard output. The script checks that each
type's indices run from 0 without gaps, that the number of rows matches the
count in the heading and that keywords and synonyms are single words; it stops
with an error naming the line otherwise, and then writes nothing.
"""

import argparse
import os
import re
import sys
import tempfile

HEADING = re.compile(r'^\*\*"(?P<name>[^"]+)"\*\* \((?P<count>\d+) values?\)')

# Separator between a keyword and each of its synonyms in a keyword list.
SYNONYM_SEPARATOR = " \t\t"


class TableError(Exception):
    pass


def split_row(line, lineno):
    """Splits a markdown table row into its cells; '|' inside quotes is text."""
    line = line.strip()
    if not (line.startswith("|") and line.endswith("|")):
        raise TableError("line %d: not a table row" % lineno)
    cells = []
    current = []
    quoted = False
    for c in line[1:]:
        if c == '"':
            quoted = not quoted
            current.append(c)
        elif c == "|" and not quoted:
            cells.append("".join(current).strip())
            current = []
        else:
            current.append(c)
    if quoted:
        raise TableError("line %d: unbalanced quotes" % lineno)
    return cells


def quoted_texts(cell, lineno, what):
    """All double-quoted texts of a cell; anything outside quotes but blanks
    and commas is an error."""
    texts = re.findall(r'"([^"]*)"', cell)
    rest = re.sub(r'"[^"]*"', "", cell).replace(",", "").strip()
    if rest:
        raise TableError("line %d: unexpected text %r in the %s column" % (lineno, rest, what))
    return texts


def parse(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()

    types = []
    names = set()
    i = 0
    while i < len(lines):
        m = HEADING.match(lines[i])
        if not m:
            i += 1
            continue
        name = m.group("name")
        count = int(m.group("count"))
        heading_line = i + 1
        if name in names:
            raise TableError("line %d: type %s appears twice" % (heading_line, name))
        names.add(name)
        i += 1
        # Find the table header.
        while i < len(lines) and not lines[i].strip():
            i += 1
        if i >= len(lines) or not lines[i].lstrip().startswith("|"):
            raise TableError("line %d: type %s has no table" % (heading_line, name))
        columns = [c.lower() for c in split_row(lines[i], i + 1)]
        if columns[:2] != ["index", "keyword"] or any(
                c not in ("synonyms", "description") for c in columns[2:]):
            raise TableError("line %d: unexpected table columns %s" % (i + 1, columns))
        i += 1
        if i >= len(lines) or not re.match(r"^\|(\s*-+\s*\|)+\s*$", lines[i].strip()):
            raise TableError("line %d: missing table separator row" % (i + 1))
        i += 1
        values = []
        while i < len(lines) and lines[i].lstrip().startswith("|"):
            lineno = i + 1
            cells = split_row(lines[i], lineno)
            if len(cells) != len(columns):
                raise TableError("line %d: %d cells, expected %d" % (lineno, len(cells), len(columns)))
            row = dict(zip(columns, cells))
            if not row["index"].isdigit() or int(row["index"]) != len(values):
                raise TableError("line %d: index %r, expected %d" % (lineno, row["index"], len(values)))
            kw = quoted_texts(row["keyword"], lineno, "keyword")
            if len(kw) != 1 or not kw[0] or re.search(r"\s", kw[0]):
                raise TableError("line %d: the keyword must be one word" % lineno)
            synonyms = quoted_texts(row.get("synonyms", ""), lineno, "synonyms")
            for s in synonyms:
                if not s or re.search(r"\s", s):
                    raise TableError("line %d: synonym %r is not one word" % (lineno, s))
            description = None
            if "description" in row:
                d = quoted_texts(row["description"], lineno, "description")
                if len(d) != 1:
                    raise TableError("line %d: expected one quoted description" % lineno)
                description = d[0]
            values.append((kw[0], synonyms, description))
            i += 1
        if len(values) != count:
            raise TableError("line %d: type %s has %d rows, the heading says %d"
                             % (heading_line, name, len(values), count))
        types.append((name, values))
    if not types:
        raise TableError("no keyword tables found in %s" % path)
    seen = {}
    for name, _ in types:
        ident = identifier(name)
        if ident in seen:
            raise TableError("types %s and %s give the same C++ name %s" % (seen[ident], name, ident))
        seen[ident] = name
    return types


def cpp_string(text):
    """A C++ string literal of a UTF-8 text; non-ASCII characters stay as
    they are, so the source must be compiled as UTF-8."""
    out = ['"']
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\t":
            out.append("\\t")
        elif c == "\n":
            out.append("\\n")
        elif ord(c) < 0x20 or ord(c) == 0x7f:
            out.append("\\%03o" % ord(c))
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def identifier(name):
    return re.sub(r"[^A-Za-z0-9]", "_", name)


def generate(types, script_name):
    out = []
    w = out.append
    w("// Generated by %s from a markdown table file. Do not edit by hand:" % script_name)
    w("// change the tables and run the script again.")
    w("")
    w('#include "model/KeywordTables.h"')
    w("")
    w("namespace KeywordTables {")
    w("")
    w("namespace {")
    for name, values in types:
        w("")
        w("// %s" % name)
        w("const Value %s[] = {" % identifier(name))
        for kw, synonyms, description in values:
            keyword_list = SYNONYM_SEPARATOR.join([kw] + synonyms)
            d = cpp_string(description) if description is not None else "nullptr"
            w("    {%s, %s, %s}," % (cpp_string(kw), cpp_string(keyword_list), d))
        w("};")
    w("")
    w("} // namespace")
    w("")
    w("const Type TYPES[] = {")
    for name, values in types:
        ident = identifier(name)
        w("    {%s, %s, sizeof(%s) / sizeof(Value)}," % (cpp_string(name), ident, ident))
    w("};")
    w("")
    w("const int TYPE_COUNT = static_cast<int>(sizeof(TYPES) / sizeof(Type));")
    w("")
    w("} // namespace KeywordTables")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description="Generate the C++ keyword tables from a markdown table file.")
    parser.add_argument("tables", help="markdown file with the keyword tables")
    parser.add_argument("-o", "--output", help="C++ file to write (default: standard output)")
    args = parser.parse_args()

    try:
        types = parse(args.tables)
    except (OSError, UnicodeDecodeError, TableError) as e:
        print("gen-keyword-tables: %s" % e, file=sys.stderr)
        return 1

    text = generate(types, "scripts/gen-keyword-tables.py")
    if not args.output:
        sys.stdout.write(text)
    else:
        # Write beside the target and rename, so a failed run leaves the old file.
        folder = os.path.dirname(os.path.abspath(args.output))
        fd, tmp = tempfile.mkstemp(dir=folder, prefix=".gen-keyword-tables-")
        try:
            with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            umask = os.umask(0)
            os.umask(umask)
            os.chmod(tmp, 0o666 & ~umask)
            os.replace(tmp, args.output)
        except BaseException:
            os.unlink(tmp)
            raise
    total = sum(len(v) for _, v in types)
    print("gen-keyword-tables: %d types, %d values" % (len(types), total), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
