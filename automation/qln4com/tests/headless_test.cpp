// The object as a new user's headless program has it: no X server, no
// DISPLAY; the build's qln4com.so beside the real qln4core.so, telnet.so
// and termvt.so, driving a termvt session over telnet to inetutils telnetd
// on 127.0.0.1, whose login script runs a shell. The program pumps its
// thread's queue while it waits; the events reach its sink on that thread.
// The same program in C drives the object through the header.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kernelhost.h"
#include "objecttesting.h"
#include "testing/childprocess.h"
#include "testing/contains.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::qln4com::test {
namespace {

using ql::kernel::test::PumpUntil;

std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

constexpr char kLoginScript[] =
    "#!/bin/sh\n"
    "printf 'Quillon test host\\r\\n'\n"
    "PS1='ready$ ' exec /bin/sh -i\n";

class HeadlessHostTest : public CoreKernelTest {
 protected:
  void SetUp() override {
    CoreKernelTest::SetUp();
    telnetd_ = ql::testing::StartTelnetd(Home(), kLoginScript);
    ASSERT_TRUE(telnetd_->Started());
    // The installation's global INI file, which the object's kernel reads:
    // no sink can name another one before the first object exists.
    Home().SetVariable("QUILLON_COMMON_DIR", Home().Path("common"));
    Home().WriteFile("common/Corvane/Quillon4/quillon.ini",
                     "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\n");
    session_ = Home().WriteFile("vt.qlc", "[Session]\r\nEmulation=termvt.dll\r\nCommunications=telnet.dll\r\n"
                                          "AutoConnect=0\r\n[Telnet]\r\nHost=127.0.0.1\r\nPromptForHost=0\r\nPortNo=" +
                                              std::to_string(telnetd_->Port()) + "\r\n");
  }

