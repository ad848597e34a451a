"""Results handed back through one-item lists: Matrix4.decompose (a Vector3, a Vector3 and a
Quaternion) and Quaternion.to_angle_axis (a float and a Vector3). The lists are written only when
every output was made; a call that fails part-way leaves them as they were and keeps no handle."""
import json
import math

import pytest

import case_paths  # noqa: F401  (before the shared helpers)
import brevon.quorvel as quorvel
from conftest import CORECLR
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

u = quorvel.utilities
V3, Q, M4 = u.Vector3, u.Quaternion, u.Matrix4
ASSEMBLY = "WrpInterop.Brevon.Quorvel"
MATRIX = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Utilities.WrpCs_Matrix4_FB77D528"
QUATERNION = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Utilities.WrpCs_Quaterni_44B6DF76"
NOT_A_LIST = "argument should be empty list or list contains default value, not '{}'"


def close(values, expected):
    return all(math.isclose(a, b, abs_tol=1e-12) for a, b in zip(values, expected, strict=True))


def xyz(v):
    return (v.x, v.y, v.z)


def wxyz(q):
    return (q.w, q.x, q.y, q.z)


def placed(turn):
    return M4.scale(2, 3, 4).concatenate(M4.rotate(turn)).concatenate(M4.translate(1, -2, 5))


# The lists are made by each test, so that what it writes into them goes with them.
@pytest.mark.parametrize("make, lengths", [
    (lambda: ([], [], []), [1, 1, 1]),
    (lambda: ([V3(9, 9, 9), "kept"], [None], [Q(1, 2, 3, 4)]), [2, 1, 1]),
])
def test_decompose_writes_its_three_parts_into_the_lists(make, lengths):
    lists = make()
    turn = Q.from_angle_axis(1.2, V3(0, 1, 1))
    translation, scaling, rotation = lists
    assert placed(turn).decompose(translation, scaling, rotation) is True
    assert [type(x[0]) for x in lists] == [V3, V3, Q]
    assert close(xyz(translation[0]), (1, -2, 5)) and close(xyz(scaling[0]), (2, 3, 4))
    assert close(wxyz(rotation[0]), wxyz(turn))
    assert [len(x) for x in lists] == lengths and translation[1:] == (["kept"] if lengths[0] == 2 else [])


def test_decompose_by_keywords_and_of_a_matrix_without_scale():
    lists = {"translation": [], "scaling": [], "rotation": []}
    assert M4.translate(1, 2, 3).decompose(**lists) is True
    assert M4().decompose([], [], []) is False  # no scale to divide by
    singular = [], [], []
    M4().decompose(*singular)
    assert xyz(singular[1][0]) == (0, 0, 0) and singular[2][0] == Q.IDENTITY


@pytest.mark.parametrize("arguments, error", [
    (((), [], []), NOT_A_LIST.format("tuple")),
    (([], type("Sub", (list,), {})(), []), NOT_A_LIST.format("Sub")),
    (([], ["a"], []), "can't build Vector3 value from 'str'"),
    (([], [], [V3()]), "can't build Quaternion value from 'brevon.quorvel.utilities.Vector3'"),
])
def test_decompose_refuses_what_is_no_list_of_the_value_and_changes_nothing(arguments, error):
    lengths = [len(a) for a in arguments]
    with pytest.raises(TypeError) as caught:
        M4.identity.decompose(*arguments)
    assert str(caught.value) == error and [len(a) for a in arguments] == lengths


@pytest.mark.parametrize("make", [lambda: ([], []), lambda: ([7.5], [V3(1, 0, 0)]), lambda: ([None], [None])])
def test_to_angle_axis_writes_the_angle_and_the_axis(make):
    angle, axis = make()
    assert Q.from_angle_axis(0.8, V3(0, 0, 2)).to_angle_axis(angle, axis) is None
    assert type(angle[0]) is float and math.isclose(angle[0], 0.8)
    assert type(axis[0]) is V3 and close(xyz(axis[0]), (0, 0, 1))
    assert len(angle) == len(axis) == 1


def test_to_angle_axis_of_no_rotation_and_its_refusals():
    angle, axis = [], []
    Q.IDENTITY.to_angle_axis(angle=angle, axis=axis)
    assert angle == [0.0] and xyz(axis[0]) == (1, 0, 0)
    with pytest.raises(TypeError, match=NOT_A_LIST.format("tuple")):
        Q.IDENTITY.to_angle_axis((), [])
    untouched = []
    with pytest.raises(TypeError, match="can't build 'Double' from 'str'"):
        Q.IDENTITY.to_angle_axis(["a"], untouched)
    assert untouched == []


# ---- Failures after the managed side handed its outputs over ----------------------------------------

FAILING = """
import ctypes, gc, json
import brevon.quorvel as quorvel
u = quorvel.utilities
V3 = u.Vector3
runtime = ctypes.CDLL({coreclr!r})
runtime.standin_live_handles.restype = ctypes.c_int64
value = {make}
lists = {lists}
gc.collect()
before = runtime.standin_live_handles()
try:
    value.{call}(*lists)
    outcome = "returned"
except Exception as error:
    outcome = [type(error).__name__, str(error)]
gc.collect()
print(json.dumps([outcome, [len(x) for x in lists], runtime.standin_live_handles() - before]))
"""


@pytest.mark.parametrize("make, call, lists, lengths, control, error", [
    # The managed call raises once its three outputs are in the release slots.
    ("u.Matrix4.identity", "decompose", "[], [], []", [0, 0, 0], {"BREVON_STANDIN_THROW": f"{ASSEMBLY}|{MATRIX}::call_000_Decompose"},
     ["RuntimeError", "Proxy error(System.InvalidOperationException): stand-in failure"]),
    ("u.Quaternion(1, 0, 0, 0)", "to_angle_axis", "[], [V3()]", [0, 1],
     {"BREVON_STANDIN_THROW": f"{ASSEMBLY}|{QUATERNION}::call_000_ToAngleAxis"},
     ["RuntimeError", "Proxy error(System.InvalidOperationException): stand-in failure"]),
    # The two vectors are wrapped, the quaternion cannot be: its class failed to bind.
    ("u.Matrix4.identity", "decompose", "[], [None], []", [0, 1, 0], {"BREVON_STANDIN_UNBOUND": f"{ASSEMBLY}|{QUATERNION}::get_w"},
     ["TypeError", None]),
])
def test_a_failing_call_writes_no_list_and_leaves_no_handle(run_python, make, call, lists, lengths, control, error):
    run = run_python(FAILING.format(coreclr=str(CORECLR), make=make, call=call, lists=lists), **control)
    assert run.returncode == 0, run.stdout + run.stderr
    outcome, written, leaked = json.loads(run.stdout.splitlines()[-1])
    assert outcome[0] == error[0] and (error[1] is None or outcome[1] == error[1])
    assert written == lengths and leaked == 0
