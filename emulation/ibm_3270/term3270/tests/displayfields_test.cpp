// The kernel's display fields follow the 3270 fields through qln4core.so,
// telnet.dll and term3270.dll: where a Start Field puts one, the fld_attr
// its attribute gives, and the field going when its attribute is
// overwritten, read back with DispGetFieldList.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "term3270kernel.h"

namespace ql::ibm3270::test {
namespace {

class DisplayFields : public Term3270Kernel {
 protected:
  std::vector<::FieldRecord> Fields() {
    const auto list = reinterpret_cast<decltype(&::DispGetFieldList)>(dlsym(api.Library(), "DispGetFieldList"));
    if (!list) return {};
    std::vector<::FieldRecord> fields(64);
    uint64_t total = 0;
    if (list(session, 0, fields.data(), fields.size(), &total) != TE_OK) return {};
    fields.resize(total);
    return fields;
  }
};

TEST_F(DisplayFields, StartFieldsPlaceKernelFieldsAndOverwritingDropsThem) {
  ScriptedHost host([] {
    std::vector<HostStep> steps = Tn3270eStart();
    // A protected, modified field at 81 (row 1, column 1) and a numeric,
    // intensified one at 160; the text after the first starts at 82.
    steps.push_back(
        Send(1, tn::Record().Command(0xF5).Wcc(0xC2).Sba(81).Sf(0x21).Text("FIRST").Sba(160).Sf(0x18).Text("SECOND").Bytes()));
    steps.push_back(HostStep::Wait(300));
    // The second attribute is overwritten by text.
    steps.push_back(Send(2, tn::Record().Command(0xF1).Wcc(0xC2).Sba(160).Text("GONE").Bytes()));
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("SECOND")) << host.Transcript() << Screen();
  EXPECT_EQ(Line(1), "  FIRST");
  // The kernel lists a field from its first data cell, the one after the
  // attribute.
  std::vector<::FieldRecord> fields = Fields();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].startRow, 1);
  EXPECT_EQ(fields[0].startColumn, 2);
  EXPECT_EQ(fields[0].fieldAttribute, 0x3u);
  EXPECT_EQ(fields[1].startRow, 2);
  EXPECT_EQ(fields[1].startColumn, 1);
  EXPECT_EQ(fields[1].fieldAttribute, 0x10000008u);
  ASSERT_TRUE(WaitForText("GONE")) << host.Transcript() << Screen();
  fields = Fields();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].startColumn, 2);
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

}  // namespace
}  // namespace ql::ibm3270::test
