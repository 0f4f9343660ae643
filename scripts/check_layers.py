#!/usr/bin/env python3
"""Checks every #include "..." of the tree against the layer table.

The table (cmake/layers.txt) lists the folders bottom first, one line each:
the folder, its build target, and the folders its sources may include besides
its own. A folder may only name folders listed above it, so arrows point down.
A test folder (`tests`, `crash` or `fuzz`, listed with a line of its own or not) may include
what its folder may, plus what its own line adds; only tests include the
headers of another folder's tests. Every source file must belong to a folder
of the table. Prints each fault and exits 1 when there is one.

Usage: check_layers.py SOURCE_DIR [TABLE]
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".cpp", ".cc", ".h.in")
# Build folders (every top folder named build*, as .gitignore has them) and
# the repository's own.
SKIPPED_TOP = {".git", ".ci"}
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"]+)"', re.MULTILINE)
TEST_FOLDERS = ("tests", "crash", "fuzz")


def ReadTable(path):
    rows = []  # (folder, target, allowed set)
    faults = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if len(words) < 2:
            faults.append(f"{path}:{number}: a line needs a folder and a target")
            continue
        folder, target = words[0].rstrip("/"), words[1]
        allowed = set(w.rstrip("/") for w in words[2:] if w != "-")
        known = {row[0] for row in rows}
        for name in sorted(allowed):
            if name not in known:
                faults.append(f"{path}:{number}: {folder} may include {name}, "
                              "which is not listed above it")
        rows.append((folder, target, allowed))
    return rows, faults


def FolderOf(relative, folders):
    """The longest folder of the table that holds `relative`, or None."""
    best = None
    for folder in folders:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def IsTestPath(relative):
    """Tests, crash tests and fuzzers, with their helpers."""
    return any(f"/{name}/" in "/" + relative for name in TEST_FOLDERS)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    table = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "cmake", "layers.txt")
    rows, faults = ReadTable(table)
    allowed = {folder: names for folder, _, names in rows}
    folders = list(allowed)

    # Each folder's target must be one of its own targets.
    for folder, target, _ in rows:
        if target == "-":
            continue
        texts = ""
        directory = os.path.join(root, folder)
        for name in os.listdir(directory) if os.path.isdir(directory) else []:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                texts += open(os.path.join(directory, name), encoding="utf-8").read()
        if not re.search(r"add_(library|executable)\(\s*" + re.escape(target) + r"\b", texts):
            faults.append(f"{table}: {folder} does not build the target {target}")

    checked = 0
    for directory, subdirs, files in os.walk(root):
        relative_dir = os.path.relpath(directory, root)
        if relative_dir == ".":
            subdirs[:] = [d for d in subdirs
                          if d not in SKIPPED_TOP and not d.startswith((".", "build"))]
            continue
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            relative = os.path.join(relative_dir, name).replace(os.sep, "/")
            owner = FolderOf(relative, folders)
            if owner is None:
                faults.append(f"{relative}: its folder is not in the layer table")
                continue
            # A test folder takes its folder's rights, and adds its own line's.
            may = set(allowed[owner]) | {owner}
            is_test = IsTestPath(relative)
            if is_test:
                parent = FolderOf(owner.rsplit("/tests", 1)[0], folders) if owner.endswith(
                    "/tests") else None
                if parent:
                    may |= allowed[parent] | {parent}
            text = open(os.path.join(directory, name), encoding="utf-8", errors="replace").read()
            for match in INCLUDE.finditer(text):
                header = match.group(1)
                if "/" not in header:
                    continue  # beside the including file (a generated .moc, a local header)
                line = text.count("\n", 0, match.start()) + 1
                target = FolderOf(header, folders)
                if target is None:
                    faults.append(f"{relative}:{line}: \"{header}\" is in no folder of the "
                                  "layer table")
                    continue
                if IsTestPath(header) and not is_test:
                    faults.append(f"{relative}:{line}: \"{header}\" is a test header")
                # Another folder's test helpers belong to that folder's layer.
                layer = target
                if layer.endswith("/tests"):
                    layer = FolderOf(layer[: -len("/tests")], folders) or layer
                if target not in may and layer not in may:
                    faults.append(f"{relative}:{line}: {owner} may not include \"{header}\" "
                                  f"({target})")
            checked += 1

    for fault in faults:
        print(fault)
    print(f"{checked} files checked against {len(rows)} folders: "
          f"{'no fault' if not faults else str(len(faults)) + ' faults'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
