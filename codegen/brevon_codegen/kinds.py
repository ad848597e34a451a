"""How each parameter and result kind crosses: the native type of the entry, the converter and
target of the module side, and the stand-in's neutral value."""
import re
from dataclasses import dataclass
from typing import Optional

from . import generics


@dataclass(frozen=True)
class ParamKind:
    native: str          # the entry's parameter type
    local: str           # the converter target, "{v}" being its name
    converter: str       # the "O&" converter (typed; wrapped with PyShOAnd)
    target: str = "&{v}"
    argument: str = "{v}"
    standin_store: Optional[str] = None  # how the stand-in keeps a property value of this kind
    # The classes of argument its converter may accept (a kAccepts* set of overloads.hpp), which
    # lets an overload group pass over a form cheaply; None where there is no such set.
    accepts: Optional[str] = None


@dataclass(frozen=True)
class ResultKind:
    native: str                    # the entry's return type ("void" for out-record results)
    convert: str                   # C++ expression making the Python result from "r"
    neutral: str                   # what the stand-in returns by default
    out_type: Optional[str] = None  # an out record passed last instead of a return value
    releases: Optional[str] = None  # how to release "r" when an error is pending


def _int(native, converter, writer):
    return (ParamKind(native, f"{native} {{v}} = 0;", converter, accepts="kAcceptsNumber"),
            ResultKind(native, f"{writer}(r)", "0"))


_SCALARS = {
    "bool": (ParamKind("bool", "bool {v} = false;", "fn_conv_py_bool_to_clr_bool", accepts="kAcceptsBool"),
             ResultKind("bool", "PyBool_FromLong(r)", "false")),
    "sbyte": _int("int8_t", "fn_conv_py_long_to_clr_int8", "fn_write_py_long"),
    "byte": _int("uint8_t", "fn_conv_py_ulong_to_clr_uint8", "fn_write_py_ulong"),
    "int16": _int("int16_t", "fn_conv_py_long_to_clr_int16", "fn_write_py_long"),
    "uint16": _int("uint16_t", "fn_conv_py_ulong_to_clr_uint16", "fn_write_py_ulong"),
    "int32": _int("int32_t", "fn_conv_py_long_to_clr_int32", "fn_write_py_long"),
    "uint32": _int("uint32_t", "fn_conv_py_ulong_to_clr_uint32", "fn_write_py_ulong"),
    "int64": _int("int64_t", "fn_conv_py_long_to_clr_int64", "fn_write_py_longlong"),
    "uint64": _int("uint64_t", "fn_conv_py_ulong_to_clr_uint64", "fn_write_py_ulonglong"),
    "float": (ParamKind("float", "float {v} = 0;", "fn_conv_py_float_to_clr_float<float>",
                        accepts="kAcceptsNumber"),
              ResultKind("float", "fn_write_py_double(r)", "0")),
    "double": (ParamKind("double", "double {v} = 0;", "fn_conv_py_float_to_clr_float<double>",
                         accepts="kAcceptsNumber"),
               ResultKind("double", "fn_write_py_double(r)", "0")),
    "char": (ParamKind("char16_t", "char16_t {v} = 0;", "fn_conv_py_string_to_clr_char",
                       accepts="kAcceptsStr"),
             ResultKind("char16_t", "fn_write_py_char(r)", "u' '")),
    "str": (ParamKind("PyStringArg*", "PyStringArg {v}{{-1, 1, nullptr}};",
                      "fn_conv_py_string_to_clr_string", argument="&{v}",
                      accepts="kAcceptsStrOrNone"),
            ResultKind("PyObject*", "wrp_object_result(r)", "si::generic::none()", releases="Py_XDECREF(r);")),
    "bytes": (ParamKind("PyBytesArg*", "PyBytesArgBuilder {v};", "fn_conv_py_bytes_to_clr_bytes",
                        target="&{v}", argument="{v}.get_info()", accepts="kAcceptsBytesOrNone"),
              ResultKind("PyObject*", "wrp_object_result(r)", "si::generic::none()", releases="Py_XDECREF(r);")),
    "object": (ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};",
                         "fn_conv_py_variant_to_clr_variant", argument="&{v}",
                         accepts="kAcceptsAnything"),
               ResultKind("PyObject*", "wrp_object_result(r)", "si::generic::none()", releases="Py_XDECREF(r);")),
    "guid": (ParamKind("Guid*", "Guid {v}{{}};", "fn_conv_py_uuid_to_clr_guid", argument="&{v}",
                       accepts="kAcceptsOtherObjects"),
             ResultKind("void", "fn_conv_clr_guid_to_py_uuid(&out)", "", out_type="Guid")),
    "datetime": (ParamKind("DateTime*", "DateTime {v}{{}};", "fn_conv_py_datetime_to_clr_datetime",
                           argument="&{v}", accepts="kAcceptsOtherObjects"),
                 ResultKind("void", "fn_conv_clr_datetime_to_py_datetime(&out)", "", out_type="DateTime")),
    "timespan": (ParamKind("int64_t", "TimeSpan {v}{{}};", "fn_conv_py_datetimedelta_to_clr_timespan",
                           argument="{v}.ticks", accepts="kAcceptsOtherObjects"),
                 ResultKind("int64_t", "fn_conv_clr_timespan_to_py_datetimedelta(r)", "0")),
    "decimal": (ParamKind("Decimal*", "Decimal {v}{{}};", "fn_conv_py_decimal_to_clr_decimal",
                          argument="&{v}", accepts="kAcceptsNumber"),
                ResultKind("void", "fn_conv_clr_decimal_to_py_decimal(&out)", "", out_type="Decimal")),
    "void": (None, ResultKind("void", "Py_NewRef(Py_None)", "")),
}


