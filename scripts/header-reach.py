#!/usr/bin/env python3
"""Prints the widest headers of source folders: for each header, how many of the build's object
files depend on it (so are rebuilt when it is touched), and that count's share of all objects.

    scripts/header-reach.py BUILD_DIR [FOLDER ...] [--top N] [--deps FILE]

The dependencies come from `ninja -C BUILD_DIR -t deps` (or from FILE, a saved copy of that
output), so the build must have run once. FOLDERs are relative to the source tree the build was
configured from; a header counts for a folder when it lies in it, not in its sub-folders, unless
the folder ends in "/..." (then sub-folders too). Without FOLDERs every header of the tree is
ranked. Headers outside the tree (the system's, the toolkit's) are never counted."""

import argparse
import collections
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def source_root(build_dir):
    """The source tree the build was configured from (its dependency log names its files so),
    else the tree of this script."""
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return os.path.abspath(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return ROOT
HEADER_EXT = (".h", ".hpp", ".inc")


def read_deps(build_dir, deps_file):
    if deps_file:
        with open(deps_file, encoding="utf-8", errors="replace") as f:
            return f.read()
    return subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True, capture_output=True,
                          text=True).stdout


def parse(text, build_dir, root):
    """{object: set of headers of the tree, relative to `root`}."""
    objects = {}
    current = None
    for line in text.splitlines():
        if not line.strip():
            current = None
            continue
        if not line[0].isspace():
            target = line.split(":", 1)[0]
            current = objects.setdefault(target, set()) if target.endswith(".o") else None
            continue
        if current is None:
            continue
        path = os.path.normpath(os.path.join(build_dir, line.strip()))
        if not path.endswith(HEADER_EXT):
            continue
        relative = os.path.relpath(path, root)
        if relative.startswith("..") or relative.startswith("build"):
            continue
        current.add(relative.replace(os.sep, "/"))
    return objects


def in_folder(header, folder):
    if folder.endswith("/..."):
        return header.startswith(folder[:-3])
    return os.path.dirname(header) == folder.rstrip("/")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("folders", nargs="*")
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--deps", help="a saved output of ninja -t deps")
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)
    objects = parse(read_deps(build_dir, args.deps), build_dir, source_root(build_dir))
    if not objects:
        sys.exit("no object files in the dependency log of " + build_dir)
    reach = collections.Counter(h for headers in objects.values() for h in headers)
    total = len(objects)
    print(f"{total} object files")
    for folder in args.folders or [None]:
        ranked = [(n, h) for h, n in reach.items() if folder is None or in_folder(h, folder)]
        ranked.sort(key=lambda item: (-item[0], item[1]))
        if folder is not None:
            print(f"{folder}:")
        if not ranked:
            print("  no header of it is in any object's dependencies")
        for n, header in ranked[: args.top]:
            print(f"  {n:5d}  {100.0 * n / total:5.1f}%  {header}")


if __name__ == "__main__":
    main()
