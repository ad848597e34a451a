"""A module's generic instantiations: the `generic` and `generic-callbacks` lines of a description,
each element resolved to its canonical name, its id and the form in which it crosses."""
import re
from dataclasses import dataclass, field
from typing import List, Optional

PIECES = ("array", "argument-array", "iter", "iterable", "iterable-argument", "callbacks", "icol", "ilist",
          "list")
# The collection kinds: their Python types iterate through the element's Iter type.
COLLECTION_PIECES = ("icol", "ilist", "list")
FAMILIES = ("list", "list-full", "sequence", "sequence-full", "iterator")

# The system elements by canonical name: their id (the same in every module) and their kind word.
SYSTEM_ELEMENTS = {
    "Int16": ("A2718E40", "int16"), "Int32": ("A4A29720", "int32"), "Int64": ("E7C32114", "int64"),
    "UInt16": ("57AC8DC4", "uint16"), "UInt32": ("110A8374", "uint32"),
    "Single": ("FCB07591", "float"), "Double": ("1BA766B5", "double"),
    "Boolean": ("3AC634AC", "bool"), "String": ("CBE911FC", "str"), "byte[]": ("8A028265", "bytes"),
    "Guid": ("59F49626", "guid"), "Object": ("F372CE9B", "object"),
}
# Other spellings of the system elements: the kind words and "Byte[]".
ALIASES = {word: name for name, (_, word) in SYSTEM_ELEMENTS.items()}
ALIASES["Byte[]"] = "byte[]"

_ID = re.compile(r"^[0-9A-F]{8}$")
_ENUMERABLE = re.compile(r"^IEnumerable<(.+)>$")


class GenericError(Exception):
    pass


@dataclass
class Instantiation:
    element: str                   # canonical: a system name, a type of the module, "<element>[]"
    pieces: List[str]              # array, argument-array, iter, iterable-argument (as written)
    line: int = 0
    given_id: Optional[str] = None
    id: str = ""                   # resolved element id
    form: str = ""                 # scalar, string, bytes, guid, record, handle, interim, variant,
    #                                interface, object or array (an array as element)
    returnable: bool = True        # whether an element can come back into Python (not an array of
    #                                an element without 'array')
    waits: bool = False            # 'later': its element type is not built yet, so it is left out

    @property
    def full(self):
        return "array" in self.pieces

    @property
    def argument_only(self):
        return "argument-array" in self.pieces

    @property
    def iter(self):
        return "iter" in self.pieces

    @property
    def icol(self):
        return "icol" in self.pieces

    @property
    def ilist(self):
        return "ilist" in self.pieces

    @property
    def list(self):
        return "list" in self.pieces

    @property
    def iterated(self):
        """Whether a Python type of the module iterates over the element (GetEnumerator)."""
        return self.full or "iterable" in self.pieces or any(p in self.pieces for p in COLLECTION_PIECES)

    @property
    def iterable_argument(self):
        """Whether an enumerable of the element is a parameter type (IEnumerable<element>)."""
        return "iterable-argument" in self.pieces

    @property
    def inner(self):
        """The inner element of an array element."""
        return self.element[:-2] if self.form == "array" else None


@dataclass
class CallbackSlot:
    family: str
    element: str                   # canonical (as written while it waits)
    line: int = 0
    waits: bool = False            # its element type is not built yet: the position holds null


@dataclass
class Generics:
    instantiations: List[Instantiation] = field(default_factory=list)
    # The instantiations marked 'later', whose element types are not built yet: kept in their
    # places of the description only, nothing is generated for them.
    waiting: List[Instantiation] = field(default_factory=list)
    callbacks: List[CallbackSlot] = field(default_factory=list)
    # The order of the generic submodule's types by short name ("generic-order"); empty: the
    # Array types, then the Iter types, each in the order of the instantiations. The names marked
    # 'later:' are those of waiting instantiations, which take their places once built.
    order: List[str] = field(default_factory=list)
    order_waiting: List[str] = field(default_factory=list)
    order_line: int = 0

    def find(self, element):
        for inst in self.instantiations:
            if inst.element == element:
                return inst
        return None


def canonical(word, module):
    """The canonical element of a description word, or None when it names no element."""
    if word in ALIASES:
        return ALIASES[word]
    if word in SYSTEM_ELEMENTS:
        return word
    if word.endswith("[]"):
        inner = canonical(word[:-2], module)
        return inner + "[]" if inner else None
    from .kinds import VALUE_TYPES
    if word in VALUE_TYPES or module.find(word) is not None:
        return word
    return None


def array_instantiation(type_word, module):
    """The instantiation that serves a parameter or result of type `<element>[]`, or None."""
    if not type_word.endswith("[]"):
        return None
    generics = getattr(module, "generics", None)
    if generics is None:
        return None
    element = canonical(type_word[:-2], module)
    return generics.find(element) if element else None


def enumerable_element(type_word):
    """The element word of a type word `IEnumerable<element>`, or None for any other word."""
    match = _ENUMERABLE.match(type_word)
    return match.group(1) if match else None


