// qln4jni64.so in a real Java VM: a Java program compiled by javac when the
// test runs, started by java (with JNI's checks on) against the stand-in
// qln4rpc64.so beside a copy of the bridge. The program and the stand-in
// write one transcript, which shows what reached qln4ctl, what Java's
// callbacks received, on which thread, and in which order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testing/childprocess.h"
#include "testing/temphome.h"

namespace ql::jni {
namespace {

using ql::testing::ChildProcess;

constexpr char kSources[] = QL_JAVA_SOURCES "/com/corvane/quillon/";
constexpr int kJavaMs = 180000;

// The outcome of a program run.
struct Ended {
  int exitCode = -1;
  std::string output;
};

Ended RunToEnd(const std::string& program, const std::vector<std::string>& arguments) {
  ChildProcess child(program, arguments, true);
  Ended ended;
  const std::optional<int> status = child.WaitForExit(kJavaMs);
  ended.output = child.Unread();
  if (status && WIFEXITED(*status)) ended.exitCode = WEXITSTATUS(*status);
  return ended;
}

class JavaBridgeTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    std::vector<std::string> arguments = {"-d", Home().Path("classes")};
    for (const char* source : {"QLN4Rpc.java", "Transcript.java", "EventHandler.java", "BridgeCases.java"})
      arguments.push_back(std::string(kSources) + source);
    const Ended compiled = RunToEnd(QL_JAVAC, arguments);
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
  }

