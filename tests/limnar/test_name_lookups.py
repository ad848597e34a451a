"""Names that Python code adds a call at a time: a private font collection finds a family by name
through an index kept in step with its list, so each call costs the same however many names it
holds; a colour's name of its own is kept once."""
import pytest

import brevon.limnar as limnar
from conftest import costs_in_proportion

PrivateFontCollection = limnar.text.PrivateFontCollection


def font_files(count):
    return [f"/fonts/Family {k}.ttf" for k in range(count)]


def adding_new_families(count):
    collection, files = PrivateFontCollection(), font_files(count)

    def run():
        for file in files:
            collection.add_font_file(file)
        assert len(collection.families) == count
    return run


def adding_known_families(count):
    collection, files = PrivateFontCollection(), font_files(count)
    for file in files:
        collection.add_font_file(file)

    def run():
        for file in files:
            collection.add_font_file(file)
    return run


def families_by_name(count):
    collection = PrivateFontCollection()
    for file in font_files(count):
        collection.add_font_file(file)
    names = [f"Family {k}" for k in range(count)]

    def run():
        for name in names:
            limnar.FontFamily(name, collection)
    return run


@pytest.mark.parametrize("prepare", [adding_new_families, adding_known_families, families_by_name],
                         ids=["add_font_file with new names", "add_font_file with listed names",
                              "FontFamily(name, collection)"])
def test_font_collection_calls_cost_time_in_proportion_to_the_calls(prepare):
    assert costs_in_proportion(prepare, 1000)


# Child code: the anonymous resident memory that `count` new colour names of `length` characters
# add, over the size of the names themselves in UTF-16 (the Python strings are made before it is
# measured).
NEW_COLOUR_NAMES = """
import brevon.limnar as limnar
names = [f"{{k:06}}" + "n" * ({length} - 6) for k in range({count})]
limnar.Color.from_name("warm-up")
def anonymous():
    return next(int(line.split()[1]) * 1024 for line in open("/proc/self/status") if line.startswith("RssAnon:"))
before = anonymous()
colours = [limnar.Color.from_name(name) for name in names]
print(round((anonymous() - before) / ({count} * {length} * 2), 2))
"""


def test_a_colour_name_of_its_own_is_kept_once(run_python):
    run = run_python(NEW_COLOUR_NAMES.format(count=200, length=50_000))
    assert run.returncode == 0, run.stderr[-4000:]
    assert float(run.stdout) < 1.5, f"{run.stdout.strip()} times the names' size"
