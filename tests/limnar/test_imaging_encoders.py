"""Encoder parameters of brevon.limnar.imaging: EncoderParameter's properties and `with` support,
EncoderParameters and its array of parameters read from lists and sequences, and the errors of
calls that fit none of the constructors. Which constructor a call reaches is in
test_imaging_overloads.py."""
import pytest

from convert.live_handles import handles_return_to_baseline  # noqa: F401
from imaging_support import GENERIC, imaging

Encoder, EncoderParameter, EncoderParameters = imaging.Encoder, imaging.EncoderParameter, imaging.EncoderParameters


def test_a_parameter_is_its_own_context_manager_with_its_properties():
    with EncoderParameter(Encoder.QUALITY, 75) as parameter:
        assert type(parameter) is EncoderParameter
        for name in ("type", "value_type", "number_of_values"):
            assert type(getattr(parameter, name)) is int
            with pytest.raises(AttributeError):
                setattr(parameter, name, 1)
    quality = Encoder.QUALITY
    parameter.encoder = quality
    assert type(parameter.encoder) is Encoder and parameter.encoder.guid == quality.guid
    parameter.encoder = None
    assert parameter.encoder is None
    with pytest.raises(TypeError, match="can't build Encoder value from 'int'"):
        parameter.encoder = 5
    with pytest.raises(TypeError):
        del parameter.encoder


@pytest.mark.parametrize("arguments, keywords", [
    ((True,), {}),
    ((2**70,), {}),
    ((object(),), {}),
    ((), {"numerator1": 1, "denominator1": 2, "numerator2": 3, "denominator2": 4}),
    ((300, True), {}),
])
def test_a_call_that_fits_no_constructor_lists_all_sixteen_errors(arguments, keywords):
    with pytest.raises(TypeError) as info:
        EncoderParameter(Encoder.QUALITY, *arguments, **keywords)
    texts = info.value.args[0]
    assert isinstance(texts, list) and len(texts) == 16 and all(isinstance(t, str) for t in texts)


def test_the_chosen_constructor_reports_its_own_failure():
    # [1, 70000] reaches the Int16 array form, whose managed side fails on the second item.
    with pytest.raises(OverflowError):
        EncoderParameter(Encoder.QUALITY, [1, 70000])


@pytest.mark.parametrize("arguments", [(), (3,), (3.9,)])
def test_both_constructors_of_the_parameter_list(arguments):
    with EncoderParameters(*arguments) as parameters:
        assert type(parameters) is EncoderParameters
    assert type(EncoderParameters(count=2)) is EncoderParameters


@pytest.mark.parametrize("arguments", [("3",), (1, 2), (True,)])
def test_the_parameter_list_refuses_other_arguments_with_two_errors(arguments):
    with pytest.raises(TypeError) as info:
        EncoderParameters(*arguments)
    assert len(info.value.args[0]) == 2


def test_param_keeps_the_parameters_it_is_given():
    parameters = EncoderParameters()
    assert parameters.param is None
    first, second = EncoderParameter(Encoder.QUALITY, 75), EncoderParameter(Encoder.COMPRESSION, 2)
    for given in ([first, second], (first, second)):
        parameters.param = given
        array = parameters.param
        assert type(array) is GENERIC._ArrayWrapper_91E140D8 and len(array) == 2
        assert all(type(item) is EncoderParameter for item in array)
        assert array is not parameters.param
    other = EncoderParameters()
    other.param = parameters.param  # a managed array passes its handle
    assert len(other.param) == 2
    with pytest.raises(TypeError, match="can't build EncoderParameter value from 'int'"):
        parameters.param = [first, 5]
    with pytest.raises(TypeError, match="can't build Array value from 'int'"):
        parameters.param = 5
    parameters.param = None
    assert parameters.param is None
