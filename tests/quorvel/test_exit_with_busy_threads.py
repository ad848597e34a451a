"""The interpreter exits cleanly while daemon threads are inside calls whose Python stream callbacks
or stream argument checks need the interpreter lock: CPython ends such a thread where it waits for
the lock, and nothing that unwinds on the way out may touch a Python object without the lock. The
fault showed about once in ten exits, so the script runs fifty times."""
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from conftest import UNDER_ADDRESS_SANITIZER, base_environment

SCRIPT = """
import io
import threading

import brevon.limnar as limnar
import brevon.quorvel as quorvel

bitmap = limnar.Bitmap(64, 64)
scene = quorvel.Scene()
mesh = quorvel.entities.Mesh("triangle")
mesh.control_points.extend([quorvel.utilities.Vector4(0, 0, 0, 1), quorvel.utilities.Vector4(1, 0, 0, 1),
                            quorvel.utilities.Vector4(0, 1, 0, 1)])
mesh.create_polygon(0, 1, 2)
tri_mesh = quorvel.entities.TriMesh.from_mesh(mesh, True)


def save_bitmaps():
    while True:
        bitmap.save(io.BytesIO(), limnar.imaging.ImageFormat.bmp)


def save_scenes():
    while True:
        scene.save(io.BytesIO(), quorvel.FileFormat.FBX7400_BINARY)


# The stream argument's check runs Python code (the io classes' isinstance), so the thread can
# also end inside the overload loop, before the managed call.
def write_vertices():
    while True:
        tri_mesh.write_vertices_to(io.BytesIO())


for work in (save_bitmaps, save_scenes, write_vertices) * 2:
    threading.Thread(target=work, daemon=True).start()
"""

# On the sanitizer build one report is the sanitizer's own limit, not a fault of the code under
# test. CPython ends the thread with pthread_exit from its own code, which is not instrumented; the
# forced unwind leaves instrumented frames with their stack redzones still poisoned (the sanitizer
# clears them only when an exception is thrown). The stream argument's converter, where the thread
# ends in the io classes' isinstance, has no cleanup to run. The landing pad of a frame above it (the
# generated overload's or the overload loop's) calls __asan_handle_no_return before resuming the
# unwind, and that call first asks for the alternate signal stack through the runtime's own
# sigaltstack interceptor, which checks a 24-byte local of the runtime's that now lies in the stale
# frames below: a stack-buffer-overflow there, or, when the runtime's frames have written over the
# stale frame's header, a CHECK failure while describing it. tests/sanitizer_limits/
# (run.sh) reproduces both reports, every run, with a program of three frames and nothing of
# brevon, and shows that a cleanup in the innermost frame avoids them.
SEPARATOR = "=" * 65
STALE_STACK_OVERFLOW = re.compile(r"==\d+==ERROR: AddressSanitizer: stack-buffer-overflow on address .*")
OVERFLOW_ACCESS = re.compile(r"WRITE of size 24 at .*")
STALE_FRAME_CHECK = re.compile(r"AddressSanitizer: CHECK failed: asan_thread\.cpp:\d+ "
                               r"\"\(\(ptr\[0\] == kCurrentStackFrameMagic\)\) != \(0\)\" .*")
FRAME = re.compile(r" +#\d+ 0x[0-9a-f]+ in (.*)")
INTERCEPTOR = "__interceptor_sigaltstack"


def is_stale_stack_report(stderr):
    """Whether the output is that report, or as much of it as the ending process wrote (often not
    even its second line): a line cut short is not judged, and the stack, as far as it is written,
    starts in the interceptor (the overflow) or stays in the runtime's frames until it (the CHECK)."""
    if not UNDER_ADDRESS_SANITIZER:
        return False
    lines = stderr[:stderr.rfind("\n") + 1].splitlines()
    if not lines:
        return stderr != "" and SEPARATOR.startswith(stderr)
    if lines[0] != SEPARATOR:
        return False
    if len(lines) == 1:
        return True
    frames = [match[1] for match in map(FRAME.fullmatch, lines) if match]
    if STALE_STACK_OVERFLOW.fullmatch(lines[1]):
        return ((len(lines) == 2 or OVERFLOW_ACCESS.fullmatch(lines[2]) is not None)
                and (not frames or INTERCEPTOR in frames[0]))
    if STALE_FRAME_CHECK.fullmatch(lines[1]):
        for frame in frames:
            if INTERCEPTOR in frame:
                return True
            if "/libsanitizer/" not in frame:
                return False
        return True
    return False


def exit_once(_):
    completed = subprocess.run([sys.executable, "-c", SCRIPT], env=base_environment(),
                               capture_output=True, timeout=120)
    return completed.returncode, completed.stderr.decode(errors="replace")


def test_exit_while_daemon_threads_save_into_python_streams():
    with ThreadPoolExecutor(max_workers=4) as pool:
        outcomes = list(pool.map(exit_once, range(50)))
    failures = [(code, stderr[:1200]) for code, stderr in outcomes
                if (code, stderr) != (0, "") and not is_stale_stack_report(stderr)]
    assert not failures, failures[:3]
