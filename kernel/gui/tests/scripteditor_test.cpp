// Kernel message 2100 on a GUI session of the fake emulation module beside
// the test script engines: the ".bas" engine's editor is given the
// session's window and handle and the two texts, and the editor it gave is
// handed back to it the next time.
#include <string>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "guikerneltesting.h"

namespace ql::gui::test {
namespace {

class ScriptEditorTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n";
  }
};

TEST_F(ScriptEditorTest, TheBasEnginesEditorGetsTheTextsAndKeepsItsHandle) {
  const auto calls = LoadedExport<const char* (*)()>("qln4vba.so", "FakeEngineCalls");
  ASSERT_NE(calls, nullptr) << "the .bas engine beside the kernel";
  calls();
  const ScriptEditorRequest request{"Module1", "macros.bas"};
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgOpenScriptEditor, 0, reinterpret_cast<uint64_t>(&request)),
            TE_OK);
  const std::string first = calls();
  EXPECT_EQ(first, "ide previous=0 kernel=1 window=1 session=" + std::to_string(Session()) +
                       " texts=macros.bas,Module1\n");
  ASSERT_EQ(Kernel().CustomMessage(Session(), kKernelMsgOpenScriptEditor, 0, reinterpret_cast<uint64_t>(&request)),
            TE_OK);
  const std::string second = calls();
  EXPECT_EQ(second.rfind("ide previous=", 0), 0u) << second;
  EXPECT_EQ(second.find("ide previous=0 "), std::string::npos) << "the first editor handed back: " << second;
  // Without a request the editor is not asked.
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgOpenScriptEditor, 0, 0), TE_OK);
  EXPECT_EQ(std::string(calls()), "");
}

}  // namespace
}  // namespace ql::gui::test
