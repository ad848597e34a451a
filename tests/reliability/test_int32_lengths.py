"""Sizes and counts that cross as Int32, and shifts by amounts that Python code sets: a value past
what can be made is refused before any arithmetic or allocation (a bitmap's pixel format as
ArgumentException, a length past the managed limit as OutOfMemoryException), never wrapped, never
shifted past its width. Each case runs in a child interpreter, since a fault there ends the process
(a palette of a 32-bit indexed format divided by zero); where a fault would take gigabytes, the
child's address space is limited (not under the address sanitizer, whose own reservations pass
any such limit), so that a regression fails its case instead of taking the memory."""
import pytest

from conftest import UNDER_ADDRESS_SANITIZER

NOT_VALID = "Proxy error(System.ArgumentException): Parameter is not valid."
PAST_LIMIT = "Proxy error(System.OutOfMemoryException): Array dimensions exceeded supported range."

# A sequence that says it holds `length` zeros, counting the items read; reading past the first
# thousand fails, since reading them all would take minutes.
COUNTED = """
class Counted:
    read = 0
    def __init__(self, length):
        self.length = length
    def __len__(self):
        return self.length
    def __getitem__(self, index):
        if not 0 <= index < self.length:
            raise IndexError(index)
        Counted.read += 1
        if Counted.read > 1000:
            raise MemoryError("the items were read before their size was checked")
        return 0
"""

# A triangle mesh of `points` control points laid out by `fields` Vector4 fields (32 bytes each).
WIDE_MESH = """
e, u = q.entities, q.utilities
declaration = u.VertexDeclaration()
for _ in range({fields}):
    declaration.add_field(u.VertexFieldDataType.VECTOR4, u.VertexFieldSemantic.POSITION, 0, None)
mesh = e.Mesh("wide")
mesh.control_points.extend([u.Vector4(1, 2, 3, 1)] * {points})
mesh.create_polygon(0, 1, 2)
"""

# case: (set-up, the call whose outcome is printed, what it prints)
CASES = {
    # A format's bits a pixel (bits 8 to 15) reach the palette's 1 << bits: 32 and 64 divided by zero,
    # 33 and 40 wrapped to 2 and 256 entries.
    "indexed-32-bits-palette": ("", "len(limnar.Bitmap(4, 4, 0x10000 | (32 << 8) | 3).palette.entries)", NOT_VALID),
    "indexed-64-bits-palette": ("", "len(limnar.Bitmap(4, 4, 0x10000 | (64 << 8) | 3).palette.entries)", NOT_VALID),
    "indexed-33-bits-palette": ("", "len(limnar.Bitmap(4, 4, 0x10000 | (33 << 8) | 3).palette.entries)", NOT_VALID),
    "indexed-40-bits-palette": ("", "len(limnar.Bitmap(4, 4, 0x10000 | (40 << 8) | 3).palette.entries)", NOT_VALID),
    "no-format": ("", "limnar.Bitmap(4, 4, 0).pixel_format", NOT_VALID),
    "flags-only": ("", "limnar.Bitmap(4, 4, imaging.PixelFormat.INDEXED).pixel_format", NOT_VALID),
    "clone-to-255-bits": ("", "limnar.Bitmap(4, 4).clone(limnar.Rectangle(0, 0, 2, 2), 0xFF00).pixel_format",
                          NOT_VALID),
    "lock-at-40-bits": ("", "limnar.Bitmap(4, 4).lock_bits(limnar.Rectangle(0, 0, 4, 4), "
                            "imaging.ImageLockMode.READ_ONLY, 0x10000 | (40 << 8) | 3).stride", NOT_VALID),
    # DontCare keeps the source's format (a bitmap of format 0 was made).
    "clone-dont-care": ("", "limnar.Bitmap(4, 4, imaging.PixelFormat.FORMAT_24BPP_RGB).clone("
                            "limnar.Rectangle(0, 0, 2, 2), 0).pixel_format == imaging.PixelFormat.FORMAT_24BPP_RGB",
                        "True"),
    # 2,000 fields of 32 bytes and 33,555 points: 2,147,520,000 bytes, read as -2147447296.
    "mesh-past-the-limit": (WIDE_MESH.format(fields=2000, points=33555),
                            "e.TriMesh.from_mesh(declaration, mesh).vertices_size_in_bytes", PAST_LIMIT),
    # 2**29 + 1 Int32 indices: a size of 2**31 + 4 bytes, recorded as -2147483644; refused by the
    # length before any item is read.
    "indices-past-the-limit": (COUNTED + "index = q.render.Renderer.create_renderer().render_factory"
                                         ".create_index_buffer()",
                               "index.load_data(Counted(2 ** 29 + 1))", PAST_LIMIT + " 0 0 0"),
    # A font's height, ceil(1.2 * size), read as -2147483648 past the Int32 range.
    "font-height-past-int32": ("", "limnar.Font('Serif', 2e9).height",
                               "Proxy error(System.ArgumentException): Value of 'emSize' is not valid."),
    # A named colour keeps its name's index in 16 bits: the 65,537th name read back as the first.
    "colour-names-past-16-bits": ("for k in range(65536): limnar.Color.from_name(f'n{k}')",
                                  "limnar.Color.from_name('n65536').name",
                                  "Proxy error(System.NotSupportedException): The stand-in names at most 65536 "
                                  "colours by names of their own."),
    # An ASCII parameter counts the text's terminating zero: a text of 2**31 - 1 characters gave
    # -2147483648 values (the text is lent to the call, not copied).
    "encoder-text-past-the-limit": ("text = 'a' * (2 ** 31 - 1)",
                                    "imaging.EncoderParameter(imaging.Encoder.QUALITY, text).number_of_values",
                                    PAST_LIMIT),
    # A byte parameter's values are a managed byte array's, whose length stops short of Int32's.
    "encoder-bytes-past-the-limit": ("data = bytes(2 ** 31 - 1)",
                                     "imaging.EncoderParameter(imaging.Encoder.QUALITY, data).number_of_values",
                                     PAST_LIMIT),
}
# The address-space limit of a case whose set-up already takes gigabytes (else 2 GiB).
LIMITS = {"encoder-text-past-the-limit": 5 << 30, "encoder-bytes-past-the-limit": 5 << 30}
# What a case prints after the call's outcome (the index buffer's reads and what it recorded).
AFTER = {"indices-past-the-limit": "Counted.read, index.count, index.size"}


@pytest.mark.parametrize("case", CASES)
def test_a_length_or_a_shift_past_what_can_be_made_is_refused_first(run_python, case):
    setup, call, expected = CASES[case]
    after = AFTER.get(case)
    result = run_python(f"""
import resource
import brevon.limnar as limnar
import brevon.quorvel as q
from brevon.limnar import imaging
{setup}
if {not UNDER_ADDRESS_SANITIZER}:
    limit = {LIMITS.get(case, 2 << 30)}
    resource.setrlimit(resource.RLIMIT_AS, (limit, resource.getrlimit(resource.RLIMIT_AS)[1]))
try:
    outcome = {call}
except RuntimeError as error:
    outcome = error
print(outcome{", " + after if after else ""})
""", timeout=120)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [expected]
