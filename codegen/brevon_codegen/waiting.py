"""What still waits in a module's descriptions: members marked `later`, parameters `pending:<Class>`,
`generic` lines marked `later` and the `later:` marks of generic-callbacks and generic-order. Each
is a place where the module is not complete yet, found by its description file and line."""
from dataclasses import dataclass
from pathlib import Path

from .kinds import PENDING


@dataclass
class Waiting:
    path: Path
    line: int
    what: str

    def __str__(self):
        return f"{self.path}:{self.line}: {self.what}"


def waiting_marks(root, paths):
    """The waiting marks of a parsed run (parse_run) whose namespaces come from `paths` (the root's
    description first), in the order of the files and of their lines."""
    found = []
    for ns, path in zip(root.namespaces(), paths):
        for t in ns.types:
            for m in t.members:
                if m.later:
                    found.append(Waiting(path, m.line, f"{t.key}.{m.managed}: {m.kind} marked later"))
                for p in m.params:
                    if p.type.startswith(PENDING):
                        found.append(Waiting(path, m.line, f"{t.key}.{m.managed}: parameter "
                                                           f"{p.keyword} is {p.type}"))
    g, root_path = root.generics, paths[0]
    found += [Waiting(root_path, inst.line, f"generic {inst.element} {' '.join(inst.pieces)} "
                                            f"id={inst.id} marked later") for inst in g.waiting]
    found += [Waiting(root_path, slot.line, f"generic-callbacks later:{slot.family}:{slot.element}")
              for slot in g.callbacks if slot.waits]
    found += [Waiting(root_path, g.order_line, f"generic-order later:{name}") for name in g.order_waiting]
    return sorted(found, key=lambda w: (paths.index(w.path), w.line))