  // The screen's rows as DispReadText reads them, without their trailing
  // blanks, one a line.
  static std::string Screen(const ScriptHost& script) {
    std::string shown;
    for (int row = 0; row < 24; ++row) {
      Value text;
      script.Call(u"DispReadText", {row, 0, &text, 80});
      if (text.Variant().vt != VT_BSTR) continue;
      std::string line = Utf16ToUtf8(std::u16string(text.Variant().bstrVal, SysStringLen(text.Variant().bstrVal)));
      line.erase(line.find_last_not_of(std::string(" \0", 2)) + 1);
      shown += line + "\n";
    }
    return shown;
  }
  static std::string Result(const Outcome& outcome) {
    return (outcome.answer == S_OK ? "" : "hr " + std::to_string(outcome.answer) + " ") + Show(outcome.result);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  std::string session_;
};

TEST_F(HeadlessHostTest, AProgramWithoutWindowsRunsASessionAndHearsTheHost) {
  ObjectLibrary library(BinDirectory());
  ASSERT_TRUE(library.Loaded());
  std::string told;
  Held<ICoreKernel> object = NewObjectTelling(library, told);
  ASSERT_TRUE(object);
  EXPECT_EQ(told, "") << "every name bound";
  EXPECT_EQ(LastResult(object), 0);
  CoreKernelEvents* events = nullptr;
  Held<IUnknown> sink = NewSink(&events);
  ASSERT_EQ(Connect(object, sink.get()), 1u);
  ScriptHost script(object.get());

  // The kernel loads a configuration into a running session only.
  const Value file(Utf8ToUtf16(session_));
  EXPECT_EQ(Result(script.Call(u"ConfigLoad", {file})), "i4 370");
  EXPECT_EQ(Result(script.Call(u"Run", {})), "i4 0");
  EXPECT_EQ(Result(script.Call(u"Run", {})), "i4 371") << "started already";
  EXPECT_EQ(Result(script.Call(u"ConfigLoad", {file})), "i4 0");
  // The headless kernel has no keyboard of its own to ask.
  Value states(9);
  EXPECT_EQ(Result(script.Call(u"KbdGetStates", {&states})), "i4 500");
  EXPECT_EQ(Show(states), "i4 9");

  ASSERT_EQ(script.Put(u"EnableOnCommConnect", Value::Boolean(true)), S_OK);
  ASSERT_EQ(script.Put(u"EnableOnCommsOutput", Value::Boolean(true)), S_OK);
  ASSERT_EQ(script.Put(u"FilterKeyPress", Value::Boolean(true)), S_OK);
  EXPECT_EQ(Result(script.Call(u"CommConnect", {})), "i4 0");
  ASSERT_TRUE(PumpUntil([&] { return ql::testing::Contains(Screen(script), "ready$"); })) << Screen(script);
  EXPECT_FALSE(events->SeenOf(QL_DISPID_COMMCONNECTEVENT).empty());
  EXPECT_EQ(Show(script.Get(u"CommConnectState").result), "i4 1");

  // The next prompt, once the command has run.
  Value handle;
  EXPECT_EQ(Result(script.Call(u"AddWatchString", {u"ready$", 60000, &handle})), "i4 0");
  ASSERT_EQ(script.Put(u"EnableOnWatchString", Value::Boolean(true)), S_OK);
  EXPECT_EQ(Result(script.Call(u"KbdText", {u"echo hi\r"})), "i4 0");
  ASSERT_TRUE(PumpUntil([&] { return !events->SeenOf(QL_DISPID_WATCHSTRINGEVENT).empty(); })) << Screen(script);
  EXPECT_EQ(events->SeenOf(QL_DISPID_WATCHSTRINGEVENT),
            std::vector<std::string>{"eb bstr \"ready$\" i4 1 " + Show(handle)});
  const std::string screen = Screen(script);
  EXPECT_TRUE(ql::testing::Contains(screen, "ready$ echo hi\nhi\nready$")) << screen;
  // What went to the host, as the key presses passed the switched-on
  // key-press filter untouched.
  std::string sent;
  for (const std::string& line : events->SeenOf(QL_DISPID_COMMSOUTPUTEVENT)) sent += line + "\n";
  EXPECT_TRUE(ql::testing::Contains(sent, "0x65 0x63 0x68 0x6F")) << sent;
  EXPECT_EQ(events->SeenOf(QL_DISPID_FILTERKEYPRESS), std::vector<std::string>{});

  // A key macro, termvt's key names in braces: back at once, typed as the
  // kernel polls.
  EXPECT_EQ(Result(script.Call(u"KbdMacro", {u"echo macro{Return}"})), "i4 0");
  EXPECT_FALSE(ql::testing::Contains(Screen(script), "\nmacro\n")) << "not run yet";
  EXPECT_TRUE(PumpUntil([&] { return ql::testing::Contains(Screen(script), "ready$ echo macro\nmacro\nready$"); }))
      << Screen(script);

  // Let go while connected: the session goes, the kernel with it, and
  // nothing of it is left in the thread's queue.
  object.Reset();
  EXPECT_FALSE(LibraryLoaded(BinDirectory() + "/qln4core.so"));
  ql::kernel::test::PumpFor(std::chrono::milliseconds(500));
}

TEST_F(HeadlessHostTest, TheSameProgramInCDrivesTheObjectThroughTheHeader) {
  ql::testing::ChildProcess program(QL_QLN4COM_EXAMPLE, {BinDirectory() + "/qln4com.so", session_}, true);
  ASSERT_TRUE(program.Started());
  std::vector<std::string> lines;
  while (std::optional<std::string> line = program.ReadLine()) lines.push_back(*line);
  const std::optional<int> status = program.WaitForExit(120000);
  ASSERT_TRUE(status && WIFEXITED(*status)) << "the program ends";
  const std::vector<std::string> expected = {
      "class object 0",
      "create 0 last 0",
      "advise 0 1",
      "run 0 load 0 connect 0",
      "prompt",
      "watch 0 switch 0 typed 0",
      "watch event found 1",
      "screen hi",
      "released 0",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
}  // namespace ql::qln4com::test
