"""How the generated code is cut into files: the types of each namespace in groups of a bounded size
(one translation unit per group on each side, each type's file-local names in a namespace of its
own, one entries header per group), and the generic instantiations in chunks. A group
takes the types of one namespace in the order of the description, so a change of one type's
members regenerates the files of its group only (adding or removing a type regroups the types after
it in its namespace)."""
from dataclasses import dataclass
from typing import List

# Types per translation unit: the shared headers cost about as much as a dozen small types.
GROUP_SIZE = 16
# Generic instantiations per translation unit of the module: an instantiation adds its element's
# tables, hosts and types (the list algorithms are compiled once per kind), so the shared headers
# and the templates every chunk instantiates once weigh as much as about eight instantiations.
GENERIC_CHUNK = 16
# Generic instantiations per translation unit of the stand-in's adapters: an instantiation adds only
# its adapters' entry tables (the operations are compiled once per form base), so the shared headers
# dominate a small chunk.
ADAPTER_CHUNK = 24


@dataclass
class Group:
    namespace: str
    index: int          # within the namespace, from 0
    types: list
    module_short: str

    @property
    def stem(self):
        """"<module>_<Namespace_With_Underscores>_<k>": the file names of both sides."""
        return f"{self.module_short}_{namespace_tag(self.namespace)}_{self.index}"

    @property
    def entries_header(self):
        return f"{self.module_short}_entries_{namespace_tag(self.namespace)}_{self.index}.hpp"

    @property
    def symbol(self):
        """The stem as a C++ name (the stand-in group's class list and registration)."""
        return "g_" + "".join(c if c.isalnum() else "_" for c in self.stem)


def namespace_tag(namespace):
    return namespace.replace(".", "_")


def namespaces(module):
    """The managed namespaces of the module's types, in order of first appearance."""
    return list(dict.fromkeys(t.namespace for t in module.types))


def type_groups(module) -> List[Group]:
    """Each namespace's types in as few groups of at most GROUP_SIZE as hold them, of even sizes."""
    groups = []
    for namespace in namespaces(module):
        members = [t for t in module.types if t.namespace == namespace]
        for index, part in enumerate(_even_parts(members, GROUP_SIZE)):
            groups.append(Group(namespace, index, part, module.short_name))
    return groups


def _even_parts(items, most):
    count = -(-len(items) // most)
    size, extra = divmod(len(items), count) if count else (0, 0)
    parts, start = [], 0
    for k in range(count):
        end = start + size + (1 if k < extra else 0)
        parts.append(items[start:end])
        start = end
    return parts


def local_namespace(t):
    """The namespace (inside the unit's unnamed one) of one type's file-local names."""
    return f"type_{t.wrapper_id}"


def generic_chunks(module):
    """The module's generic instantiations in chunks of at most GENERIC_CHUNK, in description order."""
    return _even_parts(module.generics.instantiations, GENERIC_CHUNK)


def adapter_chunks(module):
    """The same for the stand-in's adapters, in chunks of at most ADAPTER_CHUNK."""
    return _even_parts(module.generics.instantiations, ADAPTER_CHUNK)