def enumerable_instantiation(type_word, module):
    """The instantiation that serves a parameter of type `IEnumerable<element>` (it has
    'iterable-argument'), or None."""
    word = enumerable_element(type_word)
    generics = getattr(module, "generics", None)
    if word is None or generics is None:
        return None
    element = canonical(word, module)
    inst = generics.find(element) if element else None
    return inst if inst is not None and inst.iterable_argument else None


def enumerable_problem(type_word, module):
    """Why a type word `IEnumerable<element>` cannot be a parameter type of the module, or None."""
    word = enumerable_element(type_word)
    element = canonical(word, module)
    if element is None:
        return f"'{type_word}': unknown element '{word}'"
    inst = module.generics.find(element)
    if inst is None:
        return f"'{type_word}' needs a line 'generic {element} iterable-argument'"
    if not inst.iterable_argument:
        return f"'{type_word}' needs 'iterable-argument' on the 'generic {element}' line (line {inst.line})"
    return None


# ---- Reading the lines ----------------------------------------------------------------------------

def read_generic(words, line):
    """`generic <element> <pieces...> [id=XXXXXXXX] [later]` (after the keyword), element
    unresolved."""
    if not words:
        raise GenericError(f"line {line}: 'generic' needs an element and its pieces")
    element, pieces, given_id, waits = words[0], [], None, False
    for word in words[1:]:
        if word == "later":
            waits = True
        elif word.startswith("id="):
            given_id = word[3:]
            if not _ID.match(given_id):
                raise GenericError(f"line {line}: id={given_id} is not eight upper-case hex digits")
        elif word in PIECES:
            if word in pieces:
                raise GenericError(f"line {line}: '{word}' given twice")
            pieces.append(word)
        else:
            raise GenericError(f"line {line}: unknown piece '{word}' (expected {', '.join(PIECES)})")
    if not pieces:
        raise GenericError(f"line {line}: 'generic {element}' names no piece ({', '.join(PIECES)})")
    if "array" in pieces and "argument-array" in pieces:
        raise GenericError(f"line {line}: 'array' already converts arguments; drop 'argument-array'")
    for piece in ("array", "iterable") + COLLECTION_PIECES:
        if piece in pieces and "iter" not in pieces:
            raise GenericError(f"line {line}: '{piece}' needs 'iter': iterating it gives the "
                               "element's Iter type")
    if waits and given_id is None:
        raise GenericError(f"line {line}: 'generic {element} ... later' needs its element id "
                           "(id=XXXXXXXX): its type is not built yet")
    # A waiting instantiation keeps the id it gives: its element cannot be resolved yet.
    return Instantiation(element, pieces, line, given_id, id=given_id if waits else "", waits=waits)


def read_callbacks(words, line):
    """`generic-callbacks <family>:<element> ...` (after the keyword), elements unresolved."""
    if not words:
        raise GenericError(f"line {line}: 'generic-callbacks' lists no table")
    slots = []
    for word in words:
        waits = word.startswith("later:")
        if waits:
            word = word[len("later:"):]
        family, sep, element = word.partition(":")
        if not sep or not element:
            raise GenericError(f"line {line}: '{word}' is not '<family>:<element>'")
        if family not in FAMILIES:
            raise GenericError(f"line {line}: unknown family '{family}' (expected "
                               f"{', '.join(FAMILIES)})")
        slots.append(CallbackSlot(family, element, line, waits))
    return slots


def read_order(words, line):
    """`generic-order [later:]<short name> ...` (after the keyword): the names of built types and,
    marked 'later:', those of waiting instantiations."""
    if not words:
        raise GenericError(f"line {line}: 'generic-order' lists no type")
    names = [word[len("later:"):] if word.startswith("later:") else word for word in words]
    if len(set(names)) != len(names):
        raise GenericError(f"line {line}: 'generic-order' lists a type twice")
    return ([name for name, word in zip(names, words) if name == word],
            [name for name, word in zip(names, words) if name != word])


# ---- Resolving them against the module's types -------------------------------------------------

