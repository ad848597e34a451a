"""The managed array and stream the bulk rows read, found by feature detection: each answers what
the row needs, or raises NotAvailable with the reason while a piece it needs has not landed. Both
come from _brevon_bench.Target, whose description declares them once the generator has the kinds:

    method MakeNumbers(int32 count) -> int32[]      (bench_standin.cpp: 0, 1, ..., count - 1)
    method OpenStream(int64 length) -> Stream       (bench_standin.cpp: a memory stream)

and whose stand-in entries must then answer `count` integers and a memory stream of `length` bytes.
These are the only places to touch when the array and stream wrappers arrive.

The 3D module's lists come from its stand-in assembly's test control NewList (an empty managed
List<T>), cast to the generic List or IList type and filled once through its extend."""
import ctypes
import os
from pathlib import Path


class NotAvailable(Exception):
    pass


def _target():
    import _brevon_bench
    return _brevon_bench.Target()


def managed_int_array(count):
    """A managed array of `count` int32 values."""
    target = _target()
    if not hasattr(target, "make_numbers"):
        raise NotAvailable("no array results yet (bench.api declares make_numbers 'later')")
    numbers = target.make_numbers(count)
    size = len(numbers) if hasattr(numbers, "__len__") else sum(1 for _ in numbers)
    if size != count:
        raise NotAvailable(f"make_numbers({count}) answered {size} items")
    return numbers


def _stream_wrapper_landed():
    import brevon.speculo
    interop = getattr(getattr(brevon.speculo, "_tamblo", None), "_interop", None)
    return hasattr(interop, "_StreamWrapper")


def managed_stream_factory(length, chunk):
    """A function that opens a new managed stream of `length` bytes behind a _StreamWrapper."""
    target = _target()
    if not hasattr(target, "open_stream"):
        if not _stream_wrapper_landed():
            raise NotAvailable("brevon.speculo._tamblo._interop._StreamWrapper is missing")
        raise NotAvailable("_StreamWrapper is there, but no Stream results yet for bench.api's open_stream")

    def open_stream():
        return target.open_stream(length)

    probe = open_stream()
    if type(probe).__name__ != "_StreamWrapper":
        raise NotAvailable(f"open_stream() answered a {type(probe).__name__}, not a _StreamWrapper")
    total = 0
    while data := probe.read(chunk):
        total += len(data)
    if total != length:
        raise NotAvailable(f"open_stream({length}) delivered {total} bytes")
    return open_stream


def _new_3d_list(element_id):
    """A new empty managed List<T> of the element as a brevon.speculo.Object."""
    import brevon.speculo as speculo

    assembly = "WrpInterop.Brevon.Quorvel"
    library = ctypes.CDLL(str(Path(os.environ["NETCORE_WRAPPER_ASSEMBLY_DIR_brevon"]) / assembly /
                              f"{assembly}.so"))
    library.si_assembly_bind.argtypes = [ctypes.c_char_p, ctypes.c_char_p,
                                         ctypes.POINTER(ctypes.c_void_p)]
    entry = ctypes.c_void_p()
    if library.si_assembly_bind(b"Brevon.Tamblo.Generic.StandinControls", b"NewList",
                                ctypes.byref(entry)) != 0:
        raise NotAvailable("the 3D assembly has no NewList control")
    new_list = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_char_p)(entry.value)
    # Entry 1 of the Object capsule wraps a handle as a brevon.speculo.Object.
    pointer = ctypes.pythonapi.PyCapsule_GetPointer
    pointer.restype = ctypes.c_void_p
    pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    table = pointer(speculo._C_APIT_Object, b"brevon.speculo._C_APIT_Object")
    wrap = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.c_void_p)(
        ctypes.c_void_p.from_address(table + ctypes.sizeof(ctypes.c_void_p)).value)
    return wrap(new_list(element_id.encode()))


def managed_3d_list(type_name, element_id, values):
    """A managed List<T> of the values behind the 3D module's generic type of that name."""
    try:
        import brevon.quorvel as quorvel
    except ImportError as error:
        raise NotAvailable(f"brevon.quorvel does not import: {error}") from None
    wrapper_type = getattr(quorvel._tamblo._generic, type_name, None)
    if wrapper_type is None:
        raise NotAvailable(f"brevon.quorvel has no {type_name}")
    result = wrapper_type._cast_to(_new_3d_list(element_id))
    if not result.success:
        raise NotAvailable(f"the managed list is no {type_name}")
    result.item.extend(values)
    return result.item


def _quorvel():
    try:
        import brevon.quorvel as quorvel
    except ImportError as error:
        raise NotAvailable(f"brevon.quorvel does not import: {error}") from None
    return quorvel


def tri_mesh_factory():
    """A function making a new, empty 3D triangle mesh whose vertices are one float position each
    (12 bytes)."""
    quorvel = _quorvel()
    utilities = quorvel.utilities
    declaration = utilities.VertexDeclaration()
    declaration.add_field(utilities.VertexFieldDataType.F_VECTOR3, utilities.VertexFieldSemantic.POSITION,
                          0, None)
    return lambda: quorvel.entities.TriMesh("bench", declaration)


def deformers_and_geometry_factory(count):
    """`count` 3D skin deformers and a function making a new geometry to append them to."""
    quorvel = _quorvel()
    deformers = [quorvel.deformers.SkinDeformer(f"d{k}") for k in range(count)]
    return deformers, lambda: quorvel.entities.Geometry("bench")


def node_factory():
    """A function making a new 3D node (whose properties start empty)."""
    quorvel = _quorvel()
    return lambda: quorvel.Node("bench")
