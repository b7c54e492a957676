// ConfigModule on a control whose kernel is the host-API stand-in and whose
// configuration module is the dialogs' stand-in (both of testing/apikernel,
// copied as qln4gui.so and qln4cfg.so beside the control): the rounds of
// the dialogs, what is read and written back, the buffer handed to the
// dialogs, and each failure as the control reports it to the session
// (kernel message 2060).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "controltesting.h"
#include "scripthost.h"

namespace ql::qln4ax::test {
namespace {

// The dialogs' stand-in beside a control, loaded by the test as well.
class DialogsStandIn {
 public:
  explicit DialogsStandIn(const std::string& directory)
      : library_(dlopen((directory + "/qln4cfg.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(library_, nullptr) << dlerror();
  }
  ~DialogsStandIn() {
    if (library_) dlclose(library_);
  }
  DialogsStandIn(const DialogsStandIn&) = delete;
  DialogsStandIn& operator=(const DialogsStandIn&) = delete;

  void Round(int32_t result, int32_t status, const std::u16string& output = u"") {
    reinterpret_cast<void (*)(int32_t, int32_t, const char16_t*)>(dlsym(library_, "ConfigStandInRound"))(
        result, status, output.c_str());
  }
  std::vector<std::string> Calls() {
    return LinesWith(reinterpret_cast<const char* (*)()>(dlsym(library_, "ConfigStandInCalls"))(), "(");
  }

 private:
  void* library_;
};

// A directory with the control and the kernel's stand-in, and as its
// configuration module the dialogs' stand-in, another library, or none.
std::string Directory(const ql::testing::TempHome& home, const std::string& name, const char* configModule) {
  const std::string directory = ControlDirectory(home, name, "apikernel");
  if (configModule)
    std::filesystem::copy_file(std::string(QL_API_KERNEL_DIR) + "/" + configModule + ".so", directory + "/qln4cfg.so",
                               std::filesystem::copy_options::overwrite_existing);
  return directory;
}

class ControlConfigModuleTest : public ControlHostTest {
 protected:
  void TearDown() override {
    control_.Reset();
    library_.reset();
    dialogs_.reset();
    kernel_.reset();
    ControlHostTest::TearDown();
  }
  // A control of the directory in the frame (or without its window).
  void Start(const std::string& name, const char* configModule, bool embedded = true) {
    const std::string directory = Directory(Home(), name, configModule);
    kernel_.emplace(directory);
    if (configModule && std::string(configModule) == "configmodulestandin") dialogs_.emplace(directory);
    library_.emplace(directory);
    control_ = library_->NewControl();
    ASSERT_TRUE(control_);
    if (embedded) {
      ASSERT_NE(Embed(control_), nullptr);
    }
    script_.emplace(control_.get());
    kernel_->Arguments();
  }
  // ConfigModule's Result, LastResult the same.
  int32_t ConfigModule(int32_t moduleId) {
    const Outcome outcome = script_->Call(u"ConfigModule", {moduleId});
    EXPECT_EQ(outcome.answer, S_OK);
    EXPECT_EQ(Show(outcome.result), "i4 " + std::to_string(script_->LastResult()));
    return outcome.result.Variant().lVal;
  }
  // The kernel's log of the call: the configuration read and written, the
  // reports.
  std::vector<std::string> KernelLog() {
    std::vector<std::string> lines;
    for (const std::string& line : LinesWith(kernel_->Arguments(), "("))
      if (line.rfind("Config", 0) == 0 || line.rfind("CustomMessage(2060", 0) == 0) lines.push_back(line);
    return lines;
  }

  std::optional<StandIn> kernel_;
  std::optional<DialogsStandIn> dialogs_;
  std::optional<ControlLibrary> library_;
  Held<IQuillon4> control_;
  std::optional<ScriptHost> script_;
};

TEST_F(ControlConfigModuleTest, AnotherModuleChosenOpensTheDialogsAgainUntilTheyEnd) {
  ASSERT_NO_FATAL_FAILURE(Start("rounds", "configmodulestandin"));
  kernel_->AnswerText("ConfigGetXMLW.text", "<Config/>");
  dialogs_->Round(0, 3, u"<Changed/>");
  dialogs_->Round(0, 0, u"<Accepted/>");
  EXPECT_EQ(ConfigModule(2), 0);
  EXPECT_EQ(dialogs_->Calls(), (std::vector<std::string>{"fnRunConfig2W(9, 64000, parent)",
                                                         "fnRunConfig2W(9, 64000, parent)"}));
  EXPECT_EQ(KernelLog(), (std::vector<std::string>{"ConfigGetXMLW(1, 2, 32000)", "ConfigSetXMLW(1, 2, \"<Changed/>\")",
                                                   "ConfigGetXMLW(1, 2, 32000)",
                                                   "ConfigSetXMLW(1, 2, \"<Accepted/>\")"}));

  // Accepted, or a connection asked: one round.
  dialogs_->Round(0, 2, u"<Connect/>");
  EXPECT_EQ(ConfigModule(1), 0);
  EXPECT_EQ(dialogs_->Calls().size(), 1u);
  EXPECT_EQ(KernelLog(), (std::vector<std::string>{"ConfigGetXMLW(1, 1, 32000)", "ConfigSetXMLW(1, 1, \"<Connect/>\")"}));

  // Cancelled: nothing written, nothing reported.
  EXPECT_EQ(ConfigModule(1), 0);
  EXPECT_EQ(dialogs_->Calls().size(), 1u);
  EXPECT_EQ(KernelLog(), (std::vector<std::string>{"ConfigGetXMLW(1, 1, 32000)"}));

  // A long description: a buffer of twice its length.
  kernel_->AnswerText("ConfigGetXMLW.text", std::string(40000, 'x').c_str());
  EXPECT_EQ(ConfigModule(0), 0);
  EXPECT_EQ(dialogs_->Calls(), (std::vector<std::string>{"fnRunConfig2W(40000, 80000, parent)"}));
}

TEST_F(ControlConfigModuleTest, EachFailureIsReportedWithItsCodeAndText) {
  ASSERT_NO_FATAL_FAILURE(Start("failures", "configmodulestandin"));
  kernel_->AnswerText("ConfigGetXMLW.text", "<Config/>");
  // A result longer than the buffer: reported, and nothing written.
  dialogs_->Round(0, 0, std::u16string(64000, u'y'));
  EXPECT_EQ(ConfigModule(1), 160);
  EXPECT_EQ(KernelLog(), (std::vector<std::string>{
                             "ConfigGetXMLW(1, 1, 32000)",
                             "CustomMessage(2060, 0, size 24 code 160 \"configuration result too long\" 0 level 2)"}));
  dialogs_->Calls();

  kernel_->Answer("ConfigGetXMLW", 130);
  EXPECT_EQ(ConfigModule(1), 130);
  EXPECT_EQ(KernelLog(), (std::vector<std::string>{"ConfigGetXMLW(1, 1, 32000)",
                                                   "CustomMessage(2060, 0, size 24 code 130 \"ConfigGetXML failed\" 0 level 2)"}));
  EXPECT_TRUE(dialogs_->Calls().empty());
  kernel_->Answer("ConfigGetXMLW", 0);

  kernel_->Answer("ConfigSetXMLW", 60);
  dialogs_->Round(0, 3, u"<Changed/>");
  EXPECT_EQ(ConfigModule(2), 60);
  EXPECT_EQ(KernelLog(), (std::vector<std::string>{"ConfigGetXMLW(1, 2, 32000)", "ConfigSetXMLW(1, 2, \"<Changed/>\")",
                                                   "CustomMessage(2060, 0, size 24 code 60 \"ConfigSetXML failed\" 0 level 2)"}));
  EXPECT_EQ(dialogs_->Calls().size(), 1u) << "no second round after a failed write";
}

TEST_F(ControlConfigModuleTest, AModuleMissingOrWithoutTheDialogsIsReported) {
  struct Case {
    const char* what;
    const char* configModule;
    std::string report;
  };
  const Case cases[] = {
      {"none beside the control", nullptr, "code 110 \"qln4cfg.dll\" 0 level 2"},
      {"a library without fnRunConfig2W", "apikernel",
       "code 130 \"exported function \"fnRunConfig2W\" not found in module\" 0 level 2"},
  };
  int made = 0;
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    ASSERT_NO_FATAL_FAILURE(Start("missing" + std::to_string(++made), entry.configModule));
    EXPECT_EQ(ConfigModule(1), entry.report.substr(5, 3) == "110" ? 110 : 130);
    EXPECT_EQ(KernelLog(), (std::vector<std::string>{"CustomMessage(2060, 0, size 24 " + entry.report + ")"}));
    control_.Reset();
    library_.reset();
    kernel_.reset();
  }
}

TEST_F(ControlConfigModuleTest, WithoutASessionReadingFailsAtOnceAndNothingIsReported) {
  ASSERT_NO_FATAL_FAILURE(Start("nosession", "configmodulestandin", false));
  EXPECT_EQ(ConfigModule(2), 20000);
  EXPECT_TRUE(dialogs_->Calls().empty());
  EXPECT_EQ(kernel_->Calls(), "") << "no kernel loaded without the window";
}

}  // namespace
}  // namespace ql::qln4ax::test
