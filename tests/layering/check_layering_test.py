#!/usr/bin/env python3
"""Tests of scripts/check-layering.py on small trees made in a temporary folder: a clean tree
passes, and each planted fault (an upward include or dependency, an owner mark, a forward
declaration of a higher layer's class, an undeclared sibling, a header without an owner, a
library without a layer, a folder of two layers, a stale exception) makes the check fail."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering.py")

LAYERS = """
set(STOWLY_LAYERS platform data windows program)
stowly_layer(platform lib_base lib_util)
stowly_layer(data lib_data)
stowly_layer(windows lib_view lib_frame lib_plain)
stowly_layer(program app)
stowly_layer_uses(lib_frame lib_view)
{extra}
"""

# A small tree: a platform base, a data library on it, two windows libraries, one plain
# add_library with named sources, and a program.
FILES = {
    "CMakeLists.txt": "add_subdirectory(base)\n",
    "base/CMakeLists.txt": "stowly_library(lib_base DEPS wx_base)\n",
    "base/Base.h": "#pragma once\nclass CBase {};\n",
    "base/Base.cpp": '#include "base/Base.h"\n',
    "util/CMakeLists.txt": "stowly_library(lib_util)\n",
    "util/Util.h": "#pragma once\nstruct Util {};\n",
    "data/CMakeLists.txt": "stowly_library(lib_data DEPS lib_base)\n",
    "data/Record.h": '#pragma once\n#include "base/Base.h"\nclass CRecord : public CBase {\n};\n',
    "data/Record.cpp": '#include "data/Record.h"\n',
    "view/CMakeLists.txt": "stowly_library(lib_view DEPS lib_data wx_gui)\n",
    "view/View.h": '#pragma once\n#include "data/Record.h"\nclass CView {\npublic:\n    void Show(const CRecord& r);\n};\n',
    "view/View.cpp": '#include "view/View.h"\n',
    "frame/CMakeLists.txt": "stowly_library(lib_frame DEPS lib_view)\n",
    "frame/Frame.h": '#pragma once\n#include "view/View.h"\nclass CFrame {};\n',
    "frame/Frame.cpp": '#include "frame/Frame.h"\n',
    "plain/CMakeLists.txt": "add_library(lib_plain STATIC Plain.cpp Shared.h)\n"
                            "target_link_libraries(lib_plain PUBLIC lib_data PRIVATE wx_gui)\n",
    "plain/Plain.h": '#pragma once\n#include "plain/Shared.h"\n',
    "plain/Plain.cpp": '#include "plain/Plain.h"\n#include "data/Record.h"\n',
    "plain/Shared.h": "#pragma once\n",
    "main/CMakeLists.txt": "add_executable(app Main.cpp)\ntarget_link_libraries(app PRIVATE lib_frame lib_plain)\n",
    "main/Main.cpp": '#include "frame/Frame.h"\n#include "plain/Plain.h"\n// class CFrame; in a comment is no declaration\n',
}


class CheckLayeringTest(unittest.TestCase):
    def run_check(self, changes=None, extra_layers=""):
        files = dict(FILES)
        files["cmake/Layers.cmake"] = LAYERS.format(extra=extra_layers)
        for path, text in (changes or {}).items():
            if text is None:
                files.pop(path, None)
            else:
                files[path] = text
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def assert_refused(self, expected, changes=None, extra_layers=""):
        code, out = self.run_check(changes, extra_layers)
        self.assertEqual(code, 1, out)
        self.assertIn(expected, out)

    def test_clean_tree_passes_and_prints_layers_and_depth(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("platform: lib_base(1) lib_util(1)", out)
        self.assertIn("windows: lib_frame(4) lib_plain(3) lib_view(3)", out)
        self.assertIn("graph 4 levels deep", out)

    def test_upward_include_fails(self):
        # A window header planted in the data layer, then one in the platform layer.
        for planted in ("data/Record.cpp", "base/Base.h"):
            with self.subTest(planted=planted):
                self.assert_refused(f"{planted}: includes view/View.h of lib_view, of the higher layer windows",
                                    {planted: FILES[planted] + '#include "view/View.h"\n'})

    def test_upward_include_through_a_plain_library_fails(self):
        # Headers of a plain add_library are owned: the one it lists and the one beside its .cpp.
        for header in ("plain/Shared.h", "plain/Plain.h"):
            with self.subTest(header=header):
                self.assert_refused(f"data/Record.cpp: includes {header} of lib_plain, of the higher layer windows",
                                    {"data/Record.cpp": FILES["data/Record.cpp"] + f'#include "{header}"\n'})

    def test_upward_dependency_fails(self):
        self.assert_refused("lib_data: depends on lib_view of the higher layer windows",
                            {"data/CMakeLists.txt": "stowly_library(lib_data DEPS lib_base PRIVATE_DEPS lib_view)\n"})

    def test_sibling_needs_an_allowed_use(self):
        # lib_frame may use lib_view; lib_view may not use lib_frame, nor lib_plain lib_view.
        self.assert_refused("lib_view: depends on lib_frame of its sibling in the windows layer",
                            {"view/CMakeLists.txt": "stowly_library(lib_view DEPS lib_data lib_frame)\n"})
        self.assert_refused("plain/Plain.cpp: includes view/View.h of lib_view, of its sibling",
                            {"plain/Plain.cpp": FILES["plain/Plain.cpp"] + '#include "view/View.h"\n'})

    def test_owner_mark_fails(self):
        self.assert_refused("data/Record.h: names its own owner with a layering mark",
                            {"data/Record.h": "#pragma once\n// layering: lib_view\nclass CRecord {};\n"})

    def test_forward_declaration_of_a_higher_class_fails(self):
        for text in ("class CView;\n", "void Draw(class CView* view);\n", "struct X { friend class CFrame; };\n"):
            with self.subTest(text=text):
                name = "CFrame" if "CFrame" in text else "CView"
                self.assert_refused(f"data/Record.cpp: declares {name}, a class of",
                                    {"data/Record.cpp": FILES["data/Record.cpp"] + text})
        # Lower classes, template parameters, enum classes and comments are no such declaration.
        code, out = self.run_check({"view/View.cpp": FILES["view/View.cpp"] +
                                    "class CRecord;\ntemplate <class T> T* Make();\nenum class CFrame : int;\n"
                                    "// class CFrame;\n"})
        self.assertEqual(code, 0, out)

    def test_header_without_owner_fails(self):
        self.assert_refused("plain/Loose.h: belongs to no target",
                            {"plain/Loose.h": "#pragma once\n"})

    def test_library_without_layer_fails(self):
        self.assert_refused("lib_new (extra): has no layer",
                            {"extra/CMakeLists.txt": "stowly_library(lib_new DEPS lib_base)\n",
                             "extra/New.cpp": '#include "base/Base.h"\n'})

    def test_folder_of_two_layers_fails_unless_excepted(self):
        changes = {"data/wx/CMakeLists.txt": "stowly_library(lib_view DEPS lib_data)\n",
                   "data/wx/View.h": FILES["view/View.h"], "data/wx/View.cpp": '#include "data/wx/View.h"\n',
                   "view/CMakeLists.txt": None, "view/View.h": None, "view/View.cpp": None,
                   "frame/Frame.h": '#pragma once\n#include "data/wx/View.h"\nclass CFrame {};\n'}
        self.assert_refused("data/: holds libraries of several layers (data: lib_data; windows: lib_view)", changes)
        code, out = self.run_check(changes, 'stowly_layering_exception(FOLDER data "the view moves out")')
        self.assertEqual(code, 0, out)

    def test_exceptions_allow_and_must_stay_needed(self):
        upward = {"util/Util.cpp": '#include "data/Record.h"\n',
                  "util/CMakeLists.txt": "stowly_library(lib_util PRIVATE_DEPS lib_data)\n"}
        code, out = self.run_check(upward, 'stowly_layering_exception(USES lib_util lib_data "until it moves")')
        self.assertEqual(code, 0, out)
        self.assert_refused("the exception USES lib_data lib_view is not needed",
                            extra_layers='stowly_layering_exception(USES lib_data lib_view "until it moves")')
        self.assert_refused("the exception DECLARES lib_data CView is not needed",
                            extra_layers='stowly_layering_exception(DECLARES lib_data CView "until it moves")')


if __name__ == "__main__":
    unittest.main()
