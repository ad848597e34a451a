"""Binding failures of the root classes (in a child process each, since binding results last for
the process): a collection whose generic iterable failed to bind, and an enumeration without one
of its entries."""
import json
import textwrap

ASSEMBLY = "WrpInterop.Brevon.Quorvel"

CHILD = """
import json
def outcome(step):
    try:
        return ["value", repr(step())]
    except Exception as error:
        cause = error.__cause__ or error.__context__
        return [type(error).__name__, str(error), None if cause is None else str(cause)]
try:
    import brevon.quorvel as quorvel
except ImportError as error:
    chain = []
    while error is not None:
        chain.append([type(error).__name__, str(error)])
        error = error.__cause__
    print(json.dumps(chain))
    raise SystemExit(0)
holder = quorvel.CustomObject()
holder.set_property("key", 1)
print(json.dumps({"properties": outcome(lambda: holder.properties),
                  "cast": outcome(lambda: quorvel.PropertyCollection._type_of()),
                  "property": outcome(lambda: holder.find_property("key").value)}))
"""


def test_a_collection_whose_iterable_failed_to_bind_is_invalid_as_a_referenced_type(run_python):
    enumerable = "Brevon.Tamblo.Generic.SiApiEnumerable_ABC6A3BD"
    run = run_python(textwrap.dedent(CHILD),
                     BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{enumerable}::GetEnumerator")
    assert run.returncode == 0, run.stderr
    outcomes = json.loads(run.stdout.splitlines()[-1])
    for step in ("properties", "cast"):
        kind, text, cause = outcomes[step]
        assert kind == "TypeError" and enumerable in text + str(cause), step
        assert "one or more refereced type is not initialized" in text + str(cause), step
    assert outcomes["property"] == ["value", "1"]


def test_an_enumeration_without_an_entry_fails_the_import(run_python):
    wrapper = "WrpNs_Brevon.WrpNs_Quorvel.WrpCs_Property_0C71FCBC"
    run = run_python(textwrap.dedent(CHILD), BREVON_STANDIN_UNBOUND=f"{ASSEMBLY}|{wrapper}::btp_GetType")
    assert run.returncode == 0, run.stderr
    chain = json.loads(run.stdout.splitlines()[-1])
    assert chain[1:3] == [
        ["ImportError", "Type initialization internal error (-1013) <brevon.quorvel.PropertyFlags>"],
        ["ImportError", "enum type 'brevon.quorvel.PropertyFlags' is not initialized"]]
    assert chain[3][0] == "TypeError" and "Method 'btp_GetType' not found" in chain[3][1]
