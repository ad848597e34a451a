"""A synthetic module description of a given size, in the generator's grammar: several namespaces of
classes (with interfaces, structs and static classes among them) of a given range of entries,
overload groups, inheritance chains of a given depth, enumerations and generic instantiations. The
same size always gives the same description (a seeded generator), so runs compare.

    python3 bench/scale_description.py --scale 3d > scale.api
"""
import argparse
import random
import sys
from dataclasses import dataclass

MODULE = "_brevon_scale"
ASSEMBLY = "WrpInterop.Brevon.Scale"
MODULE_ID = "5CA1E000"  # fixed: the module's start-up (bench/scale/scale_module.cpp) names its set-up

# The system elements that every size instantiates fully (Array and Iter types), and the ones
# passed only.
SYSTEM_FULL = ["int16", "int32", "int64", "uint16", "uint32", "float", "double", "bool", "str", "bytes",
               "guid"]
SCALARS = ["bool", "int32", "int64", "float", "double", "str", "uint16"]


@dataclass
class Size:
    classes: int
    min_entries: int
    max_entries: int
    depth: int
    enums: int
    class_instantiations: int  # module classes with an Array and an Iter type
    namespaces: int
    overload_share: float = 0.3  # share of methods that belong to an overload group
    naming: str = "ids"


SCALES = {
    # A quick run: a few dozen of each.
    "small": Size(classes=40, min_entries=5, max_entries=30, depth=5, enums=10, class_instantiations=12,
                  namespaces=3),
    # The 3D module: ~450 classes of 5-30 entries, ~100 enumerations, inheritance five deep and the
    # generic submodule's ~330 types (Array and Iter types of ~165 elements).
    "3d": Size(classes=450, min_entries=5, max_entries=30, depth=5, enums=100, class_instantiations=154,
               namespaces=10),
}


def _hex(rng, used):
    while True:
        value = f"{rng.getrandbits(32):08X}"
        if value not in used:
            used.add(value)
            return value


