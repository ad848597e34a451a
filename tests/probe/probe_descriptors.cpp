#include "probe_groups.hpp"

PyMethodDef probe_descriptor_methods[] = {
    {nullptr, nullptr, 0, nullptr},
};
