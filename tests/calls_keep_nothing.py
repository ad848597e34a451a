"""What repeated calls leave behind: after a warm-up, CALLS more calls grow neither the interpreter's
allocated blocks, nor the stand-in's live handles, nor the native heap (AddressSanitizer's count of
allocated bytes in the sanitizer run, the C library's otherwise). One reference, handle or buffer
kept per call would grow them by CALLS."""
import ctypes
import gc
import sys
from collections import namedtuple

from conftest import standin_runtime

CALLS = 500
WARM_UP = 30
ROUNDS = 3
# What may come and go between two measures: the interpreter's free lists and caches settle in the
# warm-up, but a dict or list that grows once more, or a string interned on the way, is no leak.
BLOCK_TOLERANCE = CALLS // 5
NATIVE_TOLERANCE = 4 * CALLS  # bytes: any native object kept per call is larger than four

_runtime = standin_runtime()
libc = ctypes.CDLL(None)


class _MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in (
        "arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks",
        "fordblks", "keepcost")]


def _native_counter():
    """Bytes allocated on the native heap now, by the sanitizer's allocator when it is preloaded."""
    try:
        sanitizer = libc.__sanitizer_get_current_allocated_bytes
    except AttributeError:
        libc.mallinfo2.restype = _MallInfo2

        def in_use():
            info = libc.mallinfo2()
            return info.uordblks + info.hblkhd  # chunks in use, and those mapped on their own
        return in_use
    sanitizer.restype = ctypes.c_size_t
    return sanitizer


native_bytes = _native_counter()

Growth = namedtuple("Growth", "blocks handles native_bytes")


def settled():
    gc.collect()
    return Growth(sys.getallocatedblocks(), _runtime.standin_live_handles(), native_bytes())


def run(call, times):
    for _ in range(times):
        try:
            call()
        except Exception:  # an entry that fails, fails each time; what it leaves is what counts
            pass


def growth(call, calls=CALLS):
    """How much CALLS calls grow each measure, after the warm-up."""
    run(call, WARM_UP)
    before = settled()
    run(call, calls)
    after = settled()
    return Growth(*(a - b for a, b in zip(after, before)))


def assert_nothing_kept(call):
    """What a call keeps grows the measures in every round; a bounded cache that is still filling
    does not (calling utcoffset() on a datetime fills one of the interpreter's over some thousand
    calls), so only growth in each of ROUNDS rounds fails."""
    for _ in range(ROUNDS):
        grown = growth(call)
        if (grown.handles == 0 and grown.blocks < BLOCK_TOLERANCE
                and grown.native_bytes < NATIVE_TOLERANCE):
            return
    assert grown.handles == 0, f"{grown.handles} managed handles kept by {CALLS} calls"
    assert grown.blocks < BLOCK_TOLERANCE, f"{grown.blocks} Python blocks kept by {CALLS} calls"
    assert grown.native_bytes < NATIVE_TOLERANCE, \
        f"{grown.native_bytes} native bytes kept by {CALLS} calls"
