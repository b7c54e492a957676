// The module descriptor of a Stratus build, made from its profile: the
// profile's names and tables and a factory that creates the engine with that
// profile. A build module defines
//   const ql::EmModuleDescriptor& ql::ThisEmulationModule() {
//     return ql::stratus::StratusModuleDescriptor<kProfile>();
//   }
#pragma once

#include <memory>

#include "emulbase/moduledescriptor.h"
#include "stratus/stratusprofile.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

// The descriptor's fields for the profile; the factory is the caller's.
EmModuleDescriptor DescribeStratusModule(const StratusProfile& profile,
                                         std::unique_ptr<EmulWrapperBase> (*factory)(EmulSession& session));

template <const StratusProfile& Profile>
std::unique_ptr<EmulWrapperBase> CreateStratusEmulation(EmulSession& session) {
  return std::make_unique<TviStratusEx>(session, Profile);
}

// Made once, on first use, and kept for the life of the program (the base
// keeps a reference to a module's descriptor).
template <const StratusProfile& Profile>
const EmModuleDescriptor& StratusModuleDescriptor() {
  static const EmModuleDescriptor descriptor = DescribeStratusModule(Profile, &CreateStratusEmulation<Profile>);
  return descriptor;
}

}  // namespace ql::stratus
