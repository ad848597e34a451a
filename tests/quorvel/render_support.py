"""What the render tests share: the namespace, managed render objects that Python cannot construct,
a renderer with a render texture, and a child run that reports which managed entries a list of
calls reaches."""
import json

import case_paths  # noqa: F401  (before the shared helpers)
import brevon.limnar as limnar
import brevon.quorvel as quorvel
from conftest import object_wrapper
from live_handles import new_managed_object

render = quorvel.render
ASSEMBLY = "WrpInterop.Brevon.Quorvel"
WRAPPER_NAMESPACE = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Render."


def managed(wrapper_type, managed_name=None):
    """A new plain managed object of the render class, wrapped as exactly the wrapper type."""
    name = managed_name or wrapper_type.__name__
    obj = object_wrapper()(new_managed_object(f"Brevon.Quorvel.Render.{name}"))
    result = wrapper_type._cast_to(obj)
    assert result.success and type(result.item) is wrapper_type
    return result.item


def colour(a, r, g, b):
    return limnar.Color.from_argb(a, r, g, b)


def render_texture(width=8, height=4, targets=None):
    """(renderer, render texture of that size)."""
    renderer = render.Renderer.create_renderer()
    parameters = render.RenderParameters(True, 32, 24, 8)
    factory = renderer.render_factory
    if targets is None:
        return renderer, factory.create_render_texture(parameters, width, height)
    return renderer, factory.create_render_texture(parameters, targets, width, height)


# A child that runs each expression after the set-up, reporting its error (if any) and the managed
# calls it made, read from the journal file between the steps.
ROUTING_CHILD = """
import json, sys
sys.path[:0] = {paths!r}
from render_support import *
from brevon.quorvel import utilities
{setup}
journal = open({journal!r})
journal.read()
report = []
for expression in {expressions!r}:
    outcome = {{}}
    try:
        eval(expression)
    except Exception as error:
        outcome["error"] = [type(error).__name__, error.args[0] if error.args else None]
    # The entries of the render classes it called (the stand-in's own reads of enumeration values
    # left out).
    outcome["calls"] = [entry for entry in (line.split("::")[-1].split()[0] for line in journal.read().splitlines()
                                            if line.startswith("call ") and {wrapper_namespace!r} in line)
                        if not entry.startswith("getsa_")]
    report.append(outcome)
print(json.dumps(report))
"""


def route(run_python, tmp_path, setup, expressions):
    """Each expression's outcome ({"calls": entries reached, "error": [type, first argument]})."""
    import pathlib
    import sys
    journal = tmp_path / "routing-journal.txt"
    here = pathlib.Path(__file__).parent
    code = ROUTING_CHILD.format(paths=[str(here)] + [p for p in sys.path if p], setup=setup,
                                journal=str(journal), expressions=list(expressions),
                                wrapper_namespace=WRAPPER_NAMESPACE)
    run = run_python(code, BREVON_STANDIN_JOURNAL=str(journal))
    assert run.returncode == 0, run.stdout + run.stderr
    return json.loads(run.stdout.splitlines()[-1])
