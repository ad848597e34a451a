"""The stand-in side: every entry of every type with its exact native signature and the generic
behaviour of the stand-in (hand-written definitions of the same names replace them), the type
table, and the assembly's class list."""
from . import grouping, kinds
from .emit_generic_standin import (SLOTS_HEADER, adapter_classes, forms_header_name, standin_definitions,
                                   standin_includes)
from .emit_module import entries_namespace
from .layout import Entry, entries, signature
from .names import wrapper_class_name
from .protocol_types import PROTOCOL_INTERFACES


# The base of a declared type without one: structs are value types (equal by value in the stand-in).
_IMPLICIT_BASES = {"struct": "System.ValueType"}

_SCALAR_NATIVES = {"bool", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t",
                   "int64_t", "uint64_t", "float", "double", "char16_t"}


def entry_function(t, entry_name):
    return f"si_entry_{t.wrapper_id}_{entry_name}"


def _body(t, e, module):
    """The generic behaviour of one entry."""
    full = f'"{t.full_name}"'
    params = signature(e)
    if e.builtin_type:
        return {
            "btp_TypeOf": f"return si::generic::type_of({full}, a0);",
            "btp_CastTo": f"return si::generic::cast_to({full}, a0, a1);",
            "btp_CastFrom": "return si::generic::cast_from(a0, a1, a2);",
            "btp_ReInterpretObj": "return si::generic::reinterpret(a0, a1);",
            "btp_CastAs": (f"return si::generic::cast_to({full}, a0, a1);" if t.variant_casts
                           else f"return si::generic::cast_as({full}, a0, a1);"),
            "btp_IsAssignable": f"return si::generic::is_assignable({full}, a0);",
        }[e.name]
    m = e.member
    if m.kind == "ctor":
        if _takes_its_name(t, m, module):
            return f"return si::generic::construct_named({full}, a0);"
        return f"return si::generic::construct({full});"
    instance = m.kind in ("method", "prop", "indexer")
    lines = []
    if instance:
        lines.append(f"if (!si::generic::check_instance(a0)) return{_failure(e)};")
    if m.kind == "indexer":
        return "\n    ".join(lines + _indexer_body(e, params, module))
    nullable = kinds.nullable_kind(m.result, module) if m.kind == "prop" and not m.later else None
    if nullable is not None:
        return "\n    ".join(lines + _nullable_body(e, m, params))
    if m.kind == "prop" and e.name.startswith("set_"):
        array_id = kinds.generic_array_id(m.result, module)
        if array_id:
            stored = f'si::generic_adapters::set_array_property<brevon_forms::Form_{array_id}>(a0, "{m.managed}", a1);'
        elif m.result == "object":
            stored = f'si::generic::set_value(a0, "{m.managed}", a1);'
        else:
            stored = _store("a0", f'"{m.managed}"', params[1], "a1")
        return "\n    ".join(lines + ([stored] if stored else []))
    if m.kind == "prop":
        loaded = _load("a0", f'"{m.managed}"', e, module)
        if loaded is not None:
            lines.append(f"return {loaded};")
        elif e.out_type == "Guid":
            lines.append(f'*a1 = si::generic::get_guid(a0, "{m.managed}");')
        elif e.out_type and e.out_type.startswith("Shl") and len(params) == 2:
            lines.append(f'*a1 = si::generic::get_record<{e.out_type}>(a0, "{m.managed}");')
        elif e.out_type == "PyObjectOutArg":
            lines.append(f'si::generic::get_interface(a0, "{m.managed}", a{len(params) - 1});')
        else:
            lines += _neutral(e, params, module)
        return "\n    ".join(lines)
    if not m.slots:  # the slots of a slots method stay empty
        lines += _by_ref_outputs(e, params)
    lines += _neutral(e, params, module)
    return "\n    ".join(lines)


