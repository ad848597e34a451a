// The interop assembly "WrpInterop.Brevon.Probe": the common hosts only, for a test module that
// acts as a second hosting module.
#include "common_hosts.hpp"
#include "echo.hpp"
#include "protocol_adapters.hpp"
#include "stream_lab.hpp"

namespace {

const si::interop::Class* const kClasses[] = {
    &si::interop::exchange_host_class,
    &si::interop::object_host_class,
    &probe::echo_class,
    &si::interop::stream_adapter_class,
    &probe::stream_lab_class,
    &probe::py_consumers_class,
};

}  // namespace

SI_DEFINE_ASSEMBLY(kClasses)
