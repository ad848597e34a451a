"""The adapter-name constants of a module: one header of the stand-in's generated side that names
the managed wrapper class of every class, struct and interface the stand-in adapts, so that the
hand-written stand-in code (its journal entries, the THROW control) takes a class's name from the
generator instead of spelling it. Enumerations have no hand-written semantics and are left out."""
from collections import Counter

from .names import wrapper_class_name


def adapter_names_header_name(module):
    return f"{module.run_root.short_name}_adapter_names.hpp"


def adapter_names_namespace(module):
    return f"{module.run_root.short_name}_adapters"


def adapter_constants(root):
    """(constant, type) for every adapted type of the run: "k" and the managed name, an enclosing
    class's name first (`kNode`, `kCompositeCurveSegment` for "CompositeCurve+Segment"); a name
    that two namespaces declare takes its namespace's name first (`kShadingTexture`)."""
    typed = [(ns, t) for ns in root.namespaces() for t in ns.types if t.kind != "enum"]
    plain = Counter(t.key for _, t in typed)
    return [("k" + (ns.short_name.title() if plain[t.key] > 1 else "") + t.key.replace("+", ""), t)
            for ns, t in typed]


def emit_adapter_names_header(root):
    space = adapter_names_namespace(root)
    rows = [f'inline constexpr const char* {constant} = '
            f'"{wrapper_class_name(t.wrapper_namespace, t.name, t.wrapper_id)}";'
            for constant, t in adapter_constants(root)]
    return "\n".join([f"// The managed wrapper classes of the {root.python_module} stand-in's adapters, "
                      "by managed class.", "#pragma once", "", f"namespace {space} {{", "", *rows, "",
                      f"}}  // namespace {space}", ""])
