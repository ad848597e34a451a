"""The set-ups of brevon.quorvel.animation and brevon.quorvel.deformers: plain submodules of the 3D
module holding exactly their types, the animation enumerations with the values fetched from the
managed side and their built-ins, the classes' bases, marks and registry entries, and the import
of the 3D module failing when an enumeration cannot be built (in a fresh interpreter, tried
twice)."""
import enum
import sys
import types
from pathlib import Path

import pytest

import brevon.quorvel as quorvel
import brevon.speculo as speculo
from module_startup import enumeration_failure, missing_entry_message
from test_quorvel_startup import ASSEMBLY, import_twice, start_failure

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402

animation, deformers = quorvel.animation, quorvel.deformers
interop = quorvel._tamblo._interop
OWN_ATTRIBUTES = {"__name__", "__doc__", "__package__", "__loader__", "__spec__"}

# What the stand-in's getsa_ entries answer: the values of the namespace's description.
DESCRIPTION = {t.name: t.enum_members for t in
               parse((ROOT / "modules/quorvel/animation/animation.api").read_text()).types
               if t.kind == "enum"}

MEMBERS = {
    "ExtrapolationType": ["CONSTANT", "GRADIENT", "CYCLE", "CYCLE_RELATIVE", "OSCILLATE"],
    "Interpolation": ["CONSTANT", "LINEAR", "BEZIER", "B_SPLINE", "CARDINAL_SPLINE", "TCB_SPLINE"],
    "StepMode": ["PREVIOUS_VALUE", "NEXT_VALUE"],
    "WeightedMode": ["NONE", "OUT_WEIGHT", "NEXT_IN_WEIGHT", "BOTH"],
}
ANIMATION_CLASSES = ["AnimationChannel", "AnimationClip", "AnimationNode", "BindPoint", "Extrapolation",
                     "KeyFrame", "KeyframeSequence"]
DEFORMER_CLASSES = ["Bone", "Deformer", "MorphTargetChannel", "MorphTargetDeformer", "SkinDeformer"]

# (module, class, base, interface marks or None for none)
CLASSES = [
    (animation, "AnimationChannel", object, {interop._IterableWrapper}),
    (animation, "AnimationClip", quorvel.SceneObject, {quorvel.INamedObject}),
    (animation, "AnimationNode", quorvel.OrvoObject, {quorvel.INamedObject}),
    (animation, "BindPoint", quorvel.OrvoObject, {quorvel.INamedObject}),
    (animation, "Extrapolation", object, None),
    (animation, "KeyFrame", object, None),
    (animation, "KeyframeSequence", quorvel.OrvoObject, {quorvel.INamedObject, interop._IterableWrapper}),
    (deformers, "Bone", quorvel.OrvoObject, {quorvel.INamedObject}),
    (deformers, "Deformer", quorvel.OrvoObject, {quorvel.INamedObject}),
    (deformers, "MorphTargetChannel", quorvel.OrvoObject, {quorvel.INamedObject}),
    (deformers, "MorphTargetDeformer", deformers.Deformer, {quorvel.INamedObject}),
    (deformers, "SkinDeformer", deformers.Deformer, {quorvel.INamedObject}),
]


@pytest.mark.parametrize("module, names", [
    (animation, list(MEMBERS) + ANIMATION_CLASSES),
    (deformers, DEFORMER_CLASSES),
])
def test_plain_submodules_holding_exactly_their_types_in_order(module, names):
    assert isinstance(module, types.ModuleType) and module.__doc__ is None
    assert module.__name__ not in sys.modules
    assert [name for name in vars(module) if name not in OWN_ATTRIBUTES] == names
    assert list(DESCRIPTION) == list(MEMBERS)


