"""What one description gives: every generated file of both sides, by name, with the function
that writes its text (grouping.py says how the types and instantiations are cut into files)."""
from . import grouping
from .emit_adapter_names import adapter_names_header_name, emit_adapter_names_header
from .emit_generic import chunk_name, emit_generic_chunk, emit_generic_header, emit_generic_source
from .emit_generic import header_name as generic_header_name
from .emit_generic import source_name as generic_source_name
from .emit_generic_standin import emit_forms_header, forms_header_name
from .emit_module import (emit_entries_header, emit_glue_header, emit_group, emit_group_entries_header,
                          entries_header_name, glue_header_name)
from .emit_setup import emit_setup
from .emit_standin import adapter_chunks, emit_adapter_chunk, emit_standin_assembly, emit_standin_group


def generated_files(root):
    """{"module": {file name: text function}, "standin": {...}}: every file of the run (the root
    description and its namespaces), the headers first."""
    short = root.short_name
    module_files, standin_files = {}, {forms_header_name(root): lambda: emit_forms_header(root),
                                       adapter_names_header_name(root): lambda: emit_adapter_names_header(root)}
    glue_headers = [glue_header_name(ns) for ns in root.namespaces()]
    for ns in root.namespaces():
        module_files[entries_header_name(ns)] = lambda ns=ns: emit_entries_header(ns)
        module_files[glue_header_name(ns)] = lambda ns=ns: emit_glue_header(ns)
        for group in grouping.type_groups(ns):
            module_files[group.entries_header] = lambda ns=ns, group=group: emit_group_entries_header(ns, group)
    module_files[generic_header_name(root)] = lambda: emit_generic_header(root)
    module_files[generic_source_name(root)] = lambda: emit_generic_source(root)
    for k in range(len(grouping.generic_chunks(root))):
        module_files[chunk_name(root, k)] = lambda k=k: emit_generic_chunk(root, k, glue_headers)
    for ns in root.namespaces():
        module_files[f"{ns.short_name}_setup.cpp"] = lambda ns=ns: emit_setup(ns, glue_header_name(ns))
        for group in grouping.type_groups(ns):
            module_files[f"{group.stem}.cpp"] = lambda ns=ns, group=group: emit_group(ns, group)
            standin_files[f"{group.stem}.cpp"] = lambda ns=ns, group=group: emit_standin_group(ns, group)
    for k in range(len(adapter_chunks(root))):
        standin_files[f"{short}_generic_adapters_{k}.cpp"] = lambda k=k: emit_adapter_chunk(root, k)
    standin_files[f"{short}_assembly.cpp"] = lambda: emit_standin_assembly(root)
    return {"module": module_files, "standin": standin_files}


def side_text(module, side):
    """The texts of all files of one side ("module" or "standin") one after the other."""
    return "\n".join(text() for text in generated_files(module)[side].values())
