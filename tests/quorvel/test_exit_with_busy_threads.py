"""The interpreter exits cleanly while daemon threads are inside calls whose Python stream callbacks
need the interpreter lock: CPython ends such a thread where it waits for the lock, and nothing that
unwinds on the way out may touch a Python object without the lock. The fault showed about once in
ten exits, so the script runs fifty times."""
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from conftest import base_environment

SCRIPT = """
import io
import threading

import brevon.limnar as limnar
import brevon.quorvel as quorvel

bitmap = limnar.Bitmap(64, 64)
scene = quorvel.Scene()


def save_bitmaps():
    while True:
        bitmap.save(io.BytesIO(), limnar.imaging.ImageFormat.bmp)


def save_scenes():
    while True:
        scene.save(io.BytesIO(), quorvel.FileFormat.FBX7400_BINARY)


for work in (save_bitmaps, save_scenes, save_bitmaps, save_scenes):
    threading.Thread(target=work, daemon=True).start()
"""


def exit_once(_):
    completed = subprocess.run([sys.executable, "-c", SCRIPT], env=base_environment(),
                               capture_output=True, timeout=120)
    return completed.returncode, completed.stderr.decode(errors="replace")[-400:]


def test_exit_while_daemon_threads_save_into_python_streams():
    with ThreadPoolExecutor(max_workers=4) as pool:
        outcomes = list(pool.map(exit_once, range(50)))
    failures = [outcome for outcome in outcomes if outcome != (0, "")]
    assert not failures, failures[:3]
