// PC keys through a VT build's default key map to the host, as the cases of
// a parameterised test: each build derives its fixture from PcKeyTest and
// checks SentByTheKey(<its descriptor>) against the case.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "vtharness.h"

namespace ql::vt::test {

struct PcKeyCase {
  const char* name;
  std::string modes;  // host data that sets the modes
  uint16_t pcKey;
  std::string sent;
};

// Test listings name the case, not its bytes.
inline void PrintTo(const PcKeyCase& c, std::ostream* out) { *out << c.name; }

class PcKeyTest : public ::testing::TestWithParam<PcKeyCase> {
 public:
  // The case's name as the test's.
  static std::string Name(const ::testing::TestParamInfo<PcKeyCase>& info) { return info.param.name; }

 protected:
  // What the case's key sends on a fresh session of the build, once the
  // case's modes are set.
  static std::string SentByTheKey(const EmModuleDescriptor& descriptor) {
    const PcKeyCase& c = GetParam();
    VtHarness vt(descriptor);
    vt.Feed(c.modes).PressPcKey(c.pcKey);
    return vt.Sent();
  }
};

}  // namespace ql::vt::test
