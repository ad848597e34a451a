// Test classes of the probe assembly around streams and the callback tables (stream_lab_entries.hpp
// gives their entries): StreamLab makes scripted managed memory streams, PyConsumers is managed
// code that drives Python objects through the module's protocol tables.
#pragma once

#include "assembly.hpp"

namespace probe {

extern const si::interop::Class stream_lab_class;    // stream_lab.cpp
extern const si::interop::Class py_consumers_class;  // py_consumers.cpp

}  // namespace probe
