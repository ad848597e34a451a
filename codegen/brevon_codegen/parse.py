"""The description grammar: one line per type, member or overload.

    module <python.module> assembly=<Assembly> id=<namespace id> [naming=ids|local]
           [statics=class|static] [order=declared|groups-first] [setup=module|content]
           [glue-include=<header>,<header>] [static-names=constant|member]
           [deletion=attribute-error|type-error]
           [extra-classes=<header>:<array>:<count>[:<registration>]]
    submodule <description>
    namespace <Managed.Namespace> [wrapper=<Wrapper.Namespace>]
    class|struct|interface|static <Name> <native id>/<wrapper id> [base=<Name>] [noctor]
          [implements=<Interface>,<Interface>] [casts=variant]
          [converter=standard|interim|object] [capsule] [entries=<count>]
          [no-cast-from] [iterates=<element>]
      ctor(<params>)
      method <Name>(<params>) [-> <type>] [as <python name>] [mixed] [later] [slots]
      static <Name>(<params>) [-> <type>] [as <python name>] [mixed] [later] [slots]
      prop <type> <Name> [settable] [as <python name>] [later]
      static-prop <type> <Name> [as <PYTHON_NAME>] [later]
      indexer <type> [settable] [sizable]
    enum <Name> <native id>/<wrapper id> [values=byte]: <Member>[=<value>] [as <NAME>], <Member>, ...
      <Member>[=<value>] [as <NAME>], <Member>, ...

Parameters are "<type> <keyword>" separated by commas; "ref <type> <keyword>" passes by reference
(a one-item list: an `object` crosses as the Python object the managed side builds, a number as
its value in and a pointer to its value out). A method (or static method) marked `slots` passes only arrays and byte
arrays by reference, whose new values come back through slots: an array passes its value and the
address of a handle for the new array, a byte array its value alone; after the parameters the
entry receives an object slot array (one slot per by-reference parameter, where the managed side
leaves a new byte array and the Python side puts the wrapped new array, then one for the result)
and a handle slot array of one slot (a handle that the caller frees when the call fails).
A type is a kind word (kinds.py), a drawing value type (Color, Point, PointF, Size, SizeF,
Rectangle, RectangleF; their converters come from a glue-include header), a type of the module,
an array `<element>[]` or an enumerable `IEnumerable<element>` of an instantiated element (below).
A parameter `pending:<Class>` names a class not built yet that may be None: it crosses as a
handle, and until the class is declared only None passes (a null handle; anything else raises the
class converter's TypeError); once declared it is the class's own kind.
An enumeration's members continue on the indented lines that follow it; a member without a value
has the previous member's value plus one (the first 0); "as <NAME>" gives a member's Python name
where it departs from the constant rule; `values=byte` makes the values, in every
entry, unsigned bytes instead of 32-bit integers. "#" starts a comment.

Generic instantiations (after the module line, each on a line of its own):

    generic <element> <piece> [<piece>...] [id=<element id>] [later]
    generic-callbacks [later:]<family>:<element> [[later:]<family>:<element>...]
    generic-order [later:]<short type name> [[later:]<short type name>...]

An element is a system type, by its managed name or its kind word (Int16/int16, Int32/int32,
Int64/int64, UInt16/uint16, UInt32/uint32, Single/float, Double/double, Boolean/bool, String/str,
byte[]/bytes, Guid/guid, Object/object), a drawing value type, a class or struct of the module, or
an array of an instantiated element ("Single[]"). Its id is fixed for system types and is the
wrapper id of a type of the module; value types and arrays give it with id=. Pieces: `array` (the
full Array instantiation: the Python type _ArrayWrapper_<id>, its iteration, the argument and
result converters; needs `iter`), `iterable` (the iteration of a class that `iterates=` the
element: its GetEnumerator host and iteration function; needs `iter`), `argument-array` (the argument converter alone, for arrays that
are only passed), `iter` (the Python type _IterWrapper_<id>), `iterable-argument` (the enumerable
converter: a parameter `IEnumerable<element>` takes None, a wrapped managed enumerable of the
element, or any Python iterable, which the interop assembly reads through the element's iterator
callbacks; needs `iterator:<element>` in generic-callbacks; not for byte[]), `callbacks` (no type: the element is only read or written through the
callback table). A parameter
`<element>[]` converts through the element's array converter, a result `<element>[]` needs
`array`; `IEnumerable<element>` is a parameter type only. `generic-callbacks` is the module's
table of per-element callbacks, read by its interop assembly by position; the families are list,
list-full, sequence, sequence-full and iterator; a slot marked `later:` waits for its element type
(a type of a namespace not built yet) and holds null meanwhile, so that the positions stay;
once its element is instantiated, the mark must go.
`generic-order` lists the generic submodule's types in the order its set-up readies and adds
them (by default the Array types, then the Iter types, each in the order of the lines). A
`generic` line marked `later` waits for its element type (a type of a namespace not built yet;
it gives its id=): nothing is generated for it, and its types are marked `later:` in
generic-order, so that the whole list stands in its order; once the type is built, the mark must
go. Lines of
these two keywords continue on the indented lines that follow.

The module line continues on the indented lines that follow it. Module options: `setup=content`
names the generated set-up `wrpPy_mlct_<id>_<namespace>` and has it build only the namespace's
enumerations and classes (the module's hand-written root set-up creates the module that receives
them); `deletion=type-error` makes deleting a settable property raise TypeError
(AttributeError by default); `static-names=member` names static members by the rule of methods and properties
(`generic_serif`) instead of the constant rule (`GENERIC_SERIF`); `glue-include` lists headers that the generated glue includes (the declarations of
hand-written converters that the description's kinds call); `extra-classes` names headers of the
stand-in assembly (one or more, separated by commas) that each declare an array of further classes
and their count, which the generated assembly lists after its own, and optionally a function that
registers their types, which it calls after registering its own.

Namespaces of one module. A description is one namespace: its module line names the namespace's
Python module ("brevon.quorvel.entities") and its id, and its types are that namespace's. The
module's root description names the others with "submodule <path>" lines (paths relative to it,
before its namespace line); the generator reads them together (parse_run), so that every namespace
sees the types of the others: a base class, an interface, a parameter, result or indexer item may
be a type of another namespace, by its name ("Entity") or, where two other namespaces declare the
name, as "<submodule>.<Name>". Each namespace keeps its own generated files and set-up; a generated
root set-up (setup=module) adds the submodules in the order of the "submodule" lines, each built by
its own set-up, before it readies its own types; a content set-up's glue header declares the
submodules' set-ups for the hand-written root. The generic instantiations, the stand-in assembly
(with the types of every namespace in its type table) and the generic forms exist once per module,
from the root description; "generic" lines belong there.

A class nested in another is declared as "<Outer>+<Name>" directly after its enclosing class (and
that class's other nested classes) of the same namespace, and named so elsewhere: it is registered
and its capsule named with the plus sign ("Ns.Outer+Name", "_C_APIT_Outer+Name"), its Python type is
"<module>.Outer.Name" and an item of the enclosing class's dictionary, not a module attribute.

`implements=` may name, besides interfaces of the module, the protocol types of `_tamblo._interop`
(`_IterableWrapper`, `_IDisposableWrapper`, ...; protocol_types.py): the set-up readies them under
the module's interop name, with the interfaces of other namespaces, before its own types, and lists
them in the interface marks; it does not add them to its module.

`indexer <type>` gives a class the item slot over btp_SqGetItem (bound after the static members,
before the built-ins); `settable` adds btp_SqSetItem and item assignment, `sizable` (a collection
with a length) btp_SqGetItemNoCheck and the subscript that counts from the end and slices.

`base=` may name a protocol type instead of a class of the module (`base=_RoColBaseWrapper`): the
type derives from it and its validity builds on the protocol's.

A class that implements `_IColWrapper` takes the interop collection protocol as its own: the
methods `contains`, `count` and `copy` before its own, the property `length` before its own, the
length, concatenation, repetition and membership slots (beside an indexer's item slots); one that
implements `_IterableWrapper` and has no `iterates=` iterates through the interop enumerable. Its
validity builds on those protocols' hosts.

`iterates=<element>` gives a class the iteration slot of the generic iterable of the element (the
element's `generic` line needs `iterable`) and makes its validity build on that iterable's host.

Type flags: `no-cast-from` leaves `btp_CastFrom` out of a struct's entries (its `_cast_from` then
answers the failed cast result). A class that implements `_IDisposableWrapper` is a context manager
(its method table starts with `__enter__` and `__exit__`) and its validity builds on the protocol's
host. A member marked `later` keeps its entries in the binding order, but has no Python member yet;
its parameters and result may name types of other namespaces that are not built yet, which cross as
handles.
"""
import re