class _Writer:
    def __init__(self, size, seed):
        self.size = size
        self.rng = random.Random(seed)
        self.ids = set()
        self.lines = []

    def ids_pair(self):
        return f"{_hex(self.rng, self.ids)}/{_hex(self.rng, self.ids)}"

    def write(self):
        s, rng = self.size, self.rng
        self.lines += [f"# A synthetic description: {s.classes} classes of {s.min_entries}-{s.max_entries} "
                       f"entries, {s.enums} enumerations, inheritance {s.depth} deep.",
                       f"module {MODULE} assembly={ASSEMBLY} id={MODULE_ID} naming={s.naming}"]
        # Plan the types first: the generic lines come before the namespaces and name classes.
        plan = self.plan_types()
        classes = [t for t in plan if t["kind"] == "class"]
        elements = [t["name"] for t in classes[:s.class_instantiations]]
        self.elements = set(elements)
        for word in SYSTEM_FULL:
            self.lines.append(f"generic {word} array iter" + (" iterable-argument" if word in ("int32", "str") else ""))
        self.lines.append("generic object argument-array")
        for name in elements:
            self.lines.append(f"generic {name} array iter")
        self.lines.append("generic-callbacks iterator:int32 iterator:str list:int32 list-full:int32 "
                          "sequence:str sequence-full:double")
        namespace = None
        for t in plan:
            if t["namespace"] != namespace:
                namespace = t["namespace"]
                self.lines += ["", f"namespace {namespace}"]
            self.write_type(t, plan)
        return "\n".join(self.lines) + "\n"

    def plan_types(self):
        s, rng = self.size, self.rng
        plan = []
        per_namespace = -(-(s.classes + s.enums) // s.namespaces)
        chains = []  # the classes that can still be based on, by their depth
        interfaces = []
        for k in range(s.classes + s.enums):
            namespace = f"Brevon.Scale.Part{k // per_namespace:02d}"
            if k % ((s.classes + s.enums) // max(s.enums, 1)) == 0 and sum(t["kind"] == "enum" for t in plan) < s.enums:
                plan.append({"kind": "enum", "name": f"Mode{k:03d}", "namespace": namespace})
                continue
            roll = rng.random()
            kind = "interface" if roll < 0.06 else "struct" if roll < 0.10 else "static" if roll < 0.13 else "class"
            t = {"kind": kind, "name": f"Shape{k:03d}", "namespace": namespace, "base": None,
                 "depth": 1, "interfaces": []}
            if kind == "class":
                # A chain grows to the full depth about a third of the time.
                candidates = [c for c in chains if c["depth"] < s.depth]
                if candidates and rng.random() < 0.6:
                    base = max(candidates, key=lambda c: c["depth"]) if rng.random() < 0.5 else rng.choice(candidates)
                    t["base"], t["depth"] = base["name"], base["depth"] + 1
                if interfaces and rng.random() < 0.25:
                    t["interfaces"] = [rng.choice(interfaces)]
                chains.append(t)
            elif kind == "interface":
                interfaces.append(t["name"])
            plan.append(t)
        return plan

    def write_type(self, t, plan):
        rng, s = self.rng, self.size
        if t["kind"] == "enum":
            count = rng.randint(3, 24)
            members = ", ".join(f"Value{m:02d}" for m in range(count))
            self.lines.append(f"enum {t['name']} {self.ids_pair()}: {members}")
            return
        options = []
        if t.get("base"):
            options.append(f"base={t['base']}")
        if t.get("interfaces"):
            options.append(f"implements={','.join(t['interfaces'])}")
        self.lines.append(f"{t['kind']} {t['name']} {self.ids_pair()} {' '.join(options)}".rstrip())
        earlier = [p for p in plan if p is not t and p["kind"] in ("class", "enum", "struct")
                   and plan.index(p) < plan.index(t)][-40:]
        # Most classes are small, a few large (about 11 entries on average, as the 3D module).
        budget = s.min_entries + round(rng.betavariate(1.3, 3.5) * (s.max_entries - s.min_entries))
        if t["kind"] in ("class", "struct"):
            self.lines.append("  ctor()")
            budget -= 1
            if rng.random() < 0.4:
                self.lines.append(f"  ctor({self.param(earlier, 0)})")
                budget -= 1
        k = 0
        while budget > 0:
            k += 1
            roll = rng.random()
            if t["kind"] == "static" or roll < 0.1:
                self.lines.append(f"  static Make{k:02d}({self.params(earlier)}) -> {self.result(earlier)}")
                budget -= 1
            elif roll < 0.45:
                forms = 1 if rng.random() > s.overload_share else rng.randint(2, 4)
                for form in range(min(forms, max(budget, 1))):
                    self.lines.append(f"  method Do{k:02d}({self.params(earlier, form)}) -> {self.result(earlier)}")
                    budget -= 1
            elif roll < 0.9 or t["kind"] == "interface":
                settable = t["kind"] != "interface" and rng.random() < 0.5
                self.lines.append(f"  prop {self.result(earlier, value=True)} Value{k:02d}"
                                  + (" settable" if settable else ""))
                budget -= 2 if settable else 1
            else:
                self.lines.append(f"  static-prop {self.result(earlier, value=True)} Default{k:02d}")
                budget -= 1

    def type_word(self, earlier):
        rng = self.rng
        roll = rng.random()
        if roll < 0.6 or not earlier:
            return rng.choice(SCALARS)
        if roll < 0.7:
            return rng.choice(["int32[]", "str[]", "double[]"])
        choice = rng.choice(earlier)
        if choice["name"] in self.elements and rng.random() < 0.3:
            return choice["name"] + "[]"
        return choice["name"]

    def param(self, earlier, k):
        return f"{self.type_word(earlier)} arg{k}"

    def params(self, earlier, form=0):
        count = (form + self.rng.randint(0, 2)) % 4
        if self.rng.random() < 0.05:
            return f"IEnumerable<int32> items{', ' if count else ''}" + ", ".join(
                self.param(earlier, k) for k in range(count))
        return ", ".join(self.param(earlier, k) for k in range(count))

    def result(self, earlier, value=False):
        if not value and self.rng.random() < 0.4:
            return "void"
        return self.type_word(earlier)


def describe(scale, seed=23, naming=None):
    size = SCALES[scale]
    if naming:
        size = Size(**{**size.__dict__, "naming": naming})
    return _Writer(size, seed).write()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", choices=sorted(SCALES), default="small")
    parser.add_argument("--naming", choices=("ids", "local"), default=None)
    parser.add_argument("--seed", type=int, default=23)
    args = parser.parse_args(argv)
    sys.stdout.write(describe(args.scale, args.seed, args.naming))
    return 0


if __name__ == "__main__":
    sys.exit(main())
