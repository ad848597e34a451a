"""The protocol wrapper types of `_tamblo._interop` that a class may name among its interfaces: the
getter of each static type object (protocols/protocol_types.hpp). A namespace set-up readies such a
type under the hosting module's interop name before its own types and lists it in the interface
marks; it never adds it to the namespace's module."""

PROTOCOL_TYPES = {
    "_IDisposableWrapper": "wrpPye_idisposable_wrapper_type",
    "_IterWrapper": "wrpPye_iter_wrapper_type",
    "_IterableWrapper": "wrpPye_iterable_wrapper_type",
    "_IColWrapper": "wrpPye_icol_wrapper_type",
    "_IListWrapper": "wrpPye_ilist_wrapper_type",
    "_RoColBaseWrapper": "wrpPye_rocolbase_wrapper_type",
    "_ColBaseWrapper": "wrpPye_colbase_wrapper_type",
    "_ArrayWrapper": "wrpPye_array_wrapper_type",
    "_ArrListWrapper": "wrpPye_arrlist_wrapper_type",
    "_StreamWrapper": "wrpPye_stream_wrapper_type",
}

PROTOCOL_TYPES_HEADER = "protocol_types.hpp"


# The validity query of each protocol type that a class may derive from (base=): the protocol's
# whole state (protocols/protocol_wrappers.hpp).
PROTOCOL_VALIDITY = {
    "_RoColBaseWrapper": "wrpPye_is_not_valid_rocolbase",
    "_ColBaseWrapper": "wrpPye_is_not_valid_colbase",
    "_ArrayWrapper": "wrpPye_is_not_valid_array",
    "_ArrListWrapper": "wrpPye_is_not_valid_arrlist",
}

def is_protocol_type(name):
    return name in PROTOCOL_TYPES

# The managed type each protocol type stands for, as the stand-in's type table names it.
PROTOCOL_INTERFACES = {
    "_IDisposableWrapper": "System.IDisposable",
    "_IterWrapper": "System.Collections.IEnumerator",
    "_IterableWrapper": "System.Collections.IEnumerable",
    "_IColWrapper": "System.Collections.ICollection",
    "_IListWrapper": "System.Collections.IList",
    "_RoColBaseWrapper": "System.Collections.ReadOnlyCollectionBase",
    "_ColBaseWrapper": "System.Collections.CollectionBase",
    "_ArrayWrapper": "System.Array",
    "_ArrListWrapper": "System.Collections.ArrayList",
    "_StreamWrapper": "System.IO.Stream",
}
