// A test that an emulation script of the source tree passes: each of its
// cases on a fresh harness of the module under test, every line that did
// not read and every expectation that did not hold shown when it fails.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "testing/emulationscript.h"

namespace ql::testing {

// The script at the path below the source tree (QL_SOURCE_DIR, which the
// test targets define), on harnesses the maker makes.
inline void ExpectScriptPasses(std::string_view path, const EmulationScript::HarnessMaker& makeHarness) {
  const EmulationScript script = EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/" + std::string(path));
  EXPECT_THAT(script.Run(makeHarness), ::testing::IsEmpty());
}

// The script on harnesses of the module's own type.
template <typename Harness>
void ExpectScriptPasses(std::string_view path) {
  ExpectScriptPasses(path, [] { return std::make_unique<Harness>(); });
}

}  // namespace ql::testing