from . import generics
from .model import Member, ModuleDecl, Param, TypeDecl
from .names import member_name


class DescriptionError(Exception):
    pass


_TYPE_LINE = re.compile(r"^(class|struct|interface|static|enum)\s+(\w+(?:\+\w+)?)\s+([0-9A-F]{8})/([0-9A-F]{8})(.*)$")
_CALL = re.compile(r"^(ctor|method|static)\s*(\w*)\s*\((.*)\)\s*(?:->\s*(\S+))?(.*)$")
_PROP = re.compile(r"^(prop|static-prop)\s+(\S+)\s+(\w+)(.*)$")
_INDEXER = re.compile(r"^indexer\s+(\S+)(.*)$")


def _options(text, line=0):
    words = text.split()
    options, flags = {}, set()
    i = 0
    while i < len(words):
        word = words[i]
        if word == "as":
            if i + 1 == len(words):
                raise DescriptionError(f"line {line}: 'as' without a name")
            options["as"] = words[i + 1]
            i += 2
            continue
        if "=" in word:
            key, value = word.split("=", 1)
            options[key] = value
        else:
            flags.add(word)
        i += 1
    return options, flags


def _params(text, line):
    params = []
    for part in filter(None, (p.strip() for p in text.split(","))):
        words = part.split()
        by_ref = words[0] == "ref"
        if by_ref:
            words = words[1:]
        if len(words) != 2:
            raise DescriptionError(f"line {line}: parameter '{part}' is not '<type> <keyword>'")
        params.append(Param(words[0], words[1], by_ref))
    return params


