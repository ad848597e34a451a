// The interop assembly "WrpInterop.Brevon.Kernix" of the casting-helpers module: the common
// exchange and object hosts only (the module has no wrapper types of its own).
#include "common_hosts.hpp"

namespace {

const si::interop::Class* const kClasses[] = {
    &si::interop::exchange_host_class,
    &si::interop::object_host_class,
};

}  // namespace

SI_DEFINE_ASSEMBLY(kClasses)
