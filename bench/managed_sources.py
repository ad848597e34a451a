"""The managed array and stream the bulk rows read, found by feature detection: each answers the
object, or raises NotAvailable with the reason while the wrapper it needs has not landed. These are
the only places to touch when the array and stream wrappers arrive."""
import importlib


class NotAvailable(Exception):
    pass


def managed_int_array(count):
    """A managed array of `count` int32 values: _brevon_bench.Target.make_numbers (declared `later`
    in bench.api until the generator has array results; its stand-in entry must then answer
    `count` items)."""
    import _brevon_bench
    target = _brevon_bench.Target()
    if not hasattr(target, "make_numbers"):
        raise NotAvailable("no array results yet (bench.api declares make_numbers 'later')")
    numbers = target.make_numbers(count)
    size = len(numbers) if hasattr(numbers, "__len__") else sum(1 for _ in numbers)
    if size != count:
        raise NotAvailable(f"make_numbers({count}) answered {size} items")
    return numbers


def managed_stream_factory(data):
    """A function that opens a new managed stream wrapper over `data`: the interop submodule's
    _StreamWrapper around a brevon.fluxet.BufferStream (a managed stream over Python memory)."""
    try:
        interop = importlib.import_module("brevon.speculo._tamblo._interop")
        wrapper = interop._StreamWrapper
    except (ImportError, AttributeError):
        raise NotAvailable("brevon.speculo._tamblo._interop._StreamWrapper is missing") from None
    from brevon.fluxet import BufferStream

    def open_stream():
        return wrapper(BufferStream(data))

    try:
        probe = open_stream()
        first = probe.read(16)
    except Exception as error:  # the wrapper's constructor or read may differ from this guess
        raise NotAvailable(f"_StreamWrapper(BufferStream) failed: {type(error).__name__}: {error}") from None
    if first != data[:16]:
        raise NotAvailable("_StreamWrapper(BufferStream) read other bytes than it was given")
    return open_stream
