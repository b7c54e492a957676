#include "basicengine/basictask.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "basicengine/enginelog.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "script/scriptlanguage.h"
#include "script/compiledimage.h"
#include "scriptcompiler/tccompile.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

std::string OrEmpty(const char* text) { return text ? std::string(text) : std::string(); }

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadScriptFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TScriptTask::TScriptTask(const char* text, HMODULE kernel, HWND window, uint64_t session, const char* caption,
                         const char* file, const char* includePath, const char* arguments)
    : window_(window),
      caption_(OrEmpty(caption)),
      file_(OrEmpty(file)),
      includePath_(OrEmpty(includePath)),
      arguments_(OrEmpty(arguments)),
      // The window-hosting exports only where the kernel has a window.
      client_(GetProcAddress(kernel, "ProcessWindowsMessage") != nullptr, kernel, session),
      builtins_(client_, this, window, arguments_) {
  SetUpLanguage();
  state_ = Machine::kCompiling;
  const std::string source = OrEmpty(text);
  if (!source.empty()) {
    Compile(source);
  } else if (std::optional<std::string> read = ReadScriptFile(file_)) {
    Compile(*read);
  } else {
    compileErrors_ += "could not open script file:\r\n" + file_;
    ++compileErrorCount_;
    FailCompile();
  }
}

TScriptTask::~TScriptTask() = default;

void TScriptTask::Compile(const std::string& source) {
  script::compiler::CompileResult result;
  const script::compiler::DiskIncludeFiles files;
  script::compiler::CompileScript(source, result, includePath_, file_, files);
  compileErrors_ += result.errorText;
  compileErrorCount_ += result.errorCount;
  if (compileErrorCount_ > 0) {
    FailCompile();
    return;
  }
  std::string why;
  std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(std::move(result.image), &why);
  if (!image) {
    // An image this engine cannot run ends the task without a message.
    state_ = Machine::kEnded;
    return;
  }
  machine_ = std::make_unique<script::TScriptTask>(std::move(*image), static_cast<script::ScriptReporter&>(*this),
                                                   &builtins_);
  builtins_.TakeOver(*machine_);
  // The main call frame, which keeps the top level's On Error setting.
  machine_->History().Push(0, machine_->Variables().Top(), 0, machine_->CellBase(), 0);
  // Every script starts the same pseudo-random sequence.
  std::srand(1);
  state_ = machine_->State() == Machine::kRunning ? Machine::kRunning : Machine::kEnded;
}

void TScriptTask::SetUpLanguage() {
  static bool done = false;
  if (done) return;
  try {
    const std::string language = client_.GetTextPropertyOrThrow("InterfaceLanguage");
    const std::string directory = client_.GetTextPropertyOrThrow("LanguageFilesDir");
    script::ScriptLanguage().SetDirectory(Latin1ToUtf16(directory));
    script::ScriptLanguage().SetLanguage(Latin1ToUtf16(language));
    done = true;
  } catch (const TQuillonBase::invalid_key&) {
    // The texts stay English; the next task asks again.
  }
}

void TScriptTask::FailCompile() {
  state_ = Machine::kCompileFailed;
  WriteAlways(u"Script Compile Errors: " + Latin1ToUtf16(caption_.empty() ? file_ : caption_));
  WriteAlways(Latin1ToUtf16(compileErrors_));
  // Over the session window the errors are shown as well; Help asks the
  // session's clients for the topic on script errors.
  if (!window_) return;
  TextReportSpec report;
  report.caption = u"Script Compile Errors";
  report.text = Latin1ToUtf16(compileErrors_);
  report.help = [this] { client_.ShowHelpTopic("scripts.errors"); };
  ShowTextReport(report, window_);
}

// The error texts are always traced, so that a host program without a
// window system can tell why a script stopped.
void TScriptTask::ShowRunTimeError(const std::u16string& caption, const std::u16string& text) {
  WriteAlways(caption + u": " + text);
  MessageBoxW(window_, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

int32_t TScriptTask::RunSlice() {
  // The interrupted code stands still while one of its handlers runs.
  if (inSlice_ || (machine_ && machine_->EventHandlerDepth() > 0)) return Machine::kRunning;
  inSlice_ = true;
  hasWork_ = false;
  if (state_ == Machine::kRunning || state_ == Machine::kAborting) {
    if (machine_->State() == Machine::kRunning) hasWork_ = builtins_.RunSlice(*machine_);
    if (machine_->State() == Machine::kAborting) {
      if (!machine_->FatalText().empty()) {
        WriteAlways(std::u16string(script::kInternalErrorCaption) + u": " + machine_->FatalText());
        MessageBoxW(nullptr, machine_->FatalText().c_str(), script::kInternalErrorCaption, MB_OK | MB_ICONERROR);
      }
      state_ = Machine::kEnded;
    } else if (machine_->State() == Machine::kEnded) {
      state_ = Machine::kEnded;
    }
  }
  inSlice_ = false;
  return state_;
}

}  // namespace ql::basic