def _value(name, words):
    """A drawing value type: its record crosses by pointer, a value argument as a by-value copy and
    a result through an out record; the converters are hand-written (module option glue-include)."""
    record = f"Shl{name}Object"
    return (ParamKind(f"const {record}*", f"{record} {{v}}{{{{}}}};",
                      f"fn_conv_py_{words}_to_clr_{words}_v1", argument="&{v}"),
            ResultKind("void", f"fn_conv_clr_{words}_to_py_{words}(out)", "", out_type=record))


# The drawing value types by their Python names, and the header of their records.
VALUE_RECORDS_HEADER = "drawing_values.hpp"
VALUE_TYPES = {name: _value(name, words) for name, words in (
    ("Color", "color"), ("Point", "point"), ("PointF", "point_f"), ("Size", "size"),
    ("SizeF", "size_f"), ("Rectangle", "rectangle"), ("RectangleF", "rectangle_f"))}


_COLLECTION_PARAM = ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};", "unsupported",
                              argument="&{v}")
_COLLECTION_RESULT = ResultKind("void", "nullptr", "", out_type="PyCollectionArg")


def _is_collection(type_word):
    return type_word.endswith("[]") or type_word == "Array"


def generic_array_id(type_word, module):
    """The element id when `type_word` is an array of an element that the module instantiates fully
    (`generic <element> array`), else None."""
    inst = generics.array_instantiation(type_word, module)
    return inst.id if inst is not None and inst.full else None


def generic_argument_array_id(type_word, module):
    """The element id when `type_word` is an array of an element that the module only passes
    (`generic <element> argument-array`), else None."""
    inst = generics.array_instantiation(type_word, module)
    return inst.id if inst is not None and inst.argument_only else None


def generic_enumerable_id(type_word, module):
    """The element id when `type_word` is `IEnumerable<element>` of an element whose enumerables
    the module takes (`generic <element> iterable-argument`), else None."""
    inst = generics.enumerable_instantiation(type_word, module)
    return inst.id if inst is not None else None


def _collection_release(record):
    return (f"if ({record}.kind != 2 && {record}.object.handle != nullptr) "
            f"fn_free_clr_handle({record}.object.handle);")


# The interop protocol kinds: a managed stream as the interop _StreamWrapper (a result of abstract
# type: the wrapper of its actual type when registered), a non-generic System.Array as the interop
# _ArrayWrapper. Both need the module's `_tamblo._interop`, whose set-up readies these types.
PROTOCOL_HEADERS = ("protocol_types.hpp", "protocol_wrappers.hpp", "stream_wrapper.hpp")
_PROTOCOL_KINDS = {
    "Stream": (ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};", "wrpPye_conv_py_to_clr_stream",
                         argument="&{v}"),
               ResultKind("void", "fn_conv_clr_absobj_to_py_absobj(out, wrpPye_stream_wrapper_type())", "",
                          out_type="PyCollectionArg", releases=_collection_release("out"))),
    "Array": (ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};", "wrpPye_conv_py_to_clr_array",
                        argument="&{v}"),
              ResultKind("void", "fn_conv_clr_btpobj_to_py_btpobj(out, wrpPye_array_wrapper_type())", "",
                         out_type="PyCollectionArg", releases=_collection_release("out"))),
}


