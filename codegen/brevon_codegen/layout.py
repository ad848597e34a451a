"""The binding order of a type's entries and the native signatures of its entry points."""
from dataclasses import dataclass
from typing import List, Optional

from . import kinds
from .model import Member, TypeDecl

BUILTINS = {
    "class": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_CastAs", "btp_IsAssignable"],
    "struct": ["btp_TypeOf", "btp_CastTo", "btp_CastFrom", "btp_ReInterpretObj", "btp_CastAs",
               "btp_IsAssignable"],
    "interface": ["btp_TypeOf", "btp_CastTo", "btp_CastAs", "btp_IsAssignable"],
    "static": ["btp_TypeOf"],
    "enum": ["btp_TypeOf", "btp_CastTo", "btp_ReInterpretObj", "btp_AsUniEnum", "btp_CastAs",
             "btp_IsAssignable", "btp_GetType"],
}

# The built-in entries' native types (abi/builtin_entries.hpp), by kind of type.
BUILTIN_TYPES = {
    "btp_TypeOf": "Btp_TypeOf", "btp_CastTo": "Btp_CastTo", "btp_CastFrom": "Btp_CastFrom",
    "btp_ReInterpretObj": "Btp_ReInterpretObj",
}


_ENUM_BUILTIN_TYPES = {
    "btp_TypeOf": "Btp_TypeOf", "btp_CastTo": "Btp_EnumCastTo", "btp_ReInterpretObj": "Btp_EnumFromHandle",
    "btp_AsUniEnum": "Btp_EnumToHandle", "btp_CastAs": "Btp_EnumFromHandle",
    "btp_IsAssignable": "Btp_IsAssignableHandle", "btp_GetType": "Btp_EnumToHandle",
}


# A byte-based enumeration's built-ins take and give unsigned bytes.
_BYTE_ENUM_BUILTIN_TYPES = dict(_ENUM_BUILTIN_TYPES, btp_CastTo="Btp_ByteEnumCastTo",
                                btp_ReInterpretObj="Btp_ByteEnumFromHandle",
                                btp_AsUniEnum="Btp_ByteEnumToHandle",
                                btp_CastAs="Btp_ByteEnumFromHandle", btp_GetType="Btp_ByteEnumToHandle")


def builtin_type(entry, variant_casts):
    if entry == "btp_CastAs":
        return "Btp_CastAsVariant" if variant_casts else "Btp_CastAsHandle"
    if entry == "btp_IsAssignable":
        return "Btp_IsAssignableVariant" if variant_casts else "Btp_IsAssignableHandle"
    if entry in BUILTIN_TYPES:
        return BUILTIN_TYPES[entry]
    return {"btp_AsUniEnum": "Btp_EnumToHandle", "btp_GetType": "Btp_EnumToHandle"}[entry]


@dataclass
class Entry:
    name: str
    member: Optional[Member]     # None for the built-ins and enumeration members
    params: List[str]            # native parameter types
    result: str                  # native result type
    out_type: Optional[str] = None
    builtin_type: Optional[str] = None


def ordered_members(type_decl: TypeDecl, groups_first: bool = False):
    """Constructors; methods by name in order of first appearance, overloads consecutively (with
    groups_first, the names with several overloads before those with one, as the drawing module
    binds them); properties; static members; the indexer."""
    ctors = [m for m in type_decl.members if m.kind == "ctor"]
    names = []
    for m in type_decl.members:
        if m.kind in ("method", "static") and m.managed not in names:
            names.append(m.managed)
    if groups_first:
        counts = {n: sum(1 for m in type_decl.members
                         if m.kind in ("method", "static") and m.managed == n) for n in names}
        names = [n for n in names if counts[n] > 1] + [n for n in names if counts[n] == 1]
    methods = [m for name in names for m in type_decl.members
               if m.kind in ("method", "static") and m.managed == name]
    props = [m for m in type_decl.members if m.kind == "prop"]
    statics = [m for m in type_decl.members if m.kind == "static-prop"]
    indexers = [m for m in type_decl.members if m.kind == "indexer"]
    return ctors + methods + props + statics + indexers