def _takes_its_name(t, ctor, module):
    """Whether a constructor's one argument is the object's name: a str parameter called name, of
    a class that has (or inherits) a settable str property Name."""
    if [(p.type, p.keyword) for p in ctor.params] != [("str", "name")]:
        return False
    seen = set()
    while t is not None and t.key not in seen:
        seen.add(t.key)
        if any(m.kind == "prop" and m.managed == "Name" and m.result == "str" and not m.readonly
               for m in t.members):
            return True
        t = module.find(t.base) if t.base else None
    return False


def _nullable_body(e, m, params):
    """A nullable property keeps its value in the store; an absent one is no value there."""
    key = f'"{m.managed}"'
    if e.name.startswith("set_"):
        return [f"if (a1 == 0) {{ si::generic::clear_value(a0, {key}); return; }}",
                _store("a0", key, params[2], "a2")]
    lines = [f"*a1 = si::generic::has_value(a0, {key}) ? 1 : 0;"]
    if e.out_type == "DateTime":
        return lines + [f"*a2 = DateTime{{si::generic::get_scalar<int64_t>(a0, {key}, 0), 0}};"]
    if e.result == "void*":
        return lines + [f"return si::generic::get_object(a0, {key});"]
    return lines + [f"return si::generic::get_scalar<{e.result}>(a0, {key}, 0);"]


def _store(handle, key, native, value):
    """Keeps a value of the given native type in the object's store (None where the store keeps
    no value of its kind)."""
    if native in _SCALAR_NATIVES:
        return f"si::generic::set_scalar<{native}>({handle}, {key}, {value});"
    if native == "Guid*":
        return f"si::generic::set_guid({handle}, {key}, *{value});"
    if native.startswith("const Shl") and native.endswith("*"):  # a drawing value record
        return f"si::generic::set_record({handle}, {key}, *{value});"
    setter = {"PyStringArg*": "si::generic::set_string", "void*": "si::generic::set_object",
              "VariantArg*": "si::generic::set_variant", "PyBytesArg*": "si::generic::set_bytes"}.get(native)
    return f"{setter}({handle}, {key}, {value});" if setter else None


def _load(handle, key, e, module):
    """The expression that reads an entry's result from the object's store, or None where the
    store keeps no value of its kind."""
    if e.result in _SCALAR_NATIVES:
        neutral = kinds.result_kind(e.member.result, module, e.member.later).neutral
        return f"si::generic::get_scalar<{e.result}>({handle}, {key}, {neutral})"
    if e.result == "void*":
        return f"si::generic::get_object({handle}, {key})"
    if e.result == "PyObject*" and e.member.result == "str":
        return f"si::generic::get_string({handle}, {key})"
    if e.result == "PyObject*" and e.member.result == "bytes":
        return f"si::generic::get_bytes({handle}, {key})"
    if e.result == "PyObject*" and e.member.result == "object" and e.member.kind == "prop":
        return f"si::generic::get_value({handle}, {key})"
    return None


def _indexer_body(e, params, module):
    """An indexer's items are the ones set: reading another index, or writing a negative one,
    answers 2 (index out of range)."""
    key = "si::generic::item_key(a1).c_str()"
    if e.name == "btp_SqSetItem":
        return ["if (a1 < 0) return 2;", _store("a0", key, params[2], "a2"), "return 0;"]
    if e.name == "btp_SqGetItemNoCheck":
        return [f"return {_load('a0', key, e, module)};"]
    item = Entry(e.name, e.member, [], params[2][:-1])
    return ["if (!si::generic::has_item(a0, a1)) return 2;",
            f"*a2 = {_load('a0', key, item, module)};", "return 0;"]


def _failure(e):
    if e.result == "void":
        return ""
    if e.result in ("void*", "PyObject*"):
        return " nullptr"
    return " {}"


def _by_ref_outputs(e, params):
    """A value passed by reference comes back unchanged: None for an object, 0 for a number, no
    handle for a struct (the release slots stay empty)."""
    lines = []
    for k, p in enumerate(params):
        if p == "PyObject**":
            lines.append(f"*a{k} = si::generic::none();")
        elif p.endswith("*") and p[:-1] in _SCALAR_NATIVES:
            lines.append(f"*a{k} = a{k - 1};")
        elif p == "void**" and k > 0 and params[k - 1] == "VariantArg*":
            lines.append(f"*a{k} = nullptr;")
    return lines


