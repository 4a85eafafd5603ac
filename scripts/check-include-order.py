#!/usr/bin/env python3
"""Checks that the libraries of a folder include each other in one direction.

    check-include-order.py <source root> <README.md> [<README.md> ...]
    check-include-order.py --self-test

Each README.md (gui/README.md, post_processor/README.md) lists the libraries
of its folder under the heading "## Dependency order", bottom first, one
numbered line each:

    1. `gui/commands` ...
    2. `gui/common` ...

A library is the set of sources directly in its folder. A source may include
headers of its own library and of the libraries listed before it, never of a
library listed after it. Every folder below the README's folder that holds
sources must be listed, so that a new library cannot slip past the order.
Prints one line per fault (file, line, what it includes and why that is not
allowed) and exits with 1 when there is any, 0 otherwise.
"""

import os
import re
import sys
import tempfile

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp')
ORDER_HEADING = re.compile(r'^##\s+Dependency order\s*$')
ORDER_ITEM = re.compile(r'^\s*\d+\.\s+`([A-Za-z0-9_/]+)`')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_order(readme):
    """The listed folders of \a readme, bottom first; raises ValueError
    when the README has no order."""
    order = []
    in_section = False
    with open(readme, encoding='utf-8') as f:
        for line in f:
            if line.startswith('## '):
                in_section = bool(ORDER_HEADING.match(line))
                continue
            if in_section:
                m = ORDER_ITEM.match(line)
                if m:
                    order.append(m.group(1).rstrip('/'))
    if not order:
        raise ValueError('%s: no numbered list under "## Dependency order"' % readme)
    return order


def source_folders(root, area):
    """Every folder at or below \a area (relative to root) that holds sources."""
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, area)):
        dirs.sort()
        if any(name.endswith(SOURCE_SUFFIXES) for name in files):
            found.append(os.path.relpath(folder, root).replace(os.sep, '/'))
    return found


def check(root, readme):
    """The faults of the libraries that \a readme orders, as text lines."""
    readme_rel = os.path.relpath(readme, root).replace(os.sep, '/')
    area = os.path.dirname(readme_rel)
    order = read_order(readme)
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []
    for folder in order:
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append('%s: lists %s, which does not exist' % (readme_rel, folder))
    for folder in source_folders(root, area):
        if folder not in rank and folder != area:
            faults.append('%s: holds sources but is not in the dependency order of %s' % (folder, readme_rel))
    for folder in order:
        path = os.path.join(root, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            source = folder + '/' + name
            with open(os.path.join(path, name), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = m.group(1)
                    library = os.path.dirname(included)
                    if library in rank and rank[library] > rank[folder]:
                        faults.append('%s:%d: includes "%s", but %s comes after %s in %s'
                                      % (source, number, included, library, folder, readme_rel))
    return faults


def self_test():
    """Runs the check on small trees with and without faults."""
    def tree(files):
        root = tempfile.mkdtemp(prefix='include-order-')
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        return root

    readme = '# Area\n\n## Dependency order\n\n1. `area/low` first\n2. `area/high` on top\n\n## Other\n\n3. `area/none`\n'
    sound = tree({'area/README.md': readme,
                  'area/low/Low.h': '#include "base/Thing.h"\n#include <vector>\n',
                  'area/high/High.cpp': '#include "area/high/High.h"\n#include "area/low/Low.h"\n',
                  'area/high/High.h': ''})
    upward = tree({'area/README.md': readme,
                   'area/low/Low.cpp': '// x\n  #  include "area/high/High.h"\n',
                   'area/high/High.h': ''})
    unlisted = tree({'area/README.md': readme,
                     'area/low/Low.h': '', 'area/high/High.h': '', 'area/none/None.cpp': ''})
    cases = [
        (sound, []),
        (upward, ['area/low/Low.cpp:2: includes "area/high/High.h", but area/high comes after area/low in area/README.md']),
        (unlisted, ['area/none: holds sources but is not in the dependency order of area/README.md']),
    ]
    failed = 0
    for root, expected in cases:
        got = check(root, os.path.join(root, 'area/README.md'))
        if got != expected:
            print('self-test: expected %r, got %r' % (expected, got))
            failed += 1
    try:
        read_order(os.path.join(tree({'README.md': '# Nothing\n'}), 'README.md'))
        print('self-test: a README without order was accepted')
        failed += 1
    except ValueError:
        pass
    print('self-test: %s' % ('failed' if failed else 'passed'))
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) < 3:
        print(__doc__.strip().split('\n\n')[1])
        return 2
    root = argv[1]
    faults = []
    for readme in argv[2:]:
        try:
            faults += check(root, readme)
        except (OSError, ValueError) as e:
            faults.append(str(e))
    for fault in faults:
        print(fault)
    if not faults:
        print('include order: %d folder orders kept' % (len(argv) - 2))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
