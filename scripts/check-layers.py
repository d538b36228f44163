#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer that its own layer does not link.

    scripts/check-layers.py LAYERS_JSON SRC_DIR

LAYERS_JSON is the list that CMake writes at configure time (build/<kind>/kestrel_layers.json): the
layers lowest first, each with the layers it links ("Qt" for Qt's libraries) and, for a library
built from some files of another layer's folder, those files ("files", paths under SRC_DIR). A file
in SRC_DIR/<layer>/ (or named in a layer's files) may include headers of its own layer and of every
layer it links, directly or through them; Qt's headers count as the layer "Qt". Each layer must
link only layers listed before it.
"""

import json
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*("(([^"/]+)/[^"]*)"|<Q[A-Za-z]*[/>][^>]*>?)')
SOURCE_SUFFIXES = {".h", ".cpp"}


def reachable(layer, deps):
    """The layer and every layer it links, directly or through others; Qt only when it links Qt
    itself (the kit links Qt privately, so the layers above it do not see it)."""
    seen = {layer}
    todo = [layer]
    while todo:
        for dep in deps.get(todo.pop(), []):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    seen.discard("Qt")
    if "Qt" in deps.get(layer, []):
        seen.add("Qt")
    return seen


def order_problems(layers):
    position = {entry["name"]: i for i, entry in enumerate(layers)}
    problems = []
    for i, entry in enumerate(layers):
        for dep in entry["deps"]:
            if dep == "Qt":
                continue
            if dep not in position:
                problems.append(f"layer {entry['name']} links {dep}, which is no layer")
            elif position[dep] >= i:
                problems.append(f"layer {entry['name']} links {dep}, which is not below it in the layer order")
    return problems


def include_problems(src, layers):
    deps = {entry["name"]: entry["deps"] for entry in layers}
    owner = {name: entry["name"] for entry in layers for name in entry.get("files", [])}
    problems = []
    files = 0
    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES):
        relative = path.relative_to(src)
        layer = owner.get(relative.as_posix(), relative.parts[0])
        if layer not in deps:
            problems.append(f"{path}: its folder {layer} is no layer in CMake")
            continue
        allowed = reachable(layer, deps)
        files += 1
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            used = owner.get(match.group(2), match.group(3)) if match.group(2) else "Qt"
            if used not in allowed:
                problems.append(
                    f"{path}:{number}: includes {match.group(1)} of layer {used}, which {layer} does not link"
                )
    return files, problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    layers = json.loads(pathlib.Path(argv[1]).read_text(encoding="utf-8"))
    src = pathlib.Path(argv[2])
    files, problems = include_problems(src, layers)
    problems = order_problems(layers) + problems
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"layer check: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    print(f"layer check: {files} files of {len(layers)} layers include only what their layer links")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
