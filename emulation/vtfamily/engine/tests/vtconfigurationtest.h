// A fixture for the VT settings in session configuration files: loads a
// file of [VTProperties] settings into a session and reads back the file a
// session saves, in a temporary home.
#pragma once

#include <string>

#include "testing/temphome.h"
#include "text/utf16.h"
#include "vtharness.h"

namespace ql::vt::test {

class VtConfigurationTest : public ::ql::testing::TempHomeTest {
 protected:
  // Each file by a name of its own: the INI cache keeps a file it has read.
  void Load(VtHarness& vt, const std::string& settings) {
    const std::string name = "load" + std::to_string(++files_) + ".qlc";
    const std::string file = Home().WriteFile(name, "[VTProperties]\r\n" + settings);
    ASSERT_EQ(vt.Session().Load(Utf8ToUtf16(file).c_str(), 0, 0), 0);
  }
  // The text of the file the session saves.
  std::string Save(VtHarness& vt) {
    const std::string file = Home().WriteFile("save" + std::to_string(++files_) + ".qlc", "");
    vt.Session().Save(Utf8ToUtf16(file).c_str());
    return ::ql::testing::TempHome::ReadFile(file);
  }

 private:
  int files_ = 0;
};

}  // namespace ql::vt::test