  // The transcript of one case, each qln4ctl line checked for its length
  // and written without it, and the event entry's address as "CB".
  std::vector<std::string> RunCase(const std::string& name, const std::string& bridge = QL_BRIDGE) {
    const std::string transcript = Home().Path("transcript");
    Home().SetVariable("QLN4RPC_STANDIN_LOG", transcript);
    // The VM is not built with the sanitizers the bridge is: their run-time
    // libraries come first, and the VM keeps its own SIGSEGV handling.
    if (*QL_SANITIZER_PRELOAD) {
      Home().SetVariable("LD_PRELOAD", QL_SANITIZER_PRELOAD);
      Home().SetVariable("ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
    }
    const Ended run = RunToEnd(QL_JAVA, {"-Xcheck:jni", "-cp", Home().Path("classes"),
                                         "com.corvane.quillon.BridgeCases", bridge, name});
    Home().SetVariable("LD_PRELOAD", nullptr);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("WARNING in native method"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("FATAL ERROR"), std::string::npos) << run.output;
    output_ = run.output;
    std::vector<std::string> lines;
    std::istringstream text(Home().ReadFile(transcript));
    const std::regex eventEntry(R"("event_cb":"[0-9a-f]+")");
    const std::regex request(R"(^qln4ctl (\d+) (.*)$)");
    for (std::string line; std::getline(text, line);) {
      std::smatch parts;
      if (std::regex_match(line, parts, request)) {
        EXPECT_EQ(std::stoul(parts[1]), parts[2].length()) << "the length qln4ctl was given: " << line;
        line = "qln4ctl " + parts[2].str();
      }
      lines.push_back(std::regex_replace(line, eventEntry, R"("event_cb":"CB")"));
    }
    return lines;
  }

  std::string output_;
};

using Lines = std::vector<std::string>;

TEST_F(JavaBridgeTest, NothingReachesTheLibraryBeforeInitialise) {
  EXPECT_EQ(RunCase("before-initialise"), (Lines{
                                              "result control 0",
                                              "result register 0",
                                              "result unregister 0",
                                              "result initialise true",
                                              R"(qln4ctl {"class":"session"})",
                                              R"(callback first main {"reply":{"class":"session"}})",
                                              "result control 7",
                                          }));
}

TEST_F(JavaBridgeTest, WithoutTheLibraryNothingIsInitialised) {
  // The bridge alone in a directory: it looks for qln4rpc64 beside itself
  // only.
  const std::string alone = Home().WriteFile("alone/qln4jni64.so", Home().ReadFile(QL_BRIDGE));
  EXPECT_EQ(RunCase("without-library", alone), (Lines{
                                                   "result initialise false",
                                                   "result control 0",
                                                   "result register 0",
                                                   "result unregister 0",
                                               }));
}

TEST_F(JavaBridgeTest, JavaSeesEachRegistrationBeforeTheLibraryDoes) {
  const std::string first = R"({"event_cb":"CB","object":"1","event_notifier":"1"})";
  const std::string second =
      R"({"class":"session","function":"registerEvent","object":"2","answer":5,"event_cb":"CB","event_notifier":"2"})";
  const std::string control = R"({"class":"session","function":"getState","answer":65535})";
  EXPECT_EQ(RunCase("registrations"), (Lines{
                                          "result initialise true",
                                          "callback first main " + first,
                                          "qln4ctl " + first,
                                          "result register 7",
                                          "callback first main " + second,
                                          "qln4ctl " + second,
                                          "result register 5",
                                          // An array, a text that is no JSON, a handler without callback.
                                          "result register 0",
                                          "result register 0",
                                          "result register 0",
                                          "qln4ctl " + control,
                                          "callback first main {\"reply\":" + control + "}",
                                          "result control 65535",
                                      }));
}

TEST_F(JavaBridgeTest, EventsReachTheirHandlerFromAnyThreadUntilItIsUnregistered) {
  const std::string registration = R"({"event_cb":"CB","object":"1","event_notifier":"1"})";
  const auto event = [](const std::string& thread, int sequence) {
    return "handler h " + thread + R"( {"type":"event","object":"1","event_notifier":"1","seq":)" +
           std::to_string(sequence) + "}";
  };
  const auto call = [](const std::string& request) {
    return Lines{"qln4ctl " + request, "callback first main {\"reply\":" + request + "}", "result control 7"};
  };
  const std::string deliverThree = R"({"standin":"deliver","count":3})";
  const std::string deliverOne = R"({"standin":"deliver","count":1})";
  Lines expected = {"result initialise true", "callback first main " + registration, "qln4ctl " + registration,
                    "result register 7", "qln4ctl " + deliverThree,
                    // The first one throws: described and dropped, the next ones come.
                    event("other-thread", 1), event("other-thread", 2), event("other-thread", 3),
                    "callback first main {\"reply\":" + deliverThree + "}", "result control 7",
                    R"(qln4ctl {"standin":"event-now"})", event("calling-thread", 0),
                    R"(callback first main {"reply":{"standin":"event-now"}})", "result control 7"};
  // The calling thread is still the VM's after an event on it.
  for (const std::string& line : call(R"({"class":"session"})")) expected.push_back(line);
  // An unregistration without "object" reaches the library and removes
  // nothing.
  for (const std::string& line : {std::string(R"(qln4ctl {"class":"session"})"), std::string("result unregister 7"),
                                  "qln4ctl " + deliverOne, event("other-thread", 1),
                                  "callback first main {\"reply\":" + deliverOne + "}", std::string("result control 7"),
                                  std::string(R"(qln4ctl {"object":"1"})"), std::string("result unregister 7")})
    expected.push_back(line);
  for (const std::string& line : call(deliverOne)) expected.push_back(line);
  EXPECT_EQ(RunCase("events"), expected);
  EXPECT_NE(output_.find("a handler that fails"), std::string::npos) << "the exception described";
}

TEST_F(JavaBridgeTest, AnEventOfNoRegistrationIsDropped) {
  const std::string registration = R"({"event_cb":"CB","object":"1","event_notifier":"1"})";
  Lines expected = {"result initialise true", "callback first main " + registration, "qln4ctl " + registration,
                    "result register 7"};
  // A number never registered, two that differ, a number with a prefix:
  // only the true event after each comes.
  for (const std::string forged : {R"("object":"99","event_notifier":"99")", R"("object":"1","event_notifier":"2")",
                                   R"("object":"0x1","event_notifier":"0x1")"}) {
    const std::string request = R"({"standin":"forge",)" + forged + "}";
    for (const std::string& line :
         {"qln4ctl " + request,
          std::string(R"(handler h other-thread {"type":"event","object":"1","event_notifier":"1","seq":1})"),
          "callback first main {\"reply\":" + request + "}", std::string("result control 7")})
      expected.push_back(line);
  }
  EXPECT_EQ(RunCase("forged-events"), expected);
}

TEST_F(JavaBridgeTest, ThreadsCallingAtOnceEachGetTheirOwnReply) {
  Lines lines = RunCase("two-threads");
  const auto joined = std::find(lines.begin(), lines.end(), "joined");
  ASSERT_NE(joined, lines.end());
  // Before the threads ended, in whatever order they ran.
  Lines concurrent(lines.begin(), joined);
  std::sort(concurrent.begin(), concurrent.end());
  const std::string a = R"({"standin":"meet","count":2,"id":"A"})";
  const std::string b = R"({"standin":"meet","count":2,"id":"B"})";
  EXPECT_EQ(concurrent, (Lines{
                            "callback first A {\"reply\":" + a + "}",
                            "callback second B {\"reply\":" + b + "}",
                            "met",
                            "met",
                            "qln4ctl " + a,
                            "qln4ctl " + b,
                            "result control A 7",
                            "result control B 7",
                            "result initialise true",
                        }));
  // A reply the library gives later, on a thread whose call has returned,
  // reaches no bridge object.
  EXPECT_EQ(Lines(joined + 1, lines.end()), (Lines{
                                                R"(qln4ctl {"class":"session"})",
                                                R"(callback first main {"reply":{"class":"session"}})",
                                                "result control 7",
                                                R"(qln4ctl {"standin":"late-reply"})",
                                                "result unregister 7",
                                            }));
}

}  // namespace
}  // namespace ql::jni
