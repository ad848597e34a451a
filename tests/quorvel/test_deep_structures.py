"""Walks over structures that Python code makes as deep as it likes, run on a small stack (see
deep_chains.py): each walks in a loop, so the depth costs no stack, and answers as it does for a
shallow structure."""
import pytest

import case_paths  # noqa: F401
from deep_chains import run_on_small_stack

MIRRORED_EXTRUSION = """
def outline(mirrors):
    profile = q.profiles.RectangleShape()
    profile.x_dim, profile.y_dim = 2.0, 1.0
    for _ in range(mirrors):
        profile = q.profiles.MirroredProfile(profile)
    mesh = q.entities.LinearExtrusion(profile, 1.0).to_mesh()
    return [(point.x, point.y, point.z) for point in mesh.control_points]

print(outline({depth}) == outline({depth} % 2))
"""


@pytest.mark.parametrize("depth", [10_000, 10_001])
def test_a_deeply_mirrored_profile_extrudes_as_its_base_mirrored_by_the_parity(run_python, depth):
    assert run_on_small_stack(run_python, MIRRORED_EXTRUSION.format(depth=depth)) == ["True"]