@pytest.mark.parametrize("name", MEMBERS)
def test_an_int_enum_with_the_managed_values_and_no_host_mark(name):
    enumeration = getattr(animation, name)
    assert issubclass(enumeration, enum.IntEnum)
    assert list(enumeration.__members__) == MEMBERS[name]
    assert [int(m) for m in enumeration.__members__.values()] == [v for _, v in DESCRIPTION[name]]
    assert vars(enumeration)["_brevon_clr_castable_obj"] is Ellipsis
    assert "_brevon_clr_host" not in vars(enumeration)
    assert enumeration._type_of().full_name == f"Brevon.Quorvel.Animation.{name}"


def test_the_enumeration_built_ins():
    bezier = animation.Interpolation.BEZIER
    assert type(bezier.get_type()) is speculo.Type and type(bezier._as_uni_enum()) is speculo.Enum
    failed = bezier._cast_from(3)
    assert (failed.success, failed.item) == (False, None)
    assert animation.WeightedMode._is_assignable("text") is False
    assert animation.WeightedMode._cast_as(5).success is False
    with pytest.raises(TypeError, match=r"_reinterpret_obj\(\) expects a \.Net Object argument, got a int object"):
        animation.StepMode._reinterpret_obj(5)


@pytest.mark.parametrize("module, name, base, interfaces", CLASSES, ids=[c[1] for c in CLASSES])
def test_class_bases_marks_and_registry(module, name, base, interfaces):
    cls = getattr(module, name)
    assert cls.__base__ is base and cls.__name__ == name
    assert cls.__module__ == module.__name__
    marks = vars(cls)
    if interfaces is None:
        assert "_additional_interfaces" not in marks and "_implicit_interfaces" not in marks
    else:
        assert marks["_additional_interfaces"] == interfaces == marks["_implicit_interfaces"]
    assert marks["_brevon_clr_host"] is None and marks["_brevon_clr_castable_obj"] is None
    namespace = "Animation" if module is animation else "Deformers"
    assert cls._type_of().full_name == f"Brevon.Quorvel.{namespace}.{name}"


def test_a_channel_is_not_an_iterable_wrapper_instance_and_no_orvo_object():
    assert not issubclass(animation.AnimationChannel, interop._IterableWrapper)
    assert not issubclass(animation.AnimationChannel, quorvel.OrvoObject)
    assert not hasattr(animation.KeyFrame, "name") and not hasattr(animation.Extrapolation, "name")


@pytest.mark.parametrize("item", [lambda: animation.AnimationNode("n"), lambda: deformers.SkinDeformer("s"),
                                  lambda: animation.KeyframeSequence("k"), lambda: deformers.Bone("b")])
def test_results_of_a_base_type_come_back_as_their_registered_class(item):
    """The registry finds each class by its managed name where an object value comes back."""
    holder = quorvel.CustomObject()
    value = item()
    holder.set_property("value", value)
    assert type(holder.get_property("value")) is type(value)


def test_default_weight_is_a_static_field_read_on_the_class_and_on_instances():
    channel = deformers.MorphTargetChannel()
    assert type(vars(deformers.MorphTargetChannel)["DEFAULT_WEIGHT"]) is quorvel._FieldDescrType
    assert deformers.MorphTargetChannel.DEFAULT_WEIGHT == channel.DEFAULT_WEIGHT == 100.0
    for target in (deformers.MorphTargetChannel, channel):
        with pytest.raises((AttributeError, TypeError)):
            target.DEFAULT_WEIGHT = 1.0
    assert deformers.MorphTargetChannel.DEFAULT_WEIGHT == 100.0


def test_an_enumeration_without_an_entry_fails_the_import(run_python):
    wrapper = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Animation.WrpCs_StepMode_8D886E7C"
    first, second, _, run = import_twice(
        run_python, BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::getsa_NextValue")
    assert first == [
        start_failure(-1006),
        *enumeration_failure("brevon.quorvel.animation.StepMode",
                             ["TypeError", missing_entry_message(wrapper, ASSEMBLY, "getsa_NextValue")]),
    ]
    assert second == first
    # No animation class is registered before the enumerations are built.
    assert run.journal_lines(f"call {ASSEMBLY} WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Animation.WrpCs_Animatio") == []
