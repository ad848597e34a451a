"""Runs code in a child interpreter on a thread with a small stack (512 KiB): code that builds a
structure many levels deep in a loop and then walks or drops it. A walk that takes stack for each
level then overflows at a depth that is quick to build, on the ordinary build and the sanitizer
one alike, and the overflow ends the child, not the test run."""
import textwrap

STACK_SIZE = 1 << 19

CHILD = """
import threading
import brevon.quorvel as q


def work():
{body}
    print("finished", flush=True)


threading.stack_size({stack_size})
worker = threading.Thread(target=work)
worker.start()
worker.join()
"""


def run_on_small_stack(run_python, body):
    """The lines the body printed; fails unless the child ran the body to its end."""
    code = CHILD.format(body=textwrap.indent(textwrap.dedent(body), "    "), stack_size=STACK_SIZE)
    run = run_python(code)
    lines = run.stdout.splitlines()
    assert run.returncode == 0 and lines[-1:] == ["finished"], (run.returncode, run.stderr[-4000:])
    return lines[:-1]
