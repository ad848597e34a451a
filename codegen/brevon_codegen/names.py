"""Python names of managed names, and the names of generated code."""
import re

_UPPER = re.compile(r"[A-Z]")


def split_words(name):
    """Inserts "_" where a new word starts in a managed name and collapses runs of "_"."""
    out = []
    n = len(name)
    for i, c in enumerate(name):
        prev = name[i - 1] if i else ""
        nxt = name[i + 1] if i + 1 < n else ""
        if i and (
            (prev.islower() and c.isupper())
            or ((prev.isupper() or prev.isdigit()) and c.isupper() and nxt.islower())
            or (prev.islower() and c.isdigit() and _digit_run_then_letter(name, i))
        ):
            out.append("_")
        out.append(c)
    return re.sub(r"_+", "_", "".join(out))


def _digit_run_then_letter(name, start):
    end = start
    while end < len(name) and name[end].isdigit():
        end += 1
    return end < len(name) and name[end].isalpha()


def member_name(managed):
    """Methods, properties and keywords: `ReadFVector4` gives `read_f_vector4`."""
    return split_words(managed).lower()


def constant_name(managed):
    """Enumeration members and static members: `XAxis` gives `X_AXIS`."""
    return split_words(managed).upper()


def wrapper_class_name(wrapper_namespace, simple_name, wrapper_id):
    """The managed wrapper class whose static entry points a host table binds."""
    parts = ".".join("WrpNs_" + part for part in wrapper_namespace.split("."))
    return f"{parts}.WrpCs_{simple_name[:8]}_{wrapper_id}"


def python_member_name(member):
    if member.python:
        return member.python
    if member.kind == "static-prop":
        return constant_name(member.managed)
    return member_name(member.managed)