def _neutral(e, params, module):
    if e.out_type:
        return [f"*a{len(params) - 1} = {e.out_type}{{}};"]
    if e.result == "void":
        return []
    if e.result == "PyObject*":
        return ["return si::generic::none();"]
    if e.result == "void*":
        return ["return nullptr;"]
    return ["return {};"]


# A boxed value of an enumeration is an object of the enumeration's type that keeps the value in
# its store under "value__".
def _boxed_value(handle):
    return f'si::generic::get_scalar<int32_t>({handle}, "value__", 0)'


def _enum_cast(handle, absent):
    """A cast gives the value of a box of the same enumeration (1), else no cast (0)."""
    return (f"*a1 = 0; if ({absent} || !si::generic::is_assignable({{full}}, {handle})) return 0; "
            f"*a1 = {_boxed_value(handle)}; return 1;")


_ENUM_BUILTIN_BODIES = {
    "btp_TypeOf": ("int32_t", ["void**"], "return si::generic::type_of({full}, a0);"),
    "btp_CastTo": ("int32_t", ["VariantArg*", "int32_t*"],
                   _enum_cast("a0->value", "a0 == nullptr || a0->value == nullptr")),
    "btp_ReInterpretObj": ("int32_t", ["void*", "int32_t*"],
                           f"*a1 = 0; if (!si::generic::check_instance(a0)) return 0; "
                           f"*a1 = {_boxed_value('a0')}; return 1;"),
    "btp_AsUniEnum": ("int32_t", ["int32_t", "void**"],
                      '*a1 = si::generic::construct({full}); '
                      'si::generic::set_scalar<int32_t>(*a1, "value__", a0); return 1;'),
    "btp_CastAs": ("int32_t", ["void*", "int32_t*"], _enum_cast("a0", "a0 == nullptr")),
    "btp_IsAssignable": ("bool", ["void*"], "return si::generic::is_assignable({full}, a0);"),
    "btp_GetType": ("int32_t", ["int32_t", "void**"], "return si::generic::type_of({full}, a1);"),
}


def _enum_entry(t, e, index):
    """(result, parameters, body) of an enumeration's entry: a member's value, or a built-in (a
    byte-based enumeration's values are unsigned bytes; its boxes keep them as 32-bit values)."""
    value = "uint8_t" if t.byte_values else "int32_t"
    if e.builtin_type is None:
        return value, [], f"return {t.enum_members[index][1]};"
    result, params, body = _ENUM_BUILTIN_BODIES[e.name]
    params = [{"int32_t": value, "int32_t*": f"{value}*"}.get(p, p) for p in params]
    if t.byte_values:
        body = body.replace(f"*a1 = {_boxed_value('a0')}", f"*a1 = static_cast<uint8_t>({_boxed_value('a0')})")
        body = body.replace(f"*a1 = {_boxed_value('a0->value')}",
                            f"*a1 = static_cast<uint8_t>({_boxed_value('a0->value')})")
    return result, params, body.format(full=f'"{t.full_name}"')


