"""python3 -m brevon_codegen <description> --module-dir DIR --standin-dir DIR

Writes the module side (glue header, entry header, one file per type, the namespace set-up, the
generic instantiations) and the
stand-in side (one file per type, the assembly and its generic forms) of one module description. Fails on any problem
the checker finds (notes are printed only)."""
import argparse
import sys
from pathlib import Path

from .check import check
from .emit_generic import emit_generic_header, emit_generic_source
from .emit_generic import header_name as generic_header_name
from .emit_generic import source_name as generic_source_name
from .emit_generic_standin import emit_forms_header, forms_header_name
from .emit_module import TypeEmitter, emit_entries_header, emit_glue_header
from .emit_setup import emit_enum, emit_setup
from .emit_standin import emit_standin_assembly, emit_standin_type
from .parse import DescriptionError, parse


def write(path, text):
    """Writes only when the text changed, so that an unchanged file does not rebuild."""
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="brevon_codegen")
    parser.add_argument("description", type=Path)
    parser.add_argument("--module-dir", type=Path, required=True)
    parser.add_argument("--standin-dir", type=Path, required=True)
    parser.add_argument("--list", action="store_true",
                        help="print the files it writes (module side, then ';;', then stand-in side)")
    args = parser.parse_args(argv)
    try:
        module = parse(args.description.read_text())
    except DescriptionError as error:
        print(f"{args.description}: {error}", file=sys.stderr)
        return 1
    problems = check(module)
    for problem in problems:
        print(f"{args.description}: {problem}", file=sys.stderr)
    if any(not p.startswith("note:") for p in problems):
        return 1
    short = module.short_name
    module_files = [f"{short}_entries.hpp", f"{short}_glue.hpp", f"{short}_setup.cpp",
                    generic_header_name(module), generic_source_name(module)] + \
        [f"{short}_{t.name}.cpp" for t in module.types]
    standin_files = [f"{short}_{t.name}.cpp" for t in module.types] + \
        [f"{short}_assembly.cpp", forms_header_name(module)]
    if args.list:
        print(";".join(str(args.module_dir / f) for f in module_files) + ";;" +
              ";".join(str(args.standin_dir / f) for f in standin_files))
        return 0
    args.module_dir.mkdir(parents=True, exist_ok=True)
    args.standin_dir.mkdir(parents=True, exist_ok=True)
    entries_header = f"{short}_entries.hpp"
    glue_header = f"{short}_glue.hpp"
    write(args.module_dir / entries_header, emit_entries_header(module))
    write(args.module_dir / glue_header, emit_glue_header(module))
    write(args.module_dir / f"{short}_setup.cpp", emit_setup(module, glue_header))
    write(args.module_dir / generic_header_name(module), emit_generic_header(module))
    write(args.module_dir / generic_source_name(module), emit_generic_source(module, glue_header))
    for t in module.types:
        glue = (emit_enum(module, t, glue_header, entries_header) if t.kind == "enum"
                else TypeEmitter(module, t, glue_header, entries_header).emit())
        write(args.module_dir / f"{short}_{t.name}.cpp", glue)
        write(args.standin_dir / f"{short}_{t.name}.cpp", emit_standin_type(module, t, entries_header))
    write(args.standin_dir / f"{short}_assembly.cpp", emit_standin_assembly(module))
    write(args.standin_dir / forms_header_name(module), emit_forms_header(module))
    return 0


if __name__ == "__main__":
    sys.exit(main())
