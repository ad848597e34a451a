"""A geometry's deformers: the same managed collection at every read, whose deformers name the
geometry as their owner. A deformer has one owner at a time, as a node has one parent: it leaves
the geometry it was in when another takes it, and has none once removed, cleared or left by a
geometry that went."""
import gc

import pytest

import case_paths  # noqa: F401
import brevon.quorvel as q
from live_handles import handles_return_to_baseline  # noqa: F401  (fails the module on leaks)

d = q.deformers
e = q.entities
generic = q._tamblo._generic


def owner_name(deformer):
    owner = deformer.owner
    assert owner is None or type(owner) is e.Geometry
    return None if owner is None else owner.name


def names(geometry):
    return [deformer.name for deformer in geometry.deformers]


@pytest.mark.parametrize("make", [lambda: e.Geometry("g"), lambda: e.Mesh("g"), lambda: e.Shape("g")])
def test_deformers_added_through_one_read_are_seen_by_the_next(make):
    geometry = make()
    deformers = geometry.deformers
    assert type(deformers) is generic._IColWrapper_8927AD99 and len(deformers) == 0
    skin, morph = d.SkinDeformer("skin"), d.MorphTargetDeformer("morph")
    assert skin.owner is None
    deformers.append(skin)
    geometry.deformers.extend([morph])
    assert names(geometry) == ["skin", "morph"] and morph in geometry.deformers
    assert owner_name(skin) == owner_name(morph) == "g"


@pytest.mark.parametrize("leave", [
    lambda g, skin: g.deformers.remove(skin),
    lambda g, skin: g.deformers.clear(),
])
def test_a_deformer_taken_out_has_no_owner(leave):
    geometry, skin = e.Mesh("g"), d.SkinDeformer("skin")
    geometry.deformers.append(skin)
    leave(geometry, skin)
    assert skin.owner is None and names(geometry) == []


def test_a_deformer_has_one_owner_at_a_time():
    first, second = e.Mesh("first"), e.Geometry("second")
    skin, morph = d.SkinDeformer("skin"), d.MorphTargetDeformer("morph")
    first.deformers.extend([skin, morph])
    second.deformers.append(skin)
    assert names(first) == ["morph"] and names(second) == ["skin"] and owner_name(skin) == "second"
    # Added again to its own geometry, a deformer moves to the end, and is there once.
    second.deformers.extend([morph, skin])
    deformers = second.deformers
    deformers += second.deformers
    assert names(first) == [] and names(second) == ["morph", "skin"]
    with pytest.raises(RuntimeError, match=r"Proxy error\(System.InvalidOperationException\)"):
        deformers *= 2
    assert names(second) == ["morph", "skin"]
    # A whole collection moves at once.
    first.deformers.extend(second.deformers)
    assert names(first) == ["morph", "skin"] and names(second) == []
    assert owner_name(skin) == owner_name(morph) == "first"


def test_a_geometry_that_goes_leaves_its_deformers_without_an_owner():
    geometry, skin = e.Mesh("g"), d.SkinDeformer("skin")
    deformers = geometry.deformers
    deformers.append(skin)
    del geometry
    gc.collect()
    assert skin.owner is None and [item.name for item in deformers] == ["skin"]
    other = e.Mesh("other")
    other.deformers.append(skin)
    assert owner_name(skin) == "other" and len(deformers) == 0
