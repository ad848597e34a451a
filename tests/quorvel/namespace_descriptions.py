"""The enumerations of a 3D namespace's description: their members with the values the stand-in's
getsa_ entries answer, which the import fetches."""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
if str(ROOT / "codegen") not in sys.path:
    sys.path.insert(0, str(ROOT / "codegen"))
from brevon_codegen.parse import parse  # noqa: E402


def described_enumerations(description):
    """Enumeration name to its (member, value) pairs, from the description at `description`
    (relative to modules/quorvel)."""
    types = parse((ROOT / "modules/quorvel" / description).read_text()).types
    return {t.name: t.enum_members for t in types if t.kind == "enum"}
