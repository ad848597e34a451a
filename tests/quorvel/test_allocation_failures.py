"""Calls that run out of memory part-way change nothing: each call of the table runs with its first,
second, ... allocation in the 3D assembly failing (through the assembly's allocation-failure
control) until it succeeds, and every failed run must raise OutOfMemoryException and leave the
object as it was, with no handle left behind."""
import pytest

import brevon.quorvel as q

import case_paths  # noqa: F401  (before the shared helpers)
from conftest import allocation_failures, each_allocation_failing
from live_handles import handles_return_to_baseline  # noqa: F401  (leak check)

e, u = q.entities, q.utilities
fail = allocation_failures("WrpInterop.Brevon.Quorvel")


def raises(call):
    """The text of the error call() raises, or None."""
    try:
        call()
    except RuntimeError as error:
        return str(error)
    return None


def vertex_begun():
    declaration = u.VertexDeclaration()
    declaration.add_field(u.VertexFieldDataType.F_VECTOR3, u.VertexFieldSemantic.POSITION, 0, None)
    tri = e.TriMesh.from_raw_data(declaration, bytes(range(24)), [], False)
    # end_vertex raises while no vertex is open, and changes nothing then.
    return tri.begin_vertex, lambda: (tri.vertices_count, bytes(tri.vertices_to_array()), raises(tri.end_vertex))


CASES = {
    "TriMesh.begin_vertex": vertex_begun,
}


@pytest.mark.parametrize("make", CASES.values(), ids=CASES.keys())
def test_a_call_that_runs_out_of_memory_changes_nothing(make):
    call, state = make()
    assert each_allocation_failing(fail, call, state) > 0
