"""python3 -m brevon_codegen <description> --module-dir DIR --standin-dir DIR

Writes the module side (per namespace its glue header, entry header, one file per type and its
set-up; once the generic instantiations) and the stand-in side (one file per type, the assembly and
its generic forms) of a module description and the namespace descriptions its "submodule" lines
name. Fails on any problem the checker finds (notes are printed only)."""
import argparse
import sys
from pathlib import Path

from .check import check
from .emit_generic import emit_generic_header, emit_generic_source
from .emit_generic import header_name as generic_header_name
from .emit_generic import source_name as generic_source_name
from .emit_generic_standin import emit_forms_header, forms_header_name
from .emit_module import (TypeEmitter, emit_entries_header, emit_glue_header, entries_header_name,
                          glue_header_name)
from .emit_setup import emit_enum, emit_setup
from .emit_standin import emit_standin_assembly, emit_standin_type
from .parse import DescriptionError, parse_run


def write(path, text):
    """Writes only when the text changed, so that an unchanged file does not rebuild."""
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def namespace_files(module):
    """The files of one namespace: module side, stand-in side."""
    short = module.short_name
    module_files = [entries_header_name(module), glue_header_name(module), f"{short}_setup.cpp"] + \
        [f"{short}_{t.file_stem}.cpp" for t in module.types]
    standin_files = [f"{short}_{t.file_stem}.cpp" for t in module.types]
    return module_files, standin_files


def run_files(root):
    """The files of a run: every namespace's, and once for the module its generic instantiations,
    the stand-in assembly and the forms of its generic adapters (named after the root)."""
    module_files = [generic_header_name(root), generic_source_name(root)]
    standin_files = [f"{root.short_name}_assembly.cpp", forms_header_name(root)]
    for ns in root.namespaces():
        mine, standin = namespace_files(ns)
        module_files += mine
        standin_files += standin
    return module_files, standin_files


def write_namespace(module, module_dir, standin_dir):
    entries_header, glue_header = entries_header_name(module), glue_header_name(module)
    write(module_dir / entries_header, emit_entries_header(module))
    write(module_dir / glue_header, emit_glue_header(module))
    write(module_dir / f"{module.short_name}_setup.cpp", emit_setup(module, glue_header))
    for t in module.types:
        glue = (emit_enum(module, t, glue_header, entries_header) if t.kind == "enum"
                else TypeEmitter(module, t, glue_header, entries_header).emit())
        write(module_dir / f"{module.short_name}_{t.file_stem}.cpp", glue)
        write(standin_dir / f"{module.short_name}_{t.file_stem}.cpp",
              emit_standin_type(module, t, entries_header))


def main(argv=None):
    parser = argparse.ArgumentParser(prog="brevon_codegen")
    parser.add_argument("description", type=Path,
                        help="the module's description; its 'submodule' lines name the others")
    parser.add_argument("--module-dir", type=Path, required=True)
    parser.add_argument("--standin-dir", type=Path, required=True)
    parser.add_argument("--list", action="store_true",
                        help="print the files it writes (module side, then ';;', then stand-in "
                             "side, then ';;', then the descriptions it reads)")
    args = parser.parse_args(argv)
    try:
        root = parse_run(args.description)
    except DescriptionError as error:
        print(f"{args.description}: {error}", file=sys.stderr)
        return 1
    failed = False
    for ns, path in zip(root.namespaces(), description_paths(root, args.description)):
        problems = check(ns)
        for problem in problems:
            print(f"{path}: {problem}", file=sys.stderr)
        failed = failed or any(not p.startswith("note:") for p in problems)
    if failed:
        return 1
    module_files, standin_files = run_files(root)
    if args.list:
        print(";".join(str(args.module_dir / f) for f in module_files) + ";;" +
              ";".join(str(args.standin_dir / f) for f in standin_files) + ";;" +
              ";".join(str(p) for p in description_paths(root, args.description)))
        return 0
    args.module_dir.mkdir(parents=True, exist_ok=True)
    args.standin_dir.mkdir(parents=True, exist_ok=True)
    write(args.module_dir / generic_header_name(root), emit_generic_header(root))
    write(args.module_dir / generic_source_name(root),
          emit_generic_source(root, [glue_header_name(ns) for ns in root.namespaces()]))
    for ns in root.namespaces():
        write_namespace(ns, args.module_dir, args.standin_dir)
    write(args.standin_dir / f"{root.short_name}_assembly.cpp", emit_standin_assembly(root))
    write(args.standin_dir / forms_header_name(root), emit_forms_header(root))
    return 0


def description_paths(root, path):
    return [path] + [path.parent / relative for relative, _ in root.submodule_files]


if __name__ == "__main__":
    sys.exit(main())
