"""The list protocol of the list-like collection wrappers (_IListWrapper, _ArrListWrapper and
_ColBaseWrapper over managed lists) against Python's list, through the shared table of list cases
(list_cases.py)."""
import pytest

from list_cases import DIFFERENT_FROM_LIST, SAME_AS_LIST, SAME_ERROR_AS_LIST, run
from managed_collections import array_list, col_base, contents, ilist
from managed_lists import handles_at_baseline  # noqa: F401

pytestmark = pytest.mark.usefixtures("handles_at_baseline")

WRAPPERS = {"ilist": ilist, "array_list": array_list, "col_base": col_base}


def pairs(table):
    return [pytest.param(items, operation, make, id=f"{name}-{kind}")
            for name, items, operation in table for kind, make in WRAPPERS.items()]


@pytest.mark.parametrize("items, operation, make", pairs(SAME_AS_LIST + SAME_ERROR_AS_LIST))
def test_a_wrapper_does_what_a_python_list_does(items, operation, make):
    expected = list(items)
    expected_outcome = run(operation, expected)
    wrapper = make(items)
    assert run(operation, wrapper) == expected_outcome
    assert contents(wrapper) == expected


@pytest.mark.parametrize("items, operation, outcome, left, make", [
    pytest.param(items, operation, outcome, left, make, id=f"{name}-{kind}")
    for name, items, operation, outcome, left in DIFFERENT_FROM_LIST
    for kind, make in WRAPPERS.items()])
def test_where_a_wrapper_differs_from_a_python_list(items, operation, outcome, left, make):
    wrapper = make(items)
    expected = (None, outcome) if isinstance(outcome, tuple) else (outcome, None)
    assert run(operation, wrapper) == expected
    assert contents(wrapper) == left
