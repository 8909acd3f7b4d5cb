#!/usr/bin/env python3
"""Checks the layering of the source tree against cmake/Layers.cmake.

The layers are the top folders that the layers file names (STOWLY_LAYERS, lowest first): a
library's layer is the folder it is in, and its name is stowly_ and its folder's path. Test and
benchmark programs, and the libraries under tests/ and bench/, are of the program layer. A library
may use the libraries of lower layers, and of its own layer only those that the layers file lets
it use; the check refuses:
  - a library or program outside the layer folders, and a library not named for its folder;
  - a folder named wx outside platform/ (the windows of a subsystem are in windows/<subsystem>);
  - a declared dependency (DEPS, PRIVATE_DEPS, target_link_libraries) toward a higher layer or
    toward a sibling of the same layer that the layers file does not allow;
  - an include of a header of a library that the including library does not declare (itself or
    through what its dependencies give their users), or of a higher layer's or a sibling's
    header that the layers file does not allow;
  - a file that no target owns: a library owns the .cpp, .h and .inc files of its folder (not
    of its sub-folders) or, for a plain add_library, the files it lists, together with each
    header whose name matches one of its .cpp files;
  - a "// layering: <target>" mark, with which a header once chose its owner;
  - a forward declaration (class X; or class X& in a declaration) in a lower layer of a class
    that only a higher layer defines.
The exceptions of the layers file's one allow-list (stowly_layering_exception) pass, each with
the reason it gives. The check prints each library's layer and the depth of the library graph.
Exits 1 and lists each problem when a rule is broken. Files of folders without a library
(cmake, resources, scripts, docs) belong to everyone."""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
LAYERS_FILE = "cmake/Layers.cmake"
SKIP_DIRS = {".git", ".ci"}
# Folders whose files belong to everyone: they build no library of the program.
SHARED_DIRS = {"cmake", "resources", "scripts", "docs"}
# Targets under these folders belong to the program layer without a line in the layers file.
PROGRAM_DIRS = ("tests", "bench")
SOURCE_EXT = (".cpp", ".h", ".inc")
HEADER_EXT = (".h", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
OWNER_MARK = re.compile(r"^\s*//\s*layering:", re.M)
CALL = re.compile(r"\b(stowly_library|stowly_test|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)", re.S)
# A reason in quotes may hold parentheses.
LAYER_CALL = re.compile(r'\b(set|stowly_layer_uses|stowly_layering_exception)\s*\(((?:"[^"]*"|[^)"])*)\)', re.S)
# The words that switch a dependency list between what a target's users get and what it keeps.
PUBLIC_WORDS = {"PUBLIC", "INTERFACE", "DEPS"}
PRIVATE_WORDS = {"PRIVATE", "PRIVATE_DEPS"}
OTHER_WORDS = {"GUI", "STATIC", "OBJECT", "SHARED", "EXCLUDE_FROM_ALL"}
# A class or struct defined here (not an enum class, not a template parameter).
CLASS_DEFINITION = re.compile(
    r"(?<![\w<,])(?<!enum )(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::(?!:)[^;{]*)?\{")
# A class named without its definition: "class X;", "friend class X;", "class X&", "class X*".
FORWARD_DECLARATION = re.compile(r"(?<!enum )(?<![\w<])(?:class|struct)\s+([A-Za-z_]\w*)\s*(?=[;&*])")
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


class Problems(list):
    def add(self, text):
        self.append(text)


def rel(path):
    return os.path.relpath(path, ROOT).replace(os.sep, "/")


def cmake_words(text):
    """The words of a CMake argument list without comments; quoted strings stay one word."""
    text = re.sub(r"#[^\n]*", "", text)
    return [w.strip('"') for w in re.findall(r'"[^"]*"|\S+', text)]


def walk_dirs():
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        yield folder, files


def read_text(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        return f.read()


class Tree:
    def __init__(self):
        self.public = {}  # target -> the targets its users get with it
        self.private = {}  # target -> the targets only its own files use
        self.owner = {}  # file (relative to the root) -> target
        self.folder_of = {}  # target -> the folder of the CMakeLists.txt that makes it
        self.executables = set()
        self.sources = []  # every .cpp, .h and .inc file outside the shared folders

    def add_target(self, name, folder):
        self.public.setdefault(name, set())
        self.private.setdefault(name, set())
        self.folder_of.setdefault(name, rel(folder))

    def read(self):
        folder_targets = []  # (folder, target) of the libraries and tests that glob their folder
        for folder, files in walk_dirs():
            top = rel(folder).split("/")[0]
            if top not in SHARED_DIRS:
                self.sources += [rel(os.path.join(folder, f)) for f in sorted(files) if f.endswith(SOURCE_EXT)]
            if "CMakeLists.txt" not in files:
                continue
            text = re.sub(r"#[^\n]*", "", read_text(rel(os.path.join(folder, "CMakeLists.txt"))))
            for kind, body in CALL.findall(text):
                words = body.split()
                if not words or words[0].startswith("${"):
                    continue
                name, rest = words[0], words[1:]
                if kind != "target_link_libraries":
                    self.add_target(name, folder)
                if kind in ("stowly_library", "stowly_test"):
                    # A test program's dependencies are its own; nothing links a test.
                    add_deps(rest, self.public[name], self.private[name], kind == "stowly_library")
                    if kind == "stowly_test":
                        self.private[name].add("stowly_testsupport")
                        self.executables.add(name)
                    folder_targets.append((folder, name))
                elif kind in ("add_library", "add_executable"):
                    if kind == "add_executable":
                        self.executables.add(name)
                    for w in rest:
                        if w.endswith(SOURCE_EXT):
                            self.owner.setdefault(rel(os.path.join(folder, w)), name)
                else:
                    self.public.setdefault(name, set())
                    self.private.setdefault(name, set())
                    add_deps(rest, self.public[name], self.private[name], True)
        # Files a target lists come first; a library that globs its folder takes the rest.
        for folder, name in folder_targets:
            for f in sorted(os.listdir(folder)):
                if f.endswith(SOURCE_EXT):
                    self.owner.setdefault(rel(os.path.join(folder, f)), name)
        # A header beside a listed .cpp file of the same name belongs to that file's target.
        for f in self.sources:
            if f not in self.owner and f.endswith(HEADER_EXT):
                stem = os.path.splitext(f)[0]
                partner = self.owner.get(stem + ".cpp")
                if partner:
                    self.owner[f] = partner
        # Only our own targets take part (not wx_base, GTest::gtest, the pkg-config targets).
        ours = set(self.folder_of)
        for t in ours:
            self.public[t] &= ours
            self.private[t] &= ours
        for t in list(self.public):
            if t not in ours:
                del self.public[t], self.private[t]


def add_deps(words, public, private, default_public):
    is_public = default_public
    for w in words:
        if w in PUBLIC_WORDS:
            is_public = True
        elif w in PRIVATE_WORDS:
            is_public = False
        elif w not in OTHER_WORDS and not w.startswith("$") and not w.endswith(SOURCE_EXT):
            (public if is_public else private).add(w)


class Layers:
    """cmake/Layers.cmake: the order of the layers (their folders), the uses allowed between
    siblings and the allow-list of the exceptions."""

    def __init__(self, problems):
        self.order = []
        self.sibling_uses = set()  # (user, used)
        self.uses_exceptions = {}  # (user, used) -> reason
        self.declares_exceptions = {}  # (library, class) -> reason
        path = os.path.join(ROOT, LAYERS_FILE)
        if not os.path.exists(path):
            problems.add(f"{LAYERS_FILE}: missing")
            return
        text = re.sub(r"#[^\n]*", "", read_text(LAYERS_FILE))
        for kind, body in LAYER_CALL.findall(text):
            words = cmake_words(body)
            if not words:
                continue
            if kind == "set":
                if words[0] == "STOWLY_LAYERS":
                    self.order = words[1:]
            elif kind == "stowly_layer_uses":
                user = words[0]
                for used in words[1:]:
                    self.sibling_uses.add((user, used))
            else:
                self.read_exception(words, problems)

    def read_exception(self, words, problems):
        kind = words[0] if words else ""
        reason = words[-1] if len(words) > 1 else ""
        if kind == "USES" and len(words) == 4:
            self.uses_exceptions[(words[1], words[2])] = reason
        elif kind == "DECLARES" and len(words) >= 4:
            for name in words[2:-1]:
                self.declares_exceptions[(words[1], name)] = reason
        else:
            problems.add(f"{LAYERS_FILE}: stowly_layering_exception({' '.join(words)}) is not "
                         "USES <library> <library> \"reason\" or "
                         "DECLARES <library> <class>... \"reason\"")

    def rank(self, layer):
        return self.order.index(layer) if layer in self.order else -1


def public_closure(target, public, cache):
    """The target and everything its users get through it."""
    if target not in cache:
        cache[target] = {target}
        found = {target}
        for d in public.get(target, ()):
            found |= public_closure(d, public, cache)
        cache[target] = found
    return cache[target]


def graph_depth(tree, libraries):
    """The number of levels of the library graph (a library on nothing is level 1)."""
    level = {}

    def depth(t, trail):
        if t in level:
            return level[t]
        if t in trail:
            return 0
        trail.add(t)
        below = [depth(d, trail) for d in (tree.public[t] | tree.private[t]) if d in libraries]
        trail.discard(t)
        level[t] = 1 + max(below, default=0)
        return level[t]

    return max((depth(t, set()) for t in libraries), default=0), level


def depends_on_itself(target, tree):
    seen, todo = set(), list(tree.public[target] | tree.private[target])
    while todo:
        d = todo.pop()
        if d == target:
            return True
        if d in seen:
            continue
        seen.add(d)
        todo.extend(tree.public[d] | tree.private[d])
    return False


def top_folder(path):
    return path.split("/")[0]


def code_only(text):
    return COMMENT_OR_STRING.sub(lambda m: "" if m.group(0)[0] in "/" else '""', text)


def main():
    problems = Problems()
    tree = Tree()
    tree.read()
    layers = Layers(problems)
    used_exceptions = set()

    # Every target has the layer of its folder; a library is named for its folder.
    layer_of = {}
    for t, folder in sorted(tree.folder_of.items()):
        top = top_folder(folder)
        if top in PROGRAM_DIRS:
            layer_of[t] = "program"
        elif top in layers.order and folder != ".":
            layer_of[t] = top
            expected = "stowly_" + folder.replace("/", "_")
            if t not in tree.executables and t != expected:
                problems.add(f"{t} ({folder}): a library is named for its folder, {expected}")
        else:
            problems.add(f"{t} ({folder}): is outside the layer folders ({' '.join(layers.order)}); "
                         "move it into the folder of its layer")
    for folder, _ in walk_dirs():
        path = rel(folder)
        mirrored = path[len("tests/"):] if path.startswith("tests/") else path
        if os.path.basename(path) == "wx" and top_folder(mirrored) != "platform":
            problems.add(f"{path}/: a wx folder outside platform/; the windows of a subsystem are in windows/")
    for (user, used) in sorted(layers.sibling_uses):
        for t in (user, used):
            if t not in tree.folder_of:
                problems.add(f"{LAYERS_FILE}: stowly_layer_uses names {t}, which no CMakeLists.txt makes")
    if "program" not in layers.order:
        problems.add(f"{LAYERS_FILE}: STOWLY_LAYERS lacks the program layer")

    sibling_reach = {}

    def siblings_reached(user):
        """The siblings a library may use: its allowed uses and, through them, theirs."""
        if user not in sibling_reach:
            found, todo = set(), [user]
            while todo:
                t = todo.pop()
                for (u, used) in layers.sibling_uses:
                    if u == t and used not in found:
                        found.add(used)
                        todo.append(used)
            sibling_reach[user] = found
        return sibling_reach[user]

    def layer_refusal(user, used):
        """Why `user` may not use `used`, or None when it may."""
        if user == used or user not in layer_of or used not in layer_of:
            return None
        if (user, used) in layers.uses_exceptions:
            used_exceptions.add(("USES", user, used))
            return None
        lu, ld = layer_of[user], layer_of[used]
        if layers.rank(ld) > layers.rank(lu):
            return f"of the higher layer {ld} (the user is of {lu})"
        # The programs and tests of the top layer use one another (a test its support libraries).
        if ld == lu and lu != layers.order[-1] and used not in siblings_reached(user):
            return f"of its sibling in the {lu} layer, which {LAYERS_FILE} does not let it use"
        return None

    # Declared dependencies.
    for t in sorted(tree.public):
        for d in sorted(tree.public[t] | tree.private[t]):
            why = layer_refusal(t, d)
            if why:
                problems.add(f"{t}: depends on {d} {why}")
        if depends_on_itself(t, tree):
            problems.add(f"{t}: depends on itself through its libraries")

    # Owners and owner marks.
    for f in tree.sources:
        # A helper header of the tests or benchmarks that no target lists serves them all.
        if f not in tree.owner and top_folder(f) not in PROGRAM_DIRS:
            problems.add(f"{f}: belongs to no target; list it among the sources of its library")
    for f in sorted(tree.owner):
        if not os.path.exists(os.path.join(ROOT, f)):
            continue
        if f.endswith(HEADER_EXT) and OWNER_MARK.search(read_text(f)[:600]):
            problems.add(f"{f}: names its own owner with a layering mark; list it among the sources of its target instead")

    # Includes.
    cache = {}
    texts = {}
    for f, target in sorted(tree.owner.items()):
        if not os.path.exists(os.path.join(ROOT, f)):
            continue
        text = texts[f] = read_text(f)
        allowed = {target}
        for d in tree.public.get(target, set()) | tree.private.get(target, set()):
            allowed |= public_closure(d, tree.public, cache)
        for included in INCLUDE.findall(text):
            local = rel(os.path.join(ROOT, os.path.dirname(f), included))
            path = local if os.path.exists(os.path.join(ROOT, local)) else included
            other = tree.owner.get(path)
            if other is None or other == target:
                continue
            # Nothing links a test program: the helper headers beside one serve the other tests.
            if other in tree.executables and top_folder(path) in PROGRAM_DIRS and top_folder(f) in PROGRAM_DIRS:
                continue
            why = layer_refusal(target, other)
            if why:
                problems.add(f"{f}: includes {path} of {other}, {why}")
            elif other not in allowed:
                problems.add(f"{f}: includes {path} of {other}, which {target} does not declare")

    # Forward declarations of classes that only a higher layer defines.
    defined_in = {}
    code = {}
    for f, text in texts.items():
        code[f] = code_only(text)
        if f.endswith(HEADER_EXT) and tree.owner[f] in layer_of:
            for name in CLASS_DEFINITION.findall(code[f]):
                defined_in.setdefault(name, set()).add(tree.owner[f])
    for f in sorted(code):
        target = tree.owner[f]
        if target not in layer_of:
            continue
        rank = layers.rank(layer_of[target])
        own = set(CLASS_DEFINITION.findall(code[f]))
        for name in sorted(set(FORWARD_DECLARATION.findall(code[f])) - own):
            owners = defined_in.get(name)
            if not owners or min(layers.rank(layer_of[o]) for o in owners) <= rank:
                continue
            if (target, name) in layers.declares_exceptions:
                used_exceptions.add(("DECLARES", target, name))
                continue
            higher = sorted(owners)[0]
            problems.add(f"{f}: declares {name}, a class of {higher} of the higher layer {layer_of[higher]}")

    # Exceptions that no longer except anything are taken out of the list.
    for (user, used) in layers.uses_exceptions:
        if ("USES", user, used) not in used_exceptions:
            problems.add(f"{LAYERS_FILE}: the exception USES {user} {used} is not needed; remove it")
    for (lib, name) in layers.declares_exceptions:
        if ("DECLARES", lib, name) not in used_exceptions:
            problems.add(f"{LAYERS_FILE}: the exception DECLARES {lib} {name} is not needed; remove it")

    # The layers, their libraries and the depth of the graph.
    # The depth counts the program's own libraries, not the test and benchmark support.
    libraries = {t for t in layer_of if t not in tree.executables and top_folder(tree.folder_of[t]) not in PROGRAM_DIRS}
    depth, level = graph_depth(tree, libraries)
    for layer in layers.order:
        members = sorted(t for t in libraries if layer_of[t] == layer)
        if members:
            print(f"{layer}: " + " ".join(f"{t}({level.get(t, 0)})" for t in members))
    exceptions = len(layers.uses_exceptions) + len(layers.declares_exceptions)
    print(f"layering: {len(libraries)} libraries in {len(layers.order)} layers, graph {depth} levels deep, "
          f"{exceptions} exception(s) allowed")

    for p in problems:
        print(p)
    if problems:
        print(f"layering: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print(f"layering: {len(tree.owner)} files of {len(tree.public)} targets keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
