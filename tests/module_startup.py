"""Start-up scenarios of a hosting module, each in a fresh interpreter: the child builds the fake
dependency modules of the scenario, imports the module twice (a retried import must fail the same
way) and prints each outcome as the chain of errors (type and text, following __cause__, checking
that the context is the cause) or the module's attribute names in order, then the brevon modules
that were imported. A scenario's own checks (`after`) may print lines before those two."""
import json

NOT_FOUND = -2146233069  # 0x80131513, the stand-in's status for an entry that does not bind
DEPENDENCY = "Unable to import module dependencies. Cannot import the {0} module. "

CHILD = """
import json, sys, types
{setup}
outcomes = []
for attempt in range(2):
    try:
        import {module} as module
    except ImportError as error:
        chain = []
        while error is not None:
            assert error.__context__ is error.__cause__, error
            chain.append([type(error).__name__, str(error)])
            error = error.__cause__
        outcomes.append(chain)
    else:
        outcomes.append(list(vars(module)))
{after}
print(json.dumps(outcomes))
print(json.dumps(sorted(name for name in sys.modules if name.startswith("brevon."))))
"""


def start_failure(module, code):
    return ["ImportError", f"One or more errors occurred while loading the module '{module}' ({code})"]


def missing_entry_message(wrapper, assembly, entry):
    """The text of the error of a host whose entry `entry` did not bind."""
    return (f"While initializing the host for the '{wrapper} (Assembly={assembly})' type, an error "
            f"occurred - Method '{entry}' not found (error={NOT_FOUND})")


def enumeration_failure(full_name, innermost):
    """The rest of the chain after the module's start failure when building the enumeration
    `full_name` failed: its type initialisation, the enumeration, then the innermost error."""
    return [["ImportError", f"Type initialization internal error (-1013) <{full_name}>"],
            ["ImportError", f"enum type '{full_name}' is not initialized"], innermost]


def import_twice(run_python, module, setup="", after="", **env):
    """(first outcome, second outcome, the brevon modules imported, the run)."""
    run = run_python(CHILD.format(module=module, setup=setup, after=after), **env)
    assert run.returncode == 0, run.stdout + run.stderr
    lines = run.stdout.splitlines()
    first, second = json.loads(lines[-2])
    return first, second, json.loads(lines[-1]), run


def assembly_journal(run, assembly):
    """The loading of the assembly and the binding and calls of its entries."""
    return [line for line in run.journal
            if line.split(" ")[0] in ("assembly", "bind", "call") and line.split(" ")[1] == assembly]
