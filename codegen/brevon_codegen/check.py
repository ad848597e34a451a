"""Checks a description against what it states of itself: entry counts, contiguous overload
numbers, known kinds, and the Python names that a member gives against the name rule."""
from . import generics, kinds
from .layout import entries
from .names import constant_name, member_name


INT32_RANGE = range(-2**31, 2**31)


def check(module):
    problems = []
    if module.setup not in ("module", "content"):
        problems.append(f"setup={module.setup}: expected 'module' or 'content'")
    for t in module.types:
        for name, value in t.enum_members:
            if value not in INT32_RANGE:
                problems.append(f"line {t.line}: {t.name}.{name} = {value} does not fit 32 bits")
        if t.base and module.find(t.base) is None:
            problems.append(f"line {t.line}: {t.name}: unknown base {t.base}")
        for name in t.interfaces:
            interface = module.find(name)
            if interface is None or interface.kind != "interface":
                problems.append(f"line {t.line}: {t.name}: '{name}' is no interface of the module")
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
            rule = constant_name(m.managed) if m.kind == "static-prop" else member_name(m.managed)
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
