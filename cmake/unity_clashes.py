#!/usr/bin/env python3
"""Sources of targets that must stay out of their unity builds.

A unity build compiles several .cpp files as one translation unit, so names
that are private to a file (static functions and variables, the contents of
anonymous namespaces, classes and constants defined in a .cpp, macros) clash
when two files of the target define the same one. This reads the definitions
of each file with universal-ctags and prints, one per line, every file that
defines such a name already defined by an earlier file of its target; the
files printed are compiled on their own (SKIP_UNITY_BUILD_INCLUSION).

Usage: unity_clashes.py <ctags> <list>
  <list> holds lines "<target> <file.cpp>"; the answer, on standard output,
  lines "<target> <file.cpp>" of the files to leave out.
"""
import json
import re
import subprocess
import sys

# Kinds of definitions that live at namespace scope of a .cpp file.
LOCAL_KINDS = {"class", "struct", "union", "enum", "enumerator", "typedef", "alias",
               "variable", "macro", "function", "prototype"}
ANON = re.compile(r"__anon[0-9a-f]+")


def local_names(ctags, paths):
    """{path: set of (namespace, name)} of the file-local names of \a paths."""
    out = subprocess.run([ctags, "--output-format=json", "--fields=+KsZp", "--kinds-C++=+p",
                          "--language-force=C++", "-f", "-"] + paths,
                         check=True, capture_output=True, text=True).stdout
    names = {path: set() for path in paths}
    for line in out.splitlines():
        try:
            tag = json.loads(line)
        except ValueError:
            continue
        kind = tag.get("kind")
        if kind not in LOCAL_KINDS:
            continue
        scope = tag.get("scope", "")
        scope_kind = tag.get("scopeKind", "namespace" if scope else "")
        if kind == "enumerator" and scope_kind == "enum":
            # an unscoped enum's values belong to the enclosing scope
            scope = scope.rpartition("::")[0]
            scope_kind = "namespace"
        if scope and scope_kind != "namespace":
            continue  # a member, a local of a function
        anonymous = bool(ANON.search(scope)) or bool(ANON.search(tag["name"]))
        props = tag.get("properties", "")
        if kind in ("function", "prototype") and not anonymous and "static" not in props:
            continue  # external functions clash at link time anyway (or are overloads)
        if tag["name"].startswith("__anon"):
            continue
        names.setdefault(tag["path"], set()).add((ANON.sub("", scope).replace("::::", "::").strip(":"), tag["name"]))
    return names


def main():
    ctags, listing = sys.argv[1], sys.argv[2]
    targets = {}
    with open(listing, encoding="utf-8") as f:
        for line in f:
            target, _, path = line.rstrip("\n").partition(" ")
            if path:
                targets.setdefault(target, []).append(path)
    files = sorted({path for paths in targets.values() for path in paths})
    per_file = local_names(ctags, files)
    for target, paths in targets.items():
        seen = set()
        for path in paths:
            names = per_file.get(path, set())
            if names & seen:
                print(target, path)
            else:
                seen |= names


if __name__ == "__main__":
    main()
