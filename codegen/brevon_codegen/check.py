"""Checks a description against what it states of itself: entry counts, contiguous overload
numbers, known kinds, and the Python names that a member gives against the name rule."""
from . import generics, kinds
from .layout import entries
from .names import constant_name, member_name
from .protocol_types import PROTOCOL_VALIDITY, is_protocol_type


INT32_RANGE = range(-2**31, 2**31)
BYTE_RANGE = range(256)


def check(module):
    problems = []
    if module.setup not in ("module", "content"):
        problems.append(f"setup={module.setup}: expected 'module' or 'content'")
    for t in module.types:
        for name, value in t.enum_members:
            if value not in (BYTE_RANGE if t.byte_values else INT32_RANGE):
                width = "a byte" if t.byte_values else "32 bits"
                problems.append(f"line {t.line}: {t.name}.{name} = {value} does not fit {width}")
        if t.iterates:
            inst = module.generics.find(generics.canonical(t.iterates, module))
            if inst is None or "iterable" not in inst.pieces:
                problems.append(f"line {t.line}: {t.name}: 'iterates={t.iterates}' needs a line "
                                f"'generic {t.iterates} iterable iter'")
        if t.base and not t.protocol_base and module.find(t.base) is None:
            problems.append(f"line {t.line}: {t.name}: unknown base {t.base}")
        if t.protocol_base and t.base not in PROTOCOL_VALIDITY:
            problems.append(f"line {t.line}: {t.name}: {t.base} is a protocol type no class derives "
                            f"from (a base is one of {', '.join(PROTOCOL_VALIDITY)})")
        for name in t.interfaces:
            interface = module.find(name)
            if not is_protocol_type(name) and (interface is None or interface.kind != "interface"):
                problems.append(f"line {t.line}: {t.name}: '{name}' is no interface of the module "
                                "and no protocol type")
        problems += _nesting_problems(module, t) + _indexer_problems(module, t) + _slots_problems(module, t)
        for word in [t.base, *t.interfaces, *(w for m in t.members for w in [m.result, *(p.type for p in m.params)])]:
            elsewhere = module.ambiguous(word) if word else []
            if elsewhere:
                problems.append(f"line {t.line}: {t.name}: '{word}' names a type of "
                                f"{' and '.join(elsewhere)}: write '<submodule>.{word}'")
        for m in t.members:
            # Each word once: a word both passed and returned is reported once.
            words = list(dict.fromkeys([p.type for p in m.params] + ([m.result] if m.result else [])))
            for word in words:
                if generics.enumerable_element(word) is not None:
                    problem = generics.enumerable_problem(word, module)
                    if problem is not None and not m.later:
                        problems.append(f"line {m.line}: {t.name}.{m.managed}: {problem}")
                    elif m.result == word and not m.later:
                        problems.append(f"line {m.line}: {t.name}.{m.managed}: '{word}' is passed "
                                        "only (iterable-argument) and cannot be a result")
                    continue
                if kinds.generic_argument_array_id(word, module):
                    if m.result == word and not m.later:
                        problems.append(f"line {m.line}: {t.name}.{m.managed}: '{word}' is passed "
                                        "only (argument-array) and cannot be a result")
                    continue
                if not kinds.is_supported(word, module) and not m.later:
                    problems.append(f"line {m.line}: {t.name}.{m.managed}: unsupported kind '{word}'")
            values = sorted({word for word in words if word in kinds.VALUE_TYPES})
            if values and not module.glue_includes:
                problems.append(f"line {m.line}: {t.name}.{m.managed}: the value kinds "
                                f"{', '.join(values)} need the header of their converters "
                                "(glue-include=)")
            constant = m.kind == "static-prop" and module.static_names != "member"
            rule = constant_name(m.managed) if constant else member_name(m.managed)
            if m.python and m.python != rule:
                # A name the description gives differs from the rule: allowed, but said once.
                problems.append(f"note: line {m.line}: {t.name}.{m.managed} is named '{m.python}', "
                                f"the rule gives '{rule}'")
        try:
            count = len(entries(t, module))
        except KeyError as missing:
            problems.append(f"line {t.line}: {t.name}: unknown type {missing}")
            continue
        if t.expected_entries is not None and count != t.expected_entries:
            problems.append(f"line {t.line}: {t.name} binds {count} entries, the description "
                            f"states {t.expected_entries}")
        numbers = {}
        for m in t.members:
            if m.kind in ("ctor", "method", "static"):
                numbers.setdefault((m.kind == "ctor", m.managed), []).append(m.overload)
        for (is_ctor, name), found in numbers.items():
            if found != list(range(len(found))):
                problems.append(f"{t.name}.{name}: overload numbers {found} are not contiguous from 000")
    return problems


def _nesting_problems(module, t):
    """A nested class follows its enclosing class of the same namespace (with that class's other
    nested classes in between), so that it is readied and registered directly after it."""
    if not t.outer:
        return []
    outer = module.find(t.outer)
    if t.kind == "enum" or outer is None or not module.own(outer) or outer.kind == "enum" or outer.outer:
        return [f"line {t.line}: {t.key}: a nested class needs its enclosing class in this namespace"]
    at = module.types.index(t)
    between = module.types[module.types.index(outer) + 1:at]
    if module.types.index(outer) > at or any(other.outer != t.outer for other in between):
        return [f"line {t.line}: {t.key}: a nested class follows its enclosing class directly"]
    return []


def _slots_problems(module, t):
    """A `slots` method returns a number, a bool, a handle or nothing (its result waits in an
    object slot), and each array it passes by reference comes back as a new array of a full
    instantiation."""
    problems = []
    for m in (m for m in t.members if m.slots and not m.later):
        try:
            result = kinds.result_kind(m.result, module)
        except KeyError:
            continue
        if result.out_type or result.native == "PyObject*":
            problems.append(f"line {m.line}: {t.name}.{m.managed}: a slots method returns a number, "
                            "a bool, a handle or nothing")
        for p in m.params:
            if p.by_ref and p.type.endswith("[]") and kinds.generic_array_id(p.type, module) is None:
                problems.append(f"line {m.line}: {t.name}.{m.managed}: '{p.type}' comes back as a new "
                                "array, which needs 'generic <element> array'")
    return problems


# The item kinds an indexer takes: returned by value (no out record) and kept by the stand-in.
_ITEM_NATIVES = {"void*", "PyObject*", "bool", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t",
                 "uint32_t", "int64_t", "uint64_t", "float", "double", "char16_t"}


def _indexer_problems(module, t):
    m = t.indexer()
    if m is None:
        return []
    if t.kind not in ("class", "struct"):
        return [f"line {m.line}: {t.name}: only classes and structs have an indexer"]
    try:
        native = kinds.result_kind(m.result, module).native
    except KeyError:
        return [f"line {m.line}: {t.name}: unknown item type '{m.result}'"]
    if native not in _ITEM_NATIVES or (native == "PyObject*" and m.result != "str"):
        return [f"line {m.line}: {t.name}: '{m.result}' items are not supported by an indexer"]
    return []
