// The module descriptor of a VT build, made from its profile: the switches
// every VT build sets, the profile's tables and a factory that creates the
// engine with that profile. A build module defines
//   const ql::EmModuleDescriptor& ql::ThisEmulationModule() {
//     return ql::vt::VtModuleDescriptor<kProfile>();
//   }
#pragma once

#include <memory>

#include "emulbase/moduledescriptor.h"
#include "vtengine/vtex.h"
#include "vtengine/vtprofile.h"

namespace ql::vt {

// The descriptor's fields for the profile; the factory is the caller's.
EmModuleDescriptor DescribeVtModule(const VtProfile& profile,
                                    std::unique_ptr<EmulWrapperBase> (*factory)(EmulSession& session));

template <const VtProfile& Profile>
std::unique_ptr<EmulWrapperBase> CreateVtEmulation(EmulSession& session) {
  return std::make_unique<VTEx>(session, Profile);
}

// Made once, on first use, and kept for the life of the program (the base
// keeps a reference to a module's descriptor).
template <const VtProfile& Profile>
const EmModuleDescriptor& VtModuleDescriptor() {
  static const EmModuleDescriptor descriptor = DescribeVtModule(Profile, &CreateVtEmulation<Profile>);
  return descriptor;
}

}  // namespace ql::vt
