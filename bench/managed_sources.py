"""The managed array and stream the bulk rows read, found by feature detection: each answers what
the row needs, or raises NotAvailable with the reason while a piece it needs has not landed. Both
come from _brevon_bench.Target, whose description declares them once the generator has the kinds:

    method MakeNumbers(int32 count) -> int32[]      (bench_standin.cpp: 0, 1, ..., count - 1)
    method OpenStream(int64 length) -> Stream       (bench_standin.cpp: a memory stream)

and whose stand-in entries must then answer `count` integers and a memory stream of `length` bytes.
These are the only places to touch when the array and stream wrappers arrive."""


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