# Lines whose indented followers continue them.
_CONTINUED = ("module ", "generic-callbacks ", "generic-order ")


def _lines(text):
    """(line number, line) without comments and blank lines; the indented lines that follow the
    module line, a generic-callbacks line or a generic-order line continue it."""
    lines = []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        if line[0].isspace() and lines and lines[-1][1].startswith(_CONTINUED):
            lines[-1] = (lines[-1][0], lines[-1][1] + " " + line.strip())
        else:
            lines.append((number, line))
    return lines


def parse(text, resolve=True):
    """A description; `resolve` resolves its generic instantiations (parse_run resolves them once
    the types of every namespace of the module are known)."""
    module = None
    namespace = wrapper_namespace = None
    current = None
    for number, line in _lines(text):
        stripped = line.strip()
        indented = line[0].isspace()
        if stripped.startswith("module "):
            words = stripped.split()
            options, _ = _options(" ".join(words[2:]), number)
            missing = [key for key in ("assembly", "id") if key not in options]
            if len(words) < 2 or missing:
                raise DescriptionError(f"line {number}: the module line needs a name, assembly= and id=")
            module = ModuleDecl(words[1], options["assembly"], options["id"], options.get("naming", "ids"),
                                options.get("statics", "class"), options.get("order", "declared"),
                                setup=options.get("setup", "module"),
                                glue_includes=[h for h in options.get("glue-include", "").split(",") if h],
                                static_names=options.get("static-names", "constant"),
                                extra_classes=_extra_classes(options.get("extra-classes"), number),
                                deletion=options.get("deletion", "attribute-error"),
                                line=number)
            for retired in ("generic-arrays", "generic-argument-arrays"):
                if retired in options:
                    raise DescriptionError(f"line {number}: {retired}= is replaced by 'generic' lines")
            continue
        if module is None:
            raise DescriptionError(f"line {number}: the description must start with 'module'")
        if not indented and stripped.startswith("submodule "):
            words = stripped.split()
            if len(words) != 2 or namespace is not None:
                raise DescriptionError(f"line {number}: 'submodule <description>' comes before the "
                                       "namespace line")
            module.submodule_files.append((words[1], number))
            continue
        if not indented and stripped.split()[0] in ("generic", "generic-callbacks", "generic-order"):
            _read_generic_line(module, stripped.split(), number)
            current = None
            continue
        if stripped.startswith("namespace "):
            words = stripped.split()
            options, _ = _options(" ".join(words[2:]))
            namespace = words[1]
            wrapper_namespace = options.get("wrapper", namespace)
            continue
        if not indented:
            match = _TYPE_LINE.match(stripped)
            if not match or namespace is None:
                raise DescriptionError(f"line {number}: expected a type line: {stripped}")
            kind, name, native_id, wrapper_id, rest = match.groups()
            outer, _, name = name.rpartition("+")
            current = TypeDecl(kind, name, native_id, wrapper_id, namespace, wrapper_namespace,
                               module.python_module, outer=outer or None, line=number)
            if kind == "enum":
                head, _, members = rest.partition(":")
                current.enum_members = _enum_members(members, names=current.enum_python_names)
                rest = head
            options, flags = _options(rest, number)
            current.base = options.get("base")
            current.byte_values = kind == "enum" and options.get("values") == "byte"
            current.iterates = options.get("iterates")
            current.interfaces = [i for i in options.get("implements", "").split(",") if i]
            current.converter = options.get("converter", "standard")
            current.capsule = "capsule" in flags
            current.variant_casts = options.get("casts") == "variant" or kind in ("struct", "interface")
            current.constructible = "noctor" not in flags and kind in ("class", "struct")
            current.cast_from = kind == "struct" and "no-cast-from" not in flags
            if "entries" in options:
                current.expected_entries = int(options["entries"])
            module.types.append(current)
            continue
        if current is None:
            raise DescriptionError(f"line {number}: a member outside a type")
        if current.kind == "enum":
            following = current.enum_members[-1][1] + 1 if current.enum_members else 0
            current.enum_members.extend(_enum_members(stripped, following, current.enum_python_names))
            continue
        match = _CALL.match(stripped)
        if match:
            kind, managed, params, result, rest = match.groups()
            options, flags = _options(rest, number)
            if kind == "ctor":
                managed = current.name
            member = Member(kind, managed, _params(params, number), result or "void",
                            options.get("as"), mixed="mixed" in flags, later="later" in flags,
                            slots="slots" in flags, line=number)
            by_refs = [p for p in member.params if p.by_ref]
            if member.slots and (kind not in ("method", "static") or not by_refs or not all(
                    p.type.endswith("[]") or p.type == "bytes" for p in by_refs)):
                raise DescriptionError(f"line {number}: 'slots' is for methods whose by-reference "
                                       "parameters are arrays and byte arrays")
            current.members.append(member)
            continue
        match = _PROP.match(stripped)
        if match:
            kind, type_word, managed, rest = match.groups()
            options, flags = _options(rest, number)
            current.members.append(Member(kind, managed, [], type_word, options.get("as"),
                                          readonly="settable" not in flags,
                                          later="later" in flags, line=number))
            continue
        match = _INDEXER.match(stripped)
        if match:
            type_word, rest = match.groups()
            options, flags = _options(rest, number)
            unknown = flags - {"settable", "sizable"}
            if unknown or options or current.indexer() is not None:
                raise DescriptionError(f"line {number}: one 'indexer <type> [settable] [sizable]' "
                                       "per class")
            current.members.append(Member("indexer", "Item", [], type_word,
                                          readonly="settable" not in flags,
                                          sizable="sizable" in flags, line=number))
            continue
        raise DescriptionError(f"line {number}: cannot read member: {stripped}")
    if module is None:
        raise DescriptionError("empty description")
    _number_overloads(module)
    _name_static_members(module)
    if resolve:
        _resolve_generics(module)
    return module