# A type of another module taken through the capsule of the module that owns it: the reflection
# module's Type (a Type object, or a wrapper class for its _type_of()), held alive in an interim
# record until the call returns.
_IMPORTED_KINDS = {
    "Type": ParamKind("void*", "PyInterimArgBuilder {v};", "wrpPyl_conv_py_to_clr_reflection_type",
                      target="{v}.get()", argument="{v}.get()->handle"),
    # The drawing module's classes, as handles through the converters that the start-up copies from
    # the drawing module's capsules; the module's glue-include header declares them under these
    # names (None passes as a null handle).
    "Bitmap": ParamKind("void*", "void* {v} = nullptr;", "wrpPyl_conv_py_to_clr_drawing_bitmap",
                        accepts="kAcceptsWrapperOrNone"),
    "ImageFormat": ParamKind("void*", "void* {v} = nullptr;", "wrpPyl_conv_py_to_clr_drawing_image_format",
                             accepts="kAcceptsWrapperOrNone"),
}

def by_ref_out_native(type_word, module, waiting=False):
    """The out parameter that follows a by-reference parameter's value: the handle of a new boxed
    value for a struct of the module, the Python object that the managed side builds for another
    object, else a pointer to the value's own native type."""
    if is_by_ref_handle(type_word, module):
        return "void**"
    kind = param_kind(type_word, module, waiting)
    if kind.native == "VariantArg*" or kind.native not in _BY_REF_SCALARS:
        return "PyObject**"
    return kind.native + "*"


def is_by_ref_handle(type_word, module):
    """Whether a by-reference parameter of this type comes back as the handle of a new boxed value
    (a struct of the module), which the member wraps; such members also pass a buffer of release
    slots, one per handle output, for the outputs they do not get to wrap."""
    decl = module.find(type_word)
    return decl is not None and decl.kind == "struct" and decl.converter not in ("object", "interim-type")


def slot_out_native(type_word, module):
    """What follows the value of a by-reference parameter of a `slots` method: the address of the
    new array's handle for an array; nothing (None) for a byte array, whose new value comes back in
    an object slot."""
    return "void**" if type_word.endswith("[]") else None


# After the parameters of a `slots` method: the object slot array and the handle slot array.
SLOT_ARRAYS = ("PyObject**", "void**")


_BY_REF_SCALARS = {"bool", "int8_t", "uint8_t", "int16_t", "uint16_t", "int32_t", "uint32_t",
                   "int64_t", "uint64_t", "float", "double"}


def uses_protocol_kinds(module):
    return any(word in _PROTOCOL_KINDS for t in module.types for m in t.members
               for word in [p.type for p in m.params] + [m.result])


def _generic_array_param(element_id):
    return ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};",
                     f"wrpPygn_conv_py_to_clr_array_{element_id}", argument="&{v}")


def _generic_enumerable_param(element_id):
    return ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};",
                     f"wrpPygn_conv_py_to_clr_iterable_{element_id}", argument="&{v}")


# A generic collection of an instantiated element, by the managed collection type that a member
# declares: the piece of the element's `generic` line that makes its Python type, and how a result
# becomes that type (an interface result may take the registered type of the actual collection; a
# List result is the List type, or the actual type when the managed side hands back a Python
# object or a struct).
_COLLECTION_TYPES = {
    "IList": ("ilist", "fn_conv_clr_ifcimpl_to_py_ifcimpl_wps"),
    "ICollection": ("icol", "fn_conv_clr_ifcimpl_to_py_ifcimpl_wps"),
    "List": ("list", "fn_conv_clr_btpobj_to_py_btpobj"),
}
_GENERIC_COLLECTION = re.compile(r"^(IList|ICollection|List)<(.+)>$")


def generic_collection(type_word, module):
    """(managed collection name, piece, instantiation) when `type_word` is a generic collection of
    an element whose `generic` line has that piece, else None."""
    match = _GENERIC_COLLECTION.match(type_word)
    if match is None:
        return None
    piece = _COLLECTION_TYPES[match.group(1)][0]
    element = generics.canonical(match.group(2), module)
    inst = module.generics.find(element) if element is not None else None
    if inst is None or piece not in inst.pieces:
        return None
    return match.group(1), piece, inst


def _generic_collection_result(type_word, module):
    found = generic_collection(type_word, module)
    if found is None:
        return None
    collection, piece, inst = found
    convert = _COLLECTION_TYPES[collection][1]
    return ResultKind("void", f"{convert}(out, wrpPygn_{piece}_{inst.id}_type())", "",
                      out_type="PyCollectionArg", releases=_collection_release("out"))


