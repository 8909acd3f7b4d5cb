#!/usr/bin/env python3
"""Checks that every file includes only headers of its own library or of the libraries that its
library declares (the DEPS and PRIVATE_DEPS lists of the CMakeLists.txt files), together with
what those libraries declare for their users (DEPS, PUBLIC and INTERFACE, and so on up).

A library owns the .cpp, .h and .inc files of its folder (not of its sub-folders); programs and
object libraries own the sources they list. A header can name another owner on one of its first
lines ("// layering: <target>"), as the assembled application object does. Files of folders
without a library (resources, cmake) belong to everyone. Exits 1 and lists each offending
include (and each library that depends on itself) when the rule is broken."""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIP_DIRS = {".git", "build", ".ci"}
SOURCE_EXT = (".cpp", ".h", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
OWNER_MARK = re.compile(r"^//\s*layering:\s*(\S+)", re.M)
CALL = re.compile(r"\b(stowly_library|stowly_test|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
# The words that switch a dependency list between what a target's users get and what it keeps.
PUBLIC_WORDS = {"PUBLIC", "INTERFACE", "DEPS"}
PRIVATE_WORDS = {"PRIVATE", "PRIVATE_DEPS"}
OTHER_WORDS = {"GUI", "STATIC", "OBJECT"}


def cmake_files():
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        if "CMakeLists.txt" in files:
            yield folder, os.path.join(folder, "CMakeLists.txt")


def rel(path):
    return os.path.relpath(path, ROOT).replace(os.sep, "/")


def folder_sources(folder):
    return [rel(os.path.join(folder, f)) for f in sorted(os.listdir(folder)) if f.endswith(SOURCE_EXT)]


def add_deps(words, public, private, default_public):
    is_public = default_public
    for w in words:
        if w in PUBLIC_WORDS:
            is_public = True
        elif w in PRIVATE_WORDS:
            is_public = False
        elif w not in OTHER_WORDS and not w.startswith("$"):
            (public if is_public else private).add(w)


def read_targets():
    public = {}   # target -> the targets its users get with it
    private = {}  # target -> the targets only its own files use
    owner = {}    # file (relative to the root) -> target
    for folder, path in cmake_files():
        text = re.sub(r"#[^\n]*", "", open(path, encoding="utf-8").read())
        for kind, body in CALL.findall(text):
            words = body.split()
            if not words or words[0].startswith("${"):
                continue
            name, rest = words[0], words[1:]
            public.setdefault(name, set())
            private.setdefault(name, set())
            if kind in ("stowly_library", "stowly_test"):
                # A test program's dependencies are its own; nothing links a test.
                add_deps(rest, public[name], private[name], kind == "stowly_library")
                if kind == "stowly_test":
                    private[name].add("stowly_testsupport")
                for f in folder_sources(folder):
                    owner.setdefault(f, name)
            elif kind in ("add_library", "add_executable"):
                for w in rest:
                    if w.endswith(".cpp"):
                        owner.setdefault(rel(os.path.join(folder, w)), name)
            else:  # target_link_libraries
                add_deps(rest, public[name], private[name], True)
    return public, private, owner


def public_closure(target, public, cache):
    """The target and everything its users get through it."""
    if target not in cache:
        cache[target] = {target}
        found = {target}
        for d in public.get(target, ()):
            if d in public:
                found |= public_closure(d, public, cache)
        cache[target] = found
    return cache[target]


def depends_on_itself(target, public, private):
    seen, todo = set(), list(public[target] | private[target])
    while todo:
        d = todo.pop()
        if d == target:
            return True
        if d in seen or d not in public:
            continue
        seen.add(d)
        todo.extend(public[d] | private[d])
    return False


def main():
    public, private, owner = read_targets()
    # Headers may name their owner themselves.
    for f in list(owner):
        if f.endswith((".h", ".inc")):
            head = open(os.path.join(ROOT, f), encoding="utf-8", errors="replace").read(600)
            mark = OWNER_MARK.search(head)
            if mark:
                owner[f] = mark.group(1)
    cache = {}
    problems = []
    for f, target in sorted(owner.items()):
        text = open(os.path.join(ROOT, f), encoding="utf-8", errors="replace").read()
        allowed = {target}
        for d in public.get(target, set()) | private.get(target, set()):
            allowed |= public_closure(d, public, cache)
        for included in INCLUDE.findall(text):
            local = rel(os.path.join(ROOT, os.path.dirname(f), included))
            path = local if os.path.exists(os.path.join(ROOT, local)) else included
            other = owner.get(path)
            if other is None or other in allowed:
                continue
            problems.append(f"{f}: includes {path} of {other}, which {target} does not declare")
    for target in sorted(public):
        if depends_on_itself(target, public, private):
            problems.append(f"{target}: depends on itself through its libraries")
    for p in problems:
        print(p)
    if problems:
        print(f"layering: {len(problems)} include(s) across undeclared libraries", file=sys.stderr)
        return 1
    print(f"layering: {len(owner)} files of {len(public)} targets include only what their libraries declare")
    return 0


if __name__ == "__main__":
    sys.exit(main())