def _resolve_generics(module):
    try:
        generics.resolve(module.generics, module)
    except generics.GenericError as error:
        raise DescriptionError(str(error)) from None


def parse_run(path):
    """The description at `path` with the namespace descriptions that its "submodule" lines name
    (paths relative to it): the namespaces of one module, which see each other's types. Every
    namespace shares the root's generic instantiations. Errors name the file."""
    def read(file):
        try:
            return parse(file.read_text(), resolve=False)
        except DescriptionError as error:
            raise DescriptionError(f"{file}: {error}") from None

    root = read(path)
    run = [root]
    for relative, line in root.submodule_files:
        file = path.parent / relative
        if not file.is_file():
            raise DescriptionError(f"{path}: line {line}: no description {relative}")
        namespace = read(file)
        if namespace.submodule_files:
            raise DescriptionError(f"{file}: 'submodule' lines belong to the root description")
        if namespace.generics.instantiations or namespace.generics.waiting or namespace.generics.callbacks:
            raise DescriptionError(f"{file}: generic instantiations belong to the root description "
                                   f"{path.name} (one generic submodule per module)")
        if namespace.assembly != root.assembly:
            raise DescriptionError(f"{file}: assembly={namespace.assembly}, the module's is "
                                   f"{root.assembly}")
        run.append(namespace)
    for namespace in run:
        namespace.run = run
        namespace.generics = root.generics
    _resolve_generics(root)
    return root


