#!/usr/bin/env python3
"""The layer check on small source trees: each case a layer list, files and the problems expected."""

import importlib.util
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)

# low <- mid <- top, and side beside mid; low links Qt.
LAYERS = [
    {"name": "low", "deps": ["Qt"]},
    {"name": "mid", "deps": ["low"]},
    {"name": "side", "deps": ["low"]},
    {"name": "top", "deps": ["mid", "side"]},
]


def problems_of(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as folder:
        src = pathlib.Path(folder)
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text, encoding="utf-8")
        _, problems = check_layers.include_problems(src, layers)
        return [p.replace(str(src) + "/", "") for p in check_layers.order_problems(layers) + problems]


class LayerCheck(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("own layer and the ones linked", {"mid/a.cpp": '#include "mid/a.h"\n#include "low/b.h"\n'}, []),
            ("through a linked layer", {"top/a.cpp": '#include "low/b.h"\n'}, []),
            ("a higher layer", {"low/b.h": '#pragma once\n#include "mid/a.h"\n'},
             ['low/b.h:2: includes "mid/a.h" of layer mid, which low does not link']),
            ("a layer beside it", {"mid/a.cpp": '#include "side/c.h"\n'},
             ['mid/a.cpp:1: includes "side/c.h" of layer side, which mid does not link']),
            ("Qt where it is linked", {"low/q.cpp": "#include <QWidget>\n#include <QtCore/QString>\n"}, []),
            ("Qt above the layer that links it", {"mid/q.cpp": "  #  include <QString>\n"},
             ["mid/q.cpp:1: includes <QString> of layer Qt, which mid does not link"]),
            ("the standard library and a local header", {"mid/s.cpp": '#include <string>\n#include "s.h"\n'}, []),
            ("a folder that is no layer", {"extra/x.cpp": "\n"}, ["extra/x.cpp: its folder extra is no layer in CMake"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertEqual(problems_of(files), expected)

    def test_files_of_a_folder_that_belong_to_a_layer_above_it(self):
        # "double" is built from low/double.*: only what links it may include them, and they may
        # include what "double" links.
        layers = LAYERS + [{"name": "double", "deps": ["low"], "files": ["low/double.h", "low/double.cpp"]}]
        cases = [
            ("its own files and what it links", {"low/double.cpp": '#include "low/double.h"\n#include "low/b.h"\n'},
             []),
            ("a layer that does not link it", {"top/a.cpp": '#include "low/double.h"\n'},
             ['top/a.cpp:1: includes "low/double.h" of layer double, which top does not link']),
            ("the folder's own layer", {"low/b.cpp": '#include "low/double.h"\n'},
             ['low/b.cpp:1: includes "low/double.h" of layer double, which low does not link']),
            ("a layer it does not link", {"low/double.cpp": '#include "mid/a.h"\n'},
             ['low/double.cpp:1: includes "mid/a.h" of layer mid, which double does not link']),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertEqual(problems_of(files, layers), expected)

    def test_a_layer_that_links_one_above_it(self):
        layers = [{"name": "low", "deps": ["mid"]}, {"name": "mid", "deps": []}, {"name": "x", "deps": ["nowhere"]}]
        self.assertEqual(
            problems_of({}, layers),
            ["layer low links mid, which is not below it in the layer order", "layer x links nowhere, which is no layer"],
        )

    def test_the_command_fails_on_a_problem_and_passes_without(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "layers.json").write_text('[{"name": "low", "deps": []}, {"name": "mid", "deps": ["low"]}]')
            (root / "src" / "low").mkdir(parents=True)
            (root / "src" / "low" / "b.h").write_text('#include "low/c.h"\n')
            args = ["check-layers.py", str(root / "layers.json"), str(root / "src")]
            self.assertEqual(check_layers.main(args), 0)
            (root / "src" / "low" / "b.h").write_text('#include "mid/a.h"\n')
            self.assertEqual(check_layers.main(args), 1)


if __name__ == "__main__":
    sys.exit(unittest.main())
