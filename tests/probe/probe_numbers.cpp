#include "probe_groups.hpp"

PyMethodDef probe_number_methods[] = {
    {nullptr, nullptr, 0, nullptr},
};