def _read_generic_line(module, words, line):
    try:
        if words[0] == "generic":
            inst = generics.read_generic(words[1:], line)
            (module.generics.waiting if inst.waits else module.generics.instantiations).append(inst)
        elif words[0] == "generic-order":
            module.generics.order, module.generics.order_waiting = generics.read_order(words[1:], line)
            module.generics.order_line = line
        else:
            module.generics.callbacks.extend(generics.read_callbacks(words[1:], line))
    except generics.GenericError as error:
        raise DescriptionError(str(error)) from None


def _extra_classes(text, line):
    """"<header>:<array>:<count>[:<registration>]", several separated by commas, as a list of
    4-tuples (no registration: None); an empty list without the option."""
    if text is None:
        return []
    entries = []
    for entry in text.split(","):
        parts = entry.split(":")
        if len(parts) not in (3, 4) or not all(parts):
            raise DescriptionError(f"line {line}: extra-classes is not "
                                   "'<header>:<array>:<count>[:<registration>]'")
        entries.append(tuple(parts) + (None,) * (4 - len(parts)))
    return entries


def _enum_members(text, value=0, names=None):
    """"XAxis, YAxis=5, Rgb555 as RGB_555": the members with their managed values (by default the
    previous plus one, the first `value`); a member's Python name given after "as" goes into
    `names` (managed name to Python name) in place of the naming rule's."""
    members = []
    for item in filter(None, (m.strip() for m in text.split(","))):
        item, _, python = (word.strip() for word in item.partition(" as "))
        name, _, given = item.partition("=")
        if given:
            try:
                value = int(given.strip(), 0)
            except ValueError:
                raise DescriptionError(f"enumeration member '{item}': the value is no integer") from None
        if python:
            if names is None or not python.isidentifier():
                raise DescriptionError(f"enumeration member '{item}': 'as {python}' is no Python name")
            names[name.strip()] = python
        members.append((name.strip(), value))
        value += 1
    return members


def _name_static_members(module):
    """With static-names=member, a static member that gives no name of its own is named by the
    rule of methods and properties."""
    if module.static_names != "member":
        return
    for type_decl in module.types:
        for member in type_decl.members:
            if member.kind == "static-prop" and member.python is None:
                member.python = member_name(member.managed)


def _number_overloads(module):
    """NNN counts the overloads of one name from 000 in declaration order (constructors, and
    methods static or not alike); the entry names follow."""
    for type_decl in module.types:
        counts = {}
        for member in type_decl.members:
            if member.kind in ("ctor", "method", "static"):
                key = (member.kind == "ctor", member.managed)
                member.overload = counts.get(key, 0)
                counts[key] = member.overload + 1
                prefix = "ctor" if member.kind == "ctor" else "call"
                member.entries = [f"{prefix}_{member.overload:03d}_{member.managed}"]
            elif member.kind == "prop":
                member.entries = [f"get_{member.managed}"] + ([] if member.readonly else [f"set_{member.managed}"])
            elif member.kind == "static-prop":
                member.entries = [f"getsa_{member.managed}"]
            elif member.kind == "indexer":
                member.entries = ["btp_SqGetItem"] + (["btp_SqGetItemNoCheck"] if member.sizable else []) + \
                    ([] if member.readonly else ["btp_SqSetItem"])