def resolve(generics, module):
    """Gives every instantiation its canonical element, id and form, and checks the callback
    table against them. Raises GenericError on the first problem."""
    for inst in generics.waiting:
        if canonical(inst.element, module) is not None:
            raise GenericError(f"line {inst.line}: '{inst.element}' is built: drop 'later'")
    seen = {}
    for inst in generics.instantiations:
        element = canonical(inst.element, module)
        if element is None:
            hint = " (Type elements need the module's class Type)" if inst.element == "Type" else ""
            raise GenericError(f"line {inst.line}: unknown element '{inst.element}'{hint}")
        if element in seen:
            raise GenericError(f"line {inst.line}: '{element}' is instantiated twice (first on "
                               f"line {seen[element].line})")
        inst.element = element
        inst.form, inst.id = _form_and_id(inst, module, seen)
        seen[element] = inst
    ids = {}
    for inst in generics.instantiations:
        if inst.id in ids:
            raise GenericError(f"line {inst.line}: id {inst.id} of '{inst.element}' is also the id "
                               f"of '{ids[inst.id].element}'")
        ids[inst.id] = inst
    slots = set()
    for slot in generics.callbacks:
        element = canonical(slot.element, module)
        inst = generics.find(element) if element else None
        if slot.waits:
            if inst is not None:
                raise GenericError(f"line {slot.line}: {slot.family}:{slot.element} has its "
                                   "instantiation: drop 'later:'")
            continue
        if inst is None:
            raise GenericError(f"line {slot.line}: callbacks for '{slot.element}', which has no "
                               "generic instantiation")
        if (slot.family, element) in slots:
            raise GenericError(f"line {slot.line}: {slot.family}:{slot.element} is listed twice")
        if slot.family.endswith("-full") and not inst.returnable:
            raise GenericError(f"line {slot.line}: {slot.family}:{slot.element}: a full table writes "
                               "elements back into Python, which this element cannot")
        if slot.family == "iterator" and inst.form == "bytes":
            raise GenericError(f"line {slot.line}: iterator:{slot.element}: byte[] items are lent "
                               "through buffer views, which the iterator reader does not take")
        slot.element = element
        slots.add((slot.family, element))
    _check_order(generics)
    for inst in generics.instantiations:
        if inst.iterable_argument and ("iterator", inst.element) not in slots:
            raise GenericError(f"line {inst.line}: 'iterable-argument' of '{inst.element}' needs "
                               f"'iterator:{inst.element}' in generic-callbacks (Python iterables "
                               "are read through it)")


def type_names(generics):
    """The short names of the generic submodule's types by kind (Array, IList, List, ICol, Iter),
    each kind in the order of the instantiations."""
    insts = generics.instantiations
    return ([f"_ArrayWrapper_{i.id}" for i in insts if i.full] +
            [f"_IListWrapper_{i.id}" for i in insts if i.ilist] +
            [f"_ListWrapper_{i.id}" for i in insts if i.list] +
            [f"_IColWrapper_{i.id}" for i in insts if i.icol] +
            [f"_IterWrapper_{i.id}" for i in insts if i.iter])


def _check_order(generics):
    if not generics.order and not generics.order_waiting:
        return
    built = type_names(generics)
    missing = [name for name in built if name not in generics.order]
    extra = [name for name in generics.order if name not in built]
    waiting = type_names(Generics(instantiations=generics.waiting))
    stray = [name for name in generics.order_waiting if name not in waiting]
    if stray:
        raise GenericError(f"line {generics.order_line}: 'generic-order' marks "
                           f"{', '.join(stray)} 'later:', which no waiting instantiation has")
    if missing or extra:
        raise GenericError(f"line {generics.order_line}: 'generic-order' must list exactly the "
                           f"module's generic types (missing: {', '.join(missing) or 'none'}; "
                           f"not built: {', '.join(extra) or 'none'})")


def _form_and_id(inst, module, earlier):
    from .kinds import VALUE_TYPES
    element, line = inst.element, inst.line
    decl = module.find(element)
    if element in SYSTEM_ELEMENTS:
        form = {"String": "string", "byte[]": "bytes", "Guid": "guid", "Object": "object"}.get(
            element, "scalar")
        fixed = SYSTEM_ELEMENTS[element][0]
    elif decl is not None:
        form = _declared_form(decl, line)
        fixed = decl.wrapper_id
    elif element in VALUE_TYPES:
        form, fixed = "record", None
    else:
        form, fixed = "array", None
        inner = earlier.get(element[:-2])
        if inner is None:
            raise GenericError(f"line {line}: the array element '{element}' needs a generic "
                               f"instantiation of '{element[:-2]}' on an earlier line")
        if (inst.full or inst.iter) and not inner.full:
            raise GenericError(f"line {line}: '{element}' with 'array' or 'iter' needs 'array' for "
                               f"'{element[:-2]}' too (its items come back as such arrays)")
        inst.returnable = inner.full
    if form == "bytes" and inst.iterable_argument:
        raise GenericError(f"line {line}: byte[] elements cannot be read from Python iterators: no "
                           "'iterable-argument'")
    if form == "object":
        if inst.full:
            raise GenericError(f"line {line}: Object arrays are passed only: use 'argument-array'")
    if fixed is None:
        if inst.given_id is None:
            raise GenericError(f"line {line}: '{element}' needs its element id (id=XXXXXXXX)")
        return form, inst.given_id
    if inst.given_id is not None and decl is not None and decl.outer:
        # A nested class's wrapper id names its own wrapper class; its collections carry the
        # element id that the managed side gives them, stated on the line.
        return form, inst.given_id
    if inst.given_id is not None and inst.given_id != fixed:
        raise GenericError(f"line {line}: '{element}' has the element id {fixed}, not "
                           f"{inst.given_id}")
    return form, fixed


def _declared_form(decl, line):
    if decl.converter in ("interim-type", "interim-enum"):
        return "interim"
    if decl.kind == "struct" or decl.converter == "object":
        return "variant"
    if decl.kind == "class":
        return "handle"
    if decl.kind == "interface":
        return "interface"
    raise GenericError(f"line {line}: '{decl.name}' is {'an' if decl.kind[0] in 'aeiou' else 'a'} "
                       f"{decl.kind}; elements are classes, interfaces, structs or system types")
