// A VT session for tests: the engine opened on a kernel with the real
// display model (testing/emulationharness.h). Feed it host bytes, then read
// the screen's text, attributes, line attributes and cursor, the engine's
// state and what it sent to the host.
#pragma once

#include "emulbase/moduledescriptor.h"
#include "testing/emulationharness.h"
#include "vtengine/vtex.h"
#include "vtengine/vtmodule.h"
#include "vtengine/vtprofile.h"

namespace ql::vt::testing {

using ql::testing::Attribute;

// The standard engine with the identity of its canonical build.
VtProfile TestProfile();
extern const VtProfile kTestProfile;

class VtHarness : public ql::testing::EmulationHarness {
 public:
  explicit VtHarness(const EmModuleDescriptor& descriptor = VtModuleDescriptor<kTestProfile>())
      : EmulationHarness(descriptor) {}

  VTEx& Engine() const { return static_cast<VTEx&>(Emulation()); }
};

}  // namespace ql::vt::testing
