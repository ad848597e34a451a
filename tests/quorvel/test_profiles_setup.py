"""The set-up of brevon.quorvel.profiles: a plain submodule of the 3D module holding exactly its
sixteen classes in byte-wise order, each registered and marked, with the class tree of the
profiles; the classes without constructors; and a class unusable when its own host or a base's did
not bind (each in a fresh interpreter)."""
import json
import sys
import types

import pytest

import brevon.quorvel as quorvel
from module_startup import missing_entry_message
from test_quorvel_startup import ASSEMBLY

profiles = quorvel.profiles
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

# class: base, in the order the set-up readies and adds them
CLASSES = {
    "ArbitraryProfile": "Profile", "CShape": "ParameterizedProfile",
    "CircleShape": "ParameterizedProfile", "EllipseShape": "ParameterizedProfile",
    "HShape": "ParameterizedProfile", "HollowCircleShape": "CircleShape",
    "HollowRectangleShape": "RectangleShape", "LShape": "ParameterizedProfile",
    "MirroredProfile": "Profile", "ParameterizedProfile": "Profile", "Profile": None,
    "RectangleShape": "ParameterizedProfile", "TShape": "ParameterizedProfile",
    "TrapeziumShape": "ParameterizedProfile", "UShape": "ParameterizedProfile",
    "ZShape": "ParameterizedProfile",
}
PROFILES = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Profiles."


def test_a_plain_submodule_with_exactly_the_sixteen_classes_in_byte_wise_order():
    assert isinstance(profiles, types.ModuleType)
    assert profiles.__name__ == "brevon.quorvel.profiles" and profiles.__doc__ is None
    assert "brevon.quorvel.profiles" not in sys.modules
    names = [name for name in vars(profiles) if name not in OWN_ATTRIBUTES]
    assert names == list(CLASSES) == sorted(CLASSES)
    assert all(isinstance(getattr(profiles, name), type) for name in names)


@pytest.mark.parametrize("name", CLASSES)
def test_each_class_is_registered_marked_and_placed_in_the_tree(name):
    kind = getattr(profiles, name)
    marks = vars(kind)
    assert kind.__module__ == "brevon.quorvel.profiles" and kind.__qualname__ == name
    assert marks["_brevon_clr_host"] is None and marks["_brevon_clr_castable_obj"] is None
    assert marks["_implicit_interfaces"] == marks["_additional_interfaces"] == {quorvel.INamedObject}
    base = CLASSES[name]
    assert kind.__base__ is (getattr(profiles, base) if base else quorvel.Entity)
    assert kind._type_of().full_name == f"Brevon.Quorvel.Profiles.{name}"
    with pytest.raises(TypeError):
        type("Derived", (kind,), {})


@pytest.mark.parametrize("name", ["Profile", "ParameterizedProfile"])
def test_the_base_classes_have_no_constructor(name):
    with pytest.raises(TypeError) as raised:
        getattr(profiles, name)()
    assert raised.value.args == ("type has no available constructor",)


def test_every_shape_but_the_hollow_ones_has_its_own_extent_and_all_reach_the_entity_members():
    own = {name for name in CLASSES if "get_extent" in vars(getattr(profiles, name))}
    assert own == set(CLASSES) - {"Profile", "ArbitraryProfile", "MirroredProfile",
                                  "HollowCircleShape", "HollowRectangleShape"}
    circle = profiles.HollowCircleShape()
    circle.name = "ring"
    assert circle.name == "ring" and circle.get_extent() is None


# (wrapper of the class whose entry does not bind, entry, the class made, whether it inherits)
UNBOUND = [
    ("WrpCs_CircleSh_37F2ECA8", "set_Radius", "CircleShape", False),
    ("WrpCs_CircleSh_37F2ECA8", "set_Radius", "HollowCircleShape", True),
    ("WrpCs_Paramete_C2F9B83F", "call_000_GetExtent", "ZShape", True),
    ("WrpCs_Profile_D9FC537B", "btp_IsAssignable", "MirroredProfile", True),
]


@pytest.mark.parametrize("wrapper, entry, name, inherited", UNBOUND)
def test_a_class_is_unusable_when_its_host_or_a_bases_did_not_bind(run_python, wrapper, entry, name, inherited):
    run = run_python(f"""
        import json
        import brevon.quorvel as quorvel
        p = quorvel.profiles
        found = []
        for make in (lambda: p.{name}(None) if "{name}" == "MirroredProfile" else p.{name}(),
                     lambda: p.{name}._cast_to(None)):
            try:
                make()
                found.append(None)
            except TypeError as error:
                cause = error.__cause__
                found.append([str(error), str(cause) if cause is not None else None])
        found.append(type(quorvel.entities.Mesh()).__name__)
        print(json.dumps(found))
    """, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{PROFILES}{wrapper}::{entry}")
    assert run.returncode == 0, run.stderr
    made, cast, other = json.loads(run.stdout.splitlines()[-1])
    message = missing_entry_message(PROFILES + wrapper, ASSEMBLY, entry)
    expected = ["one or more refereced type is not initialized", message] if inherited else [message, None]
    assert made == expected and cast == expected
    assert other == "Mesh"