def _generic_collection_param(type_word, module):
    """A List or IList parameter: the kind's converter (None, a wrapped list, a Python list or
    sequence). ICollection is a result only."""
    found = generic_collection(type_word, module)
    if found is None or found[0] not in ("List", "IList"):
        return None
    return ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};",
                     f"wrpPygn_conv_py_to_clr_{found[1]}_{found[2].id}", argument="&{v}")


def _generic_array_result(element_id):
    return ResultKind("void*", f"wrp_handle_result(r, wrpPygn_conv_clr_to_py_array_{element_id})",
                      "nullptr")


# A type of a class or namespace not built yet, which only members marked `later` may name (asked
# with waiting=True; any other unknown word raises KeyError): their entries are bound with the
# native form of a handle, or for a generic collection (`List<X>`, `IList<X>`, `ICollection<X>`) of
# a collection out record.
_WAITING_PARAM = ParamKind("void*", "void* {v} = nullptr;", "unsupported")
_WAITING_RESULT = ResultKind("void*", "nullptr", "nullptr")
_WAITING_COLLECTIONS = ("List<", "IList<", "ICollection<")


def _waits_as_array(type_word, module):
    """An array of an element not built yet: it will cross as a generic array's handle."""
    return type_word.endswith("[]") and not is_supported(type_word[:-2], module)


def _waiting_result(type_word):
    return _COLLECTION_RESULT if type_word.startswith(_WAITING_COLLECTIONS) else _WAITING_RESULT


# "pending:<Class>": a parameter of a class not built yet that may be None. Until the class is
# declared only None passes (a null handle, the same native form); then the word is the class's.
PENDING = "pending:"


def pending_class(type_word, module):
    """The class a "pending:" word waits for while it is not declared, else None."""
    if not type_word.startswith(PENDING):
        return None
    name = type_word[len(PENDING):]
    return None if module.find(name) is not None else name


def pending_converter(name):
    return f"wrpPy_conv_py_to_clr_pending_{name}"


def param_kind(type_word, module, waiting=False):
    """The kind of a parameter: a kind word or a wrapped type of the module."""
    if type_word.startswith(PENDING):
        name = pending_class(type_word, module)
        if name is None:
            return param_kind(type_word[len(PENDING):], module, waiting)
        return ParamKind("void*", "void* {v} = nullptr;", pending_converter(name),
                         accepts="kAcceptsWrapperOrNone")
    element_id = generic_array_id(type_word, module) or generic_argument_array_id(type_word, module)
    if element_id is not None:
        return _generic_array_param(element_id)
    if waiting and _waits_as_array(type_word, module):
        return _WAITING_PARAM
    collection = _generic_collection_param(type_word, module)
    if collection is not None:
        return collection
    if generics.enumerable_element(type_word) is not None:
        # Without its instantiation the checker reports the word (generics.enumerable_problem).
        element_id = generic_enumerable_id(type_word, module)
        return _COLLECTION_PARAM if element_id is None else _generic_enumerable_param(element_id)
    if type_word in _PROTOCOL_KINDS:
        return _PROTOCOL_KINDS[type_word][0]
    if _is_collection(type_word):
        return _COLLECTION_PARAM
    if type_word in _SCALARS and _SCALARS[type_word][0] is not None:
        return _SCALARS[type_word][0]
    if type_word in VALUE_TYPES:
        return VALUE_TYPES[type_word][0]
    decl = module.find(type_word)
    if decl is None and type_word in _IMPORTED_KINDS:
        return _IMPORTED_KINDS[type_word]
    if decl is None:
        if waiting:
            return _WAITING_PARAM
        raise KeyError(type_word)
    ids = f"{decl.native_id}_{decl.name}"
    if decl.kind == "enum":
        return _SCALARS["int32"][0]
    if decl.converter in ("interim-type", "interim-enum"):
        return ParamKind("void*", "PyInterimArgBuilder {v};", f"wrpPy_conv_py_to_clr_{ids}",
                         target="{v}.get()", argument="{v}.get()->handle", accepts="kAcceptsWrapperOrNone")
    if decl.kind in ("struct", "interface") or decl.converter == "object":
        # A struct refuses None; an interface and the object converter take it as null.
        accepts = "kAcceptsOtherObjects" if decl.kind == "struct" and decl.converter != "object" \
            else "kAcceptsWrapperOrNone"
        return ParamKind("VariantArg*", "VariantArg {v}{{0, nullptr}};", f"wrpPy_conv_py_to_clr_{ids}",
                         argument="&{v}", accepts=accepts)
    return ParamKind("void*", "void* {v} = nullptr;", f"wrpPy_conv_py_to_clr_{ids}",
                     accepts="kAcceptsWrapperOrNone")