def entries(type_decl: TypeDecl, module) -> List[Entry]:
    result = []
    if type_decl.kind == "enum":
        for member, _ in type_decl.enum_members:
            result.append(Entry(f"getsa_{member}", None, [],
                                "uint8_t" if type_decl.byte_values else "int32_t"))
    for member in ordered_members(type_decl, module.method_order == "groups-first"):
        result.extend(_member_entries(member, module))
    for name in BUILTINS[type_decl.kind]:
        if name == "btp_CastFrom" and not type_decl.cast_from:
            continue
        if type_decl.kind == "enum":
            kind = (_BYTE_ENUM_BUILTIN_TYPES if type_decl.byte_values else _ENUM_BUILTIN_TYPES)[name]
        else:
            kind = builtin_type(name, type_decl.variant_casts)
        result.append(Entry(name, None, [], "", builtin_type=kind))
    return result


def _param_natives(member, module):
    natives = []
    for p in member.params:
        natives.append(kinds.param_kind(p.type, module, member.later).native)
        if p.by_ref and member.slots:
            natives += [n for n in [kinds.slot_out_native(p.type, module)] if n]
        elif p.by_ref:
            natives.append(kinds.by_ref_out_native(p.type, module, member.later))
    if any(p.by_ref and kinds.is_by_ref_handle(p.type, module) for p in member.params):
        natives.append("void**")  # the release slots of the handle outputs
    if member.slots:
        natives += kinds.SLOT_ARRAYS
    return natives


def _indexer_entries(member, module):
    """btp_SqGetItem (handle, index, out item) gives a status; btp_SqGetItemNoCheck (handle, index)
    the item; btp_SqSetItem (handle, index, item) a status."""
    item = kinds.result_kind(member.result, module, member.later).native
    result = [Entry("btp_SqGetItem", member, ["void*", "int32_t", item + "*"], "int32_t")]
    if member.sizable:
        result.append(Entry("btp_SqGetItemNoCheck", member, ["void*", "int32_t"], item))
    if not member.readonly:
        value = kinds.param_kind(member.result, module, member.later).native
        result.append(Entry("btp_SqSetItem", member, ["void*", "int32_t", value], "int32_t"))
    return result


def _member_entries(member, module):
    if member.kind == "indexer":
        return _indexer_entries(member, module)
    if member.kind == "ctor":
        return [Entry(member.entries[0], member, _param_natives(member, module), "void*")]
    nullable = kinds.nullable_kind(member.result, module) if member.kind == "prop" and not member.later else None
    if nullable is not None:
        getter = Entry(member.entries[0], member, ["void*", "int32_t*"], nullable.result.native,
                       nullable.result.out_type)
        if member.readonly:
            return [getter]
        return [getter, Entry(member.entries[1], member, ["void*", "int32_t", nullable.value.native], "void")]
    if member.kind == "prop":
        result = kinds.result_kind(member.result, module, member.later)
        getter = Entry(member.entries[0], member, ["void*"], result.native, result.out_type)
        if member.readonly:
            return [getter]
        value = kinds.param_kind(member.result, module, member.later).native
        return [getter, Entry(member.entries[1], member, ["void*", value], "void")]
    result = kinds.result_kind(member.result, module, member.later)
    if member.kind == "static-prop":
        return [Entry(member.entries[0], member, [], result.native, result.out_type)]
    head = ["void*"] if member.kind == "method" else []
    return [Entry(member.entries[0], member, head + _param_natives(member, module), result.native,
                  result.out_type)]


def signature(entry: Entry):
    """The entry's parameter list in C++ (an out record last)."""
    params = list(entry.params)
    if entry.out_type:
        params.append(entry.out_type + "*")
    return params
