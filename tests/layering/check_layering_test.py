#!/usr/bin/env python3
"""Tests of scripts/check-layering.py on small trees made in a temporary folder: a clean tree
passes, and each planted fault (an upward include or dependency, an owner mark, a forward
declaration of a higher layer's class, an undeclared sibling, a header without an owner, a
library outside the layer folders or not named for its folder, a wx folder outside platform/, a
stale exception) makes the check fail."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering.py")

LAYERS = """
set(STOWLY_LAYERS platform data windows program)
stowly_layer_uses(stowly_windows_frame stowly_windows_view)
{extra}
"""

# A small tree whose top folders are its layers: a platform base, a data library on it, two
# windows libraries, one plain add_library with named sources, and a program.
FILES = {
    "CMakeLists.txt": "add_subdirectory(platform)\n",
    "platform/base/CMakeLists.txt": "stowly_library(stowly_platform_base DEPS wx_base)\n",
    "platform/base/Base.h": "#pragma once\nclass CBase {};\n",
    "platform/base/Base.cpp": '#include "platform/base/Base.h"\n',
    "platform/util/CMakeLists.txt": "stowly_library(stowly_platform_util)\n",
    "platform/util/Util.h": "#pragma once\nstruct Util {};\n",
    "data/records/CMakeLists.txt": "stowly_library(stowly_data_records DEPS stowly_platform_base)\n",
    "data/records/Record.h": '#pragma once\n#include "platform/base/Base.h"\nclass CRecord : public CBase {\n};\n',
    "data/records/Record.cpp": '#include "data/records/Record.h"\n',
    "windows/view/CMakeLists.txt": "stowly_library(stowly_windows_view DEPS stowly_data_records wx_gui)\n",
    "windows/view/View.h": '#pragma once\n#include "data/records/Record.h"\nclass CView {\npublic:\n    void Show(const CRecord& r);\n};\n',
    "windows/view/View.cpp": '#include "windows/view/View.h"\n',
    "windows/frame/CMakeLists.txt": "stowly_library(stowly_windows_frame DEPS stowly_windows_view)\n",
    "windows/frame/Frame.h": '#pragma once\n#include "windows/view/View.h"\nclass CFrame {};\n',
    "windows/frame/Frame.cpp": '#include "windows/frame/Frame.h"\n',
    "windows/plain/CMakeLists.txt": "add_library(stowly_windows_plain STATIC Plain.cpp Shared.h)\n"
                            "target_link_libraries(stowly_windows_plain PUBLIC stowly_data_records PRIVATE wx_gui)\n",
    "windows/plain/Plain.h": '#pragma once\n#include "windows/plain/Shared.h"\n',
    "windows/plain/Plain.cpp": '#include "windows/plain/Plain.h"\n#include "data/records/Record.h"\n',
    "windows/plain/Shared.h": "#pragma once\n",
    "program/main/CMakeLists.txt": "add_executable(app Main.cpp)\ntarget_link_libraries(app PRIVATE stowly_windows_frame stowly_windows_plain)\n",
    "program/main/Main.cpp": '#include "windows/frame/Frame.h"\n#include "windows/plain/Plain.h"\n// class CFrame; in a comment is no declaration\n',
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
        self.assertIn("platform: stowly_platform_base(1) stowly_platform_util(1)", out)
        self.assertIn("windows: stowly_windows_frame(4) stowly_windows_plain(3) stowly_windows_view(3)", out)
        self.assertIn("graph 4 levels deep", out)

    def test_upward_include_fails(self):
        # A window header planted in the data layer, then one in the platform layer.
        for planted in ("data/records/Record.cpp", "platform/base/Base.h"):
            with self.subTest(planted=planted):
                self.assert_refused(f"{planted}: includes windows/view/View.h of stowly_windows_view, of the higher layer windows",
                                    {planted: FILES[planted] + '#include "windows/view/View.h"\n'})

    def test_upward_include_through_a_plain_library_fails(self):
        # Headers of a plain add_library are owned: the one it lists and the one beside its .cpp.
        for header in ("windows/plain/Shared.h", "windows/plain/Plain.h"):
            with self.subTest(header=header):
                self.assert_refused(f"data/records/Record.cpp: includes {header} of stowly_windows_plain, of the higher layer windows",
                                    {"data/records/Record.cpp": FILES["data/records/Record.cpp"] + f'#include "{header}"\n'})

    def test_upward_dependency_fails(self):
        self.assert_refused("stowly_data_records: depends on stowly_windows_view of the higher layer windows",
                            {"data/records/CMakeLists.txt": "stowly_library(stowly_data_records DEPS stowly_platform_base PRIVATE_DEPS stowly_windows_view)\n"})

    def test_sibling_needs_an_allowed_use(self):
        # stowly_windows_frame may use stowly_windows_view; stowly_windows_view may not use stowly_windows_frame, nor stowly_windows_plain stowly_windows_view.
        self.assert_refused("stowly_windows_view: depends on stowly_windows_frame of its sibling in the windows layer",
                            {"windows/view/CMakeLists.txt": "stowly_library(stowly_windows_view DEPS stowly_data_records stowly_windows_frame)\n"})
        self.assert_refused("windows/plain/Plain.cpp: includes windows/view/View.h of stowly_windows_view, of its sibling",
                            {"windows/plain/Plain.cpp": FILES["windows/plain/Plain.cpp"] + '#include "windows/view/View.h"\n'})

    def test_owner_mark_fails(self):
        self.assert_refused("data/records/Record.h: names its own owner with a layering mark",
                            {"data/records/Record.h": "#pragma once\n// layering: stowly_windows_view\nclass CRecord {};\n"})

    def test_forward_declaration_of_a_higher_class_fails(self):
        for text in ("class CView;\n", "void Draw(class CView* view);\n", "struct X { friend class CFrame; };\n"):
            with self.subTest(text=text):
                name = "CFrame" if "CFrame" in text else "CView"
                self.assert_refused(f"data/records/Record.cpp: declares {name}, a class of",
                                    {"data/records/Record.cpp": FILES["data/records/Record.cpp"] + text})
        # Lower classes, template parameters, enum classes and comments are no such declaration.
        code, out = self.run_check({"windows/view/View.cpp": FILES["windows/view/View.cpp"] +
                                    "class CRecord;\ntemplate <class T> T* Make();\nenum class CFrame : int;\n"
                                    "// class CFrame;\n"})
        self.assertEqual(code, 0, out)

    def test_header_without_owner_fails(self):
        self.assert_refused("windows/plain/Loose.h: belongs to no target",
                            {"windows/plain/Loose.h": "#pragma once\n"})

    def test_library_outside_the_layer_folders_fails(self):
        self.assert_refused("stowly_extra (extra): is outside the layer folders",
                            {"extra/CMakeLists.txt": "stowly_library(stowly_extra DEPS stowly_platform_base)\n",
                             "extra/New.cpp": '#include "platform/base/Base.h"\n'})

    def test_library_is_named_for_its_folder(self):
        self.assert_refused("lib_view (windows/view): a library is named for its folder, stowly_windows_view",
                            {"windows/view/CMakeLists.txt": "stowly_library(lib_view DEPS stowly_data_records)\n",
                             "windows/frame/CMakeLists.txt": "stowly_library(stowly_windows_frame DEPS lib_view)\n",
                             "cmake/Layers.cmake": LAYERS.format(extra="").replace("stowly_windows_view", "lib_view")})

    def test_sibling_use_of_an_unknown_library_fails(self):
        self.assert_refused("stowly_layer_uses names stowly_windows_gone, which no CMakeLists.txt makes",
                            extra_layers="stowly_layer_uses(stowly_windows_frame stowly_windows_gone)")

    def test_wx_folder_outside_platform_fails(self):
        self.assert_refused("windows/view/wx/: a wx folder outside platform/",
                            {"windows/view/wx/CMakeLists.txt": "stowly_library(stowly_windows_view_wx DEPS stowly_windows_view)\n",
                             "windows/view/wx/Dlg.cpp": '#include "windows/view/View.h"\n'})
        code, out = self.run_check({"platform/base/wx/CMakeLists.txt": "stowly_library(stowly_platform_base_wx)\n",
                                    "platform/base/wx/Dlg.cpp": "\n"})
        self.assertEqual(code, 0, out)

    def test_exceptions_allow_and_must_stay_needed(self):
        upward = {"platform/util/Util.cpp": '#include "data/records/Record.h"\n',
                  "platform/util/CMakeLists.txt": "stowly_library(stowly_platform_util PRIVATE_DEPS stowly_data_records)\n"}
        code, out = self.run_check(upward, 'stowly_layering_exception(USES stowly_platform_util stowly_data_records "until it moves")')
        self.assertEqual(code, 0, out)
        self.assert_refused("the exception USES stowly_data_records stowly_windows_view is not needed",
                            extra_layers='stowly_layering_exception(USES stowly_data_records stowly_windows_view "until it moves")')
        self.assert_refused("the exception DECLARES stowly_data_records CView is not needed",
                            extra_layers='stowly_layering_exception(DECLARES stowly_data_records CView "until it moves")')


if __name__ == "__main__":
    unittest.main()