def emit_standin_type(module, t):
    """One type's entries and its class (its file-local names in a namespace of its own, so that
    the types of a group share one translation unit)."""
    wrapper = wrapper_class_name(t.wrapper_namespace, t.name, t.wrapper_id)
    space = grouping.local_namespace(t)
    out = [f"// The stand-in's entries of {wrapper} ({t.full_name}).", "",
           f"namespace {{ namespace {space} {{", f'constexpr const char* kType = "{wrapper}";',
           f"}}  }}  // namespace {space}", ""]
    ns = entries_namespace(t)
    rows = []
    for index, e in enumerate(entries(t, module)):
        params = signature(e)
        body = None
        if t.kind == "enum":
            result, params, body = _enum_entry(t, e, index)
        elif e.builtin_type:
            params = _builtin_params(e.name, t.variant_casts)
            result = "bool" if e.name == "btp_IsAssignable" else "int32_t"
        else:
            result = e.result
        fn = entry_function(t, e.name)
        decl = ", ".join(f"{p} a{k}" for k, p in enumerate(params))
        unused = "".join(f"(void)a{k}; " for k in range(len(params)))
        fail = " {}" if result != "void" else ""
        if result in ("void*", "PyObject*"):
            fail = " nullptr"
        out += [f"SI_WEAK {result} {fn}({decl}) {{", f"    using namespace {space};",
                f"    {unused}if (si::interop::call_fails(kType, \"{e.name}\")) return{fail};",
                f"    {body if body is not None else _body(t, e, module)}", "}", ""]
        rows.append(f'    si::interop::entry<{ns}::{e.name}, {fn}>("{e.name}"),')
    out += [f"namespace {{ namespace {space} {{", "const si::interop::Entry kEntries[] = {", *rows, "};",
            f"}}  }}  // namespace {space}", "",
            f"extern const si::interop::Class class_{t.wrapper_id} = {{{space}::kType, {space}::kEntries}};", ""]
    return "\n".join(out) + "\n"


def emit_standin_group(module, group):
    """One group's translation unit: its types' entries and classes, the group's class list and
    the registration of its types in the type table."""
    out = ["// Generated by codegen from the module's description: do not edit.",
           f"// The stand-in's entries of the types {', '.join(t.name for t in group.types)} of "
           f"{group.namespace}.",
           f'#include "{group.entries_header}"', '#include "assembly.hpp"', '#include "generic.hpp"',
           *_array_includes(module, group.types),
           '#include "standin/export.hpp"', '#include "trace.hpp"', '#include "generated_lists.hpp"', ""]
    out += [emit_standin_type(module, t) for t in group.types]
    out += [f"extern const si::interop::Class* const {group.symbol}_classes[] = {{",
            *[f"    &class_{t.wrapper_id}," for t in group.types], "};", "",
            f"void {group.symbol}_register() {{", *[f"    {line}" for line in _registrations(module, group.types)],
            "}", ""]
    return "\n".join(out)


def _registrations(module, types):
    """The type table's rows of the types: enumerations with their members, which the reflection
    entries answer; the others with their base and interfaces."""
    lines = []
    for t in types:
        if t.kind == "enum":
            names = ";".join(f"{name}={value}" for name, value in t.enum_members)
            lines.append(f'si::generic::register_enum("{t.full_name}", "{names}");')
            continue
        ns = module.namespace_of(t)
        if t.protocol_base:
            base = PROTOCOL_INTERFACES[t.base]
        else:
            base = ns.find(t.base).full_name if t.base else _IMPLICIT_BASES.get(t.kind, "")
        interfaces = ";".join(_interface_full_name(ns, i) for i in t.interfaces)
        lines.append(f'si::generic::register_type("{t.full_name}", "{base}", "{interfaces}");')
    return lines



def _interface_full_name(namespace, name):
    """A wrapped interface by its managed name; a protocol type by the managed interface it stands
    for (the protocol adapters register those)."""
    return PROTOCOL_INTERFACES.get(name) or namespace.find(name).full_name


ITEMS_HEADER = "generic_items.hpp"


def _array_includes(module, types):
    """The typed-array helpers, for a group whose stand-in properties keep real arrays."""
    if not any(_sets_array_properties(t, module) for t in types):
        return []
    return [f'#include "{h}"' for h in (ITEMS_HEADER, forms_header_name(module))]


def _sets_array_properties(t, module):
    """Whether a settable property of the type holds an array of a full instantiation."""
    return any(m.kind == "prop" and not m.readonly and not m.later
               and kinds.generic_array_id(m.result, module) for m in t.members)


def _builtin_params(name, variant_casts):
    return {
        "btp_TypeOf": ["void**"],
        "btp_CastTo": ["VariantArg*", "void**"],
        "btp_CastFrom": ["void*", "void*", "void**"],
        "btp_ReInterpretObj": ["void*", "void**"],
        "btp_CastAs": ["VariantArg*", "void**"] if variant_casts else ["void*", "void**"],
        "btp_IsAssignable": ["VariantArg*"] if variant_casts else ["void*"],
    }[name]


