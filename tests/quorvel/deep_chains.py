"""Runs code in a child interpreter on a thread with a small stack (128 KiB): code that builds a
structure many levels deep in a loop and then walks or drops it. A walk that takes stack for each
level then overflows at a depth that is quick to build, on the ordinary build and the sanitizer
one alike, and the overflow ends the child, not the test run."""
import textwrap

STACK_SIZE = 1 << 17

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


# The step of chain_code that puts a new node above `top`, with `top` as its child.
NODE_STEP = "top, below = q.Node(), top\ntop.add_child_node(below)"


def chain_code(first, step, depth):
    """Child code defining chain(), which builds a chain of `depth` steps above `first` in a loop
    and hands back its top (made in a function, so that nothing else keeps the chain)."""
    loop_body = "\n".join("        " + line for line in step.splitlines())
    return f"def chain():\n    top = {first}\n    for _ in range({depth}):\n{loop_body}\n    return top\n"


def chain_file(depth):
    """A scene file whose root node has a chain of `depth` nodes below it, written by hand."""
    def text(value):
        return len(value).to_bytes(4, "little") + value.encode("utf-16-le")
    node = text("n") + b"\x01" + bytes(8)  # flags, no transform parts, no properties
    body = (text("FBX7400Binary") + text("") + bytes(4)
            + (node + (1).to_bytes(4, "little")) * depth + node + bytes(4))
    magic = b"BRVSCN\x00\x02"
    return magic + (len(magic) + 8 + len(body)).to_bytes(8, "little") + body
