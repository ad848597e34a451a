#include "probe_groups.hpp"

PyMethodDef probe_text_methods[] = {
    {nullptr, nullptr, 0, nullptr},
};
