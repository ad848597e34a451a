// The interop assembly "Brevon.Vacuon": the common hosts and the collector's maintenance host.
#include "common_hosts.hpp"
#include "vacuon_classes.hpp"

namespace {

const si::interop::Class* const kClasses[] = {
    &si::interop::exchange_host_class,
    &si::interop::object_host_class,
    &vacuon::gc_host_class,
    &vacuon::pygil_host_class,
};

}  // namespace

SI_DEFINE_ASSEMBLY(kClasses)