# Results of a type of another module: a System.Type handle becomes the reflection module's Type,
# a bitmap handle the drawing module's Bitmap, through the converters that the start-up takes from
# their capsules.
_IMPORTED_RESULTS = {
    "Type": ResultKind("void*", "wrp_handle_result(r, wrpPyl_convcaps_clr_to_py_C08ECFAB_Type)", "nullptr"),
    "Bitmap": ResultKind("void*", "wrp_handle_result(r, wrpPyl_conv_clr_to_py_drawing_bitmap)", "nullptr"),
}


@dataclass(frozen=True)
class NullableKind:
    """A nullable value of a property: the getter passes the address of a has-value flag (and of
    an out record where the value comes back in one) and the setter the flag and the value."""
    value: ParamKind     # converter of a present value; its native is what the setter passes
    result: ResultKind   # conversion of a present value


_NULLABLES = {
    # A date-time goes out as its single ticks-and-kind word and comes back in a 16-byte record.
    "datetime": NullableKind(ParamKind("int64_t", "DateTime {v}{{}};", "fn_conv_py_datetime_to_clr_datetime",
                                       argument="{v}.ticks"),
                             ResultKind("void", "fn_conv_clr_datetime_to_py_datetime(&out)", "",
                                        out_type="DateTime")),
    "int32": NullableKind(_SCALARS["int32"][0], _SCALARS["int32"][1]),
    "bool": NullableKind(_SCALARS["bool"][0], _SCALARS["bool"][1]),
}


def nullable_kind(type_word, module):
    """The kind of a nullable word ("<type>?"), or None when the word is no nullable. An
    enumeration crosses as its 32-bit value."""
    if not type_word.endswith("?"):
        return None
    inner = type_word[:-1]
    decl = module.find(inner)
    if decl is not None and decl.kind == "enum":
        inner = "int32"
    if decl is not None and decl.kind == "struct":
        # A struct goes out as its variant and comes back as the handle of a new boxed value.
        return NullableKind(param_kind(inner, module), result_kind(inner, module))
    if inner not in _NULLABLES:
        raise KeyError(type_word)
    return _NULLABLES[inner]


def result_kind(type_word, module, waiting=False):
    element_id = generic_array_id(type_word, module)
    if element_id is not None:
        return _generic_array_result(element_id)
    if waiting and _waits_as_array(type_word, module):
        return _WAITING_RESULT
    collection = _generic_collection_result(type_word, module)
    if collection is not None:
        return collection
    if generics.enumerable_element(type_word) is not None:
        return _COLLECTION_RESULT  # refused by the checker: enumerables are passed only
    if type_word in _PROTOCOL_KINDS:
        return _PROTOCOL_KINDS[type_word][1]
    if _is_collection(type_word):
        return _COLLECTION_RESULT
    if type_word in _SCALARS:
        return _SCALARS[type_word][1]
    if type_word in VALUE_TYPES:
        return VALUE_TYPES[type_word][1]
    decl = module.find(type_word)
    if decl is None and type_word in _IMPORTED_RESULTS:
        return _IMPORTED_RESULTS[type_word]
    if decl is None:
        if waiting:
            return _waiting_result(type_word)
        raise KeyError(type_word)
    ids = f"{decl.native_id}_{decl.name}"
    if decl.kind == "enum":
        return _SCALARS["int32"][1]
    if decl.kind == "interface":
        return ResultKind("void", f"wrpPy_conv_clr_to_py_{ids}(out)", "", out_type="PyObjectOutArg",
                          releases="if (out.handle != nullptr) fn_free_clr_handle(out.handle);")
    return ResultKind("void*", f"wrp_handle_result(r, wrpPy_conv_clr_to_py_{ids})", "nullptr",
                      releases=None)


def is_supported(type_word, module):
    if type_word.startswith(PENDING):
        return is_supported(type_word[len(PENDING):], module) or pending_class(type_word, module) is not None
    if type_word.endswith("?"):
        try:
            return nullable_kind(type_word, module) is not None
        except KeyError:
            return False
    if generic_array_id(type_word, module) is not None:
        return True
    if generic_enumerable_id(type_word, module) is not None:
        return True
    if generic_collection(type_word, module) is not None:
        return True
    if type_word in _SCALARS or type_word in VALUE_TYPES or type_word in _PROTOCOL_KINDS:
        return True
    return module.find(type_word) is not None or type_word in _IMPORTED_KINDS