def emit_standin_assembly(module):
    """The assembly's class list (common hosts, the protocol adapters of every hosting module,
    every generated class, the adapters of the generic instantiations and the hand-written classes
    that extra-classes names) and its type table."""
    common = ["exchange_host_class", "object_host_class"]
    protocol_adapters = ["disposable_adapter_class", "enumerator_adapter_class",
                         "enumerable_adapter_class", "stream_adapter_class",
                         "collection_adapter_class", "list_adapter_class", "array_adapter_class",
                         "array_list_adapter_class", "collection_base_adapter_class",
                         "read_only_collection_base_adapter_class"]
    extra = module.extra_classes
    groups = [group for ns in module.namespaces() for group in grouping.type_groups(ns)]
    chunks = adapter_chunks(module)
    out = ["// Generated by codegen from the module's description: do not edit.",
           f"// The interop assembly {module.assembly}: the lists of the groups' classes and of the",
           "// generic adapters' chunks joined into one, and the type table filled group by group.",
           '#include "common_hosts.hpp"', '#include "generated_lists.hpp"', '#include "generic.hpp"',
           '#include "protocol_adapters.hpp"',
           *([f'#include "{SLOTS_HEADER}"'] if module.generics.callbacks else []),
           *[f'#include "{header}"' for header, _, _, _ in extra], ""]
    for group in groups:
        out += [f"extern const si::interop::Class* const {group.symbol}_classes[{len(group.types)}];",
                f"void {group.symbol}_register();"]
    for k, chunk in enumerate(chunks):
        out.append(f"extern const si::interop::Class* const {chunk_symbol(module, k)}[{len(chunk)}];")
    lists = [f"si::generated::ClassList{{{group.symbol}_classes}}," for group in groups]
    lists += [f"si::generated::ClassList{{{chunk_symbol(module, k)}}}," for k in range(len(chunks))]
    lists += [f"si::generated::ClassList{{{array}, {array} + {count}}}," for _, array, count, _ in extra]
    out += ["", "namespace {", "", *standin_definitions(module),
            "const si::interop::Class* const kHosts[] = {",
            *[f"    &si::interop::{c}," for c in common + protocol_adapters], "};", "",
            "// The common hosts, the protocol adapters, every generated class, the adapters of the",
            "// generic instantiations and the hand-written classes, in this order.",
            "std::span<const si::interop::Class* const> all_classes() {",
            "    static const auto all = si::generated::join_class_lists({",
            "        si::generated::ClassList{kHosts},", *[f"        {line}" for line in lists], "    });",
            "    return all;", "}", "",
            "void register_types() {", *[f"    {group.symbol}_register();" for group in groups]]
    out += [f"    {registration}();" for _, _, _, registration in extra if registration]
    out += ["}", "", "}  // namespace", "", "SI_DEFINE_ASSEMBLY_INIT(all_classes(), register_types)", ""]
    return "\n".join(out)


def chunk_symbol(module, k):
    return f"g_{module.short_name.lstrip('_')}_generic_adapters_{k}"


def adapter_chunks(module):
    """The adapter classes of the generic instantiations, chunk by chunk."""
    return [c for c in (adapter_classes(module, chunk) for chunk in grouping.adapter_chunks(module)) if c]


def emit_adapter_chunk(module, k):
    """One chunk of the generic adapters: their class list (each adapter class compiles its entry
    table; the chunks compile side by side)."""
    classes = adapter_chunks(module)[k]
    return "\n".join(["// Generated by codegen from the module's description: do not edit.",
                      f"// The generic adapters of {module.assembly}, chunk {k}.",
                      '#include "assembly.hpp"', *standin_includes(module), "",
                      f"extern const si::interop::Class* const {chunk_symbol(module, k)}[] = {{",
                      *[f"    &{c}," for c in classes], "};", ""])
