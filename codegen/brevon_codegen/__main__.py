"""python3 -m brevon_codegen <description> --module-dir DIR --standin-dir DIR

Writes the module side (per namespace its glue header, entries headers, one file per group of types
and its set-up; once the generic instantiations in chunks) and the stand-in side (one file per group
of types, the generic adapters in chunks, the assembly and its generic forms) of a module
description and the namespace descriptions its "submodule" lines name (generated.py lists the files,
grouping.py says how they are cut). Fails on any problem the checker finds; its notes (names given
where the naming rule would give others) are printed only with --notes or BREVON_CODEGEN_NOTES=1.
With --list-waiting it writes nothing and prints what still waits (waiting.py), one line each with
its description file and line; nothing printed means the module is complete."""
import argparse
import os
import sys
from pathlib import Path

from .check import check
from .generated import generated_files
from .parse import DescriptionError, parse_run
from .waiting import waiting_marks


def write(path, text):
    """Writes only when the text changed, so that an unchanged file does not rebuild."""
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="brevon_codegen")
    parser.add_argument("description", type=Path,
                        help="the module's description; its 'submodule' lines name the others")
    parser.add_argument("--module-dir", type=Path)
    parser.add_argument("--standin-dir", type=Path)
    parser.add_argument("--list", action="store_true",
                        help="print the files it writes (module side, then ';;', then stand-in "
                             "side, then ';;', then the descriptions it reads)")
    parser.add_argument("--list-waiting", action="store_true",
                        help="print the members, parameters, generic lines and callback slots that "
                             "still wait for a type, and write nothing")
    parser.add_argument("--notes", action="store_true",
                        default=os.environ.get("BREVON_CODEGEN_NOTES", "") not in ("", "0"),
                        help="also print the checker's notes (default: BREVON_CODEGEN_NOTES=1)")
    args = parser.parse_args(argv)
    if not args.list_waiting and (args.module_dir is None or args.standin_dir is None):
        parser.error("--module-dir and --standin-dir are required to generate")
    try:
        root = parse_run(args.description)
    except DescriptionError as error:
        print(f"{args.description}: {error}", file=sys.stderr)
        return 1
    failed = False
    for ns, path in zip(root.namespaces(), description_paths(root, args.description)):
        problems = check(ns)
        for problem in problems:
            if args.notes or not problem.startswith("note:"):
                print(f"{path}: {problem}", file=sys.stderr)
        failed = failed or any(not p.startswith("note:") for p in problems)
    if failed:
        return 1
    if args.list_waiting:
        for mark in waiting_marks(root, description_paths(root, args.description)):
            print(mark)
        return 0
    files = generated_files(root)
    module_files, standin_files = files["module"], files["standin"]
    if args.list:
        print(";".join(str(args.module_dir / f) for f in module_files) + ";;" +
              ";".join(str(args.standin_dir / f) for f in standin_files) + ";;" +
              ";".join(str(p) for p in description_paths(root, args.description)))
        return 0
    args.module_dir.mkdir(parents=True, exist_ok=True)
    args.standin_dir.mkdir(parents=True, exist_ok=True)
    for name, text in module_files.items():
        write(args.module_dir / name, text())
    for name, text in standin_files.items():
        write(args.standin_dir / name, text())
    return 0


def description_paths(root, path):
    return [path] + [path.parent / relative for relative, _ in root.submodule_files]


if __name__ == "__main__":
    sys.exit(main())
