"""What a description says: a module, its types and their members."""
from dataclasses import dataclass, field
from typing import Dict, List, Optional

from .generics import Generics


@dataclass
class Param:
    type: str          # a kind word ("int32", "str", ...) or a wrapped type's name
    keyword: str       # the Python keyword name
    by_ref: bool = False


@dataclass
class Member:
    kind: str                      # ctor, method, static, prop, static-prop, indexer
    managed: str                   # the managed name
    params: List[Param] = field(default_factory=list)
    result: str = "void"
    python: Optional[str] = None   # the Python name where the rule does not give it
    readonly: bool = True          # properties and indexers
    sizable: bool = False          # an indexer of a collection: slices through btp_SqGetItemNoCheck
    mixed: bool = False            # part of a mixed method (class form static, instance form)
    later: bool = False            # bound, but its Python member comes with a later kind
    slots: bool = False            # by-reference arrays and bytes come back through slot arrays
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
    interfaces: List[str] = field(default_factory=list)  # interfaces and protocol types it implements
    outer: Optional[str] = None    # the enclosing class of a nested class
    cast_from: bool = False        # a struct that binds btp_CastFrom
    expected_entries: Optional[int] = None
    members: List[Member] = field(default_factory=list)
    enum_members: List[tuple] = field(default_factory=list)  # (managed name, value)
    enum_python_names: Dict[str, str] = field(default_factory=dict)  # given names, by managed name
    byte_values: bool = False      # an enumeration whose values cross as unsigned bytes
    iterates: Optional[str] = None  # the element of the generic iterable that gives its iteration
    line: int = 0

    @property
    def key(self):
        """The name that descriptions use for the type: a nested class as "Outer+Inner"."""
        return f"{self.outer}+{self.name}" if self.outer else self.name

    @property
    def full_name(self):
        """The managed full name, the registry key: "Ns.Outer+Inner" for a nested class."""
        return f"{self.namespace}.{self.key}"

    @property
    def python_name(self):
        """tp_name: the nested class under its enclosing class ("ns.Outer.Inner")."""
        return f"{self.python_module}.{self.key.replace('+', '.')}"

    @property
    def file_stem(self):
        return self.key.replace("+", "_")

    @property
    def disposable(self):
        """Whether the managed type is disposable: it implements the interop disposable protocol."""
        return "_IDisposableWrapper" in self.interfaces

    @property
    def protocol_base(self):
        """Whether the base is a protocol type of `_tamblo._interop` rather than a type of the module."""
        from .protocol_types import is_protocol_type
        return self.base is not None and is_protocol_type(self.base)

    @property
    def collection(self):
        """Whether the class takes the interop collection protocol as its own (length, membership,
        counting, copies, concatenation and repetition): it implements the protocol."""
        return "_IColWrapper" in self.interfaces

    @property
    def enumerable(self):
        """Whether the class iterates through the interop enumerable protocol: it implements the
        protocol and names no generic element to iterate over."""
        return "_IterableWrapper" in self.interfaces and not self.iterates

    def indexer(self):
        return next((m for m in self.members if m.kind == "indexer"), None)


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
    static_names: str = "constant"  # or "member": static members named like properties
    extra_classes: List[tuple] = field(default_factory=list)  # (header, array, count, registration or None)
    deletion: str = "attribute-error"  # or "type-error": what deleting a settable property raises
    # The generic instantiations and the per-element callback table ("generic" lines).
    generics: Generics = field(default_factory=Generics)
    types: List[TypeDecl] = field(default_factory=list)
    # The namespaces of one module described together ("submodule" lines of the root description),
    # the root first; a description on its own is its own run.
    run: List["ModuleDecl"] = field(default_factory=list, repr=False, compare=False)
    submodule_files: List[tuple] = field(default_factory=list)  # (relative path, line)
    line: int = 0

    @property
    def short_name(self):
        return self.python_module.rsplit(".", 1)[-1]

    @property
    def run_root(self):
        return self.run[0] if self.run else self

    def namespaces(self):
        return self.run or [self]

    def run_types(self):
        """The types of every namespace of the run, the root's first."""
        return [t for ns in self.namespaces() for t in ns.types]

    def own(self, t):
        return any(t is mine for mine in self.types)

    def namespace_of(self, t):
        """The namespace of the run that declares `t`, whose names its own words resolve in."""
        return next(ns for ns in self.namespaces() if ns.own(t))

    def find(self, name):
        """A type by its name ("Outer+Inner" for a nested class): this namespace's first, then the
        other namespaces' of the run; "<submodule>.<Name>" picks the namespace."""
        qualifier, _, simple = name.rpartition(".")
        if qualifier:
            spaces = [ns for ns in self.namespaces() if ns.short_name == qualifier]
        else:
            spaces = [self] + [ns for ns in self.namespaces() if ns is not self]
        for ns in spaces:
            for t in ns.types:
                if t.key == simple:
                    return t
        return None

    def ambiguous(self, name):
        """The other namespaces that declare a type of this unqualified name, when it is not this
        namespace's own and more than one does."""
        if "." in name or any(t.key == name for t in self.types):
            return []
        found = [ns.short_name for ns in self.namespaces() if ns is not self
                 and any(t.key == name for t in ns.types)]
        return found if len(found) > 1 else []
