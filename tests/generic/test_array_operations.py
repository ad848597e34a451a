"""The generic Array kind's list protocol, one table of cases (array_cases.py) run for every
element form (array_forms.py): each operation on a managed array against the same operation on a
Python list of the same values."""
import re

import pytest

from array_cases import FAILED_COMPARE, READ_ERRORS, READS, WRITE_ERRORS, WRITES, plain
from array_forms import FORMS


@pytest.fixture(params=FORMS, ids=[f.name for f in FORMS])
def form(request):
    return request.param


@pytest.mark.parametrize("name, read, expected", READS, ids=[r[0] for r in READS])
def test_reading(form, name, read, expected):
    managed = form.make(form.values)
    assert read(managed.array, form) == expected(form.values, form)


@pytest.mark.parametrize("name, read, error, text", READ_ERRORS, ids=[r[0] for r in READ_ERRORS])
def test_reading_errors(form, name, read, error, text):
    managed = form.make(form.values)
    with pytest.raises(error) as raised:
        read(managed.array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)


@pytest.mark.parametrize("name, write, expected", WRITES, ids=[w[0] for w in WRITES])
def test_writing(form, name, write, expected):
    managed = form.make(form.values)
    if form.sorted_values is None and name.startswith("sort"):
        with pytest.raises(RuntimeError, match=re.escape(FAILED_COMPARE)):
            write(managed.array, form)
        assert plain(form, managed.array) == form.values
        return
    write(managed.array, form)
    assert plain(form, managed.array) == expected(form.values, form)
    assert len(managed.array) == len(form.values)


@pytest.mark.parametrize("name, write, error, text", WRITE_ERRORS, ids=[w[0] for w in WRITE_ERRORS])
def test_writing_errors_leave_the_array_unchanged(form, name, write, error, text):
    managed = form.make(form.values)
    with pytest.raises(error) as raised:
        write(managed.array, form)
    assert str(raised.value) == (text if text is not None else form.wrong_text)
    assert plain(form, managed.array) == form.values


def test_iteration_yields_the_items_then_stops(form):
    managed = form.make(form.values)
    iterator = iter(managed.array)
    assert type(iterator).__name__.startswith("_IterWrapper_")
    assert plain(form, iterator) == form.values
    with pytest.raises(StopIteration):
        next(iterator)
