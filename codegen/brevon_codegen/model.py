"""What a description says: a module, its types and their members."""
from dataclasses import dataclass, field
from typing import List, Optional

from .generics import Generics


@dataclass
class Param:
    type: str          # a kind word ("int32", "str", ...) or a wrapped type's name
    keyword: str       # the Python keyword name
    by_ref: bool = False


@dataclass
class Member:
    kind: str                      # ctor, method, static, prop, static-prop
    managed: str                   # the managed name
    params: List[Param] = field(default_factory=list)
    result: str = "void"
    python: Optional[str] = None   # the Python name where the rule does not give it
    readonly: bool = True          # properties
    mixed: bool = False            # part of a mixed method (class form static, instance form)
    later: bool = False            # bound, but its Python member comes with a later kind
    line: int = 0
    overload: int = 0              # NNN among the members of one name
    entries: List[str] = field(default_factory=list)  # entry names, in binding order


@dataclass
class TypeDecl:
    kind: str                      # class, struct, interface, static, enum
    name: str
    native_id: str
    wrapper_id: str
    namespace: str                 # managed namespace (full name = namespace + "." + name)
    wrapper_namespace: str
    python_module: str
    base: Optional[str] = None
    constructible: bool = True
    converter: str = "standard"    # standard, interim (Type/Enum style), object
    capsule: bool = False
    variant_casts: bool = False    # btp_CastAs and btp_IsAssignable take a VariantArg
    interfaces: List[str] = field(default_factory=list)  # wrapped interfaces it implements
    expected_entries: Optional[int] = None
    members: List[Member] = field(default_factory=list)
    enum_members: List[tuple] = field(default_factory=list)  # (managed name, value)
    line: int = 0

    @property
    def full_name(self):
        return f"{self.namespace}.{self.name}"

    @property
    def python_name(self):
        return f"{self.python_module}.{self.name}"


@dataclass
class ModuleDecl:
    python_module: str
    assembly: str
    namespace_id: str
    naming: str = "ids"            # ids (3D form) or local (drawing and reflection form)
    statics: str = "class"         # static methods as class methods, or as static methods
    method_order: str = "declared"  # or "groups-first": overload groups bind before single methods
    setup: str = "module"          # or "content": a hand-written root set-up creates the module
    glue_includes: List[str] = field(default_factory=list)  # headers the generated glue includes
    extra_classes: Optional[tuple] = None  # (header, array, count, registration or None)
    # The generic instantiations and the per-element callback table ("generic" lines).
    generics: Generics = field(default_factory=Generics)
    types: List[TypeDecl] = field(default_factory=list)

    @property
    def short_name(self):
        return self.python_module.rsplit(".", 1)[-1]

    def find(self, name):
        for t in self.types:
            if t.name == name:
                return t
        return None
