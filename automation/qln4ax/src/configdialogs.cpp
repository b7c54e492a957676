// The configuration dialogs run from the control: the configuration module
// qln4cfg loaded from the control's own directory for one call, the
// session's configuration of one module handed to its dialogs as XML, the
// edited XML written back, and again when the user chose another module in
// the dialogs; failures posted to the session as its own messages.
#include <algorithm>
#include <string>

#include "api/configmodule.h"
#include "api/kernelmessages.h"
#include "automationcommon/sessionmembers.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "qln4ax/quillon4.h"

namespace ql::qln4ax {
namespace {

// The module's name as the texts give it; the loader maps it to the
// library's file, qln4cfg.so.
constexpr char16_t kConfigModuleName[] = u"qln4cfg.dll";
constexpr int32_t kAlertError = 2;
// The dialogs' result buffer: at least this many characters, or twice the
// description's length when that is more, so that a long configuration
// still fits once edited.
constexpr size_t kResultUnits = 64000;
// The dialogs' status: another module was chosen, whose configuration the
// kernel has loaded.
constexpr int32_t kStatusModuleChanged = 3;

// A BSTR freed when it goes.
class OwnedText {
 public:
  OwnedText() = default;
  explicit OwnedText(std::u16string_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~OwnedText() { SysFreeString(text_); }
  OwnedText(const OwnedText&) = delete;
  OwnedText& operator=(const OwnedText&) = delete;
  BSTR* Address() { return &text_; }
  const char16_t* Text() const { return text_ ? text_ : u""; }
  // Up to the first NUL: the kernel's description ends with one.
  size_t Length() const { return std::char_traits<char16_t>::length(Text()); }

 private:
  BSTR text_ = nullptr;
};

// The configuration module for the length of one call.
class LoadedModule {
 public:
  explicit LoadedModule(const std::u16string& path) : module_(LoadLibraryW(path.c_str())) {}
  ~LoadedModule() {
    if (module_) FreeLibrary(module_);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  bool Loaded() const { return module_ != nullptr; }
  RunConfig2WFunction RunConfig() const {
    return reinterpret_cast<RunConfig2WFunction>(GetProcAddress(module_, "fnRunConfig2W"));
  }

 private:
  HMODULE module_;
};

}  // namespace

void CQuillon4::ReportMessage(int32_t alertLevel, int32_t code, const std::u16string& text, int32_t intParam) {
  if (client_.session == 0 || !client_.entries.CustomMessage) return;
  ErrorPostRecord record{};
  record.Size = sizeof(ErrorPostRecord);
  record.errorId = code;
  record.text = text.c_str();
  record.intParam = intParam;
  record.level = alertLevel;
  client_.entries.CustomMessage(client_.session, kKernelMsgPostError, 0, reinterpret_cast<uint64_t>(&record));
}

HRESULT CQuillon4::ConfigModule(INT moduleId, INT* result) {
  int32_t reported = 0;
  const auto report = [&](int32_t code, const std::u16string& text) {
    ReportMessage(kAlertError, code, text, 0);
    reported = code;
  };
  try {
    // By full path from the control's directory, never from a search path.
    const LoadedModule module(controlDirectory_ + kConfigModuleName);
    const RunConfig2WFunction runConfig = module.Loaded() ? module.RunConfig() : nullptr;
    if (!module.Loaded()) {
      report(TE_MODULE_LOAD_FAIL, kConfigModuleName);
    } else if (!runConfig) {
      report(TE_MODULE_INVALID, u"exported function \"fnRunConfig2W\" not found in module");
    } else {
      int32_t dialogStatus = 0;
      do {
        OwnedText xml;
        // Without a session the kernel is not asked, and nothing can be
        // reported; Result still says why.
        INT status = client_.session == 0 ? TE_SESSION_NOT_CREATED : 0;
        if (status == 0 && automation::members::ConfigGetXML(client_, moduleId, xml.Address(), &status) != S_OK)
          status = TE_FAIL;
        if (status != 0) {
          report(status, u"ConfigGetXML failed");
          break;
        }
        std::u16string buffer(std::max(kResultUnits, 2 * xml.Length()), u'\0');
        dialogStatus = 0;
        const int32_t answer = runConfig(xml.Text(), window_, buffer.data(), buffer.size(), &dialogStatus);
        if (answer == TE_BUFFTOOSMALL) report(TE_BUFFTOOSMALL, u"configuration result too long");
        // Cancelled, too long or failed: nothing is written back.
        if (answer != 0) break;
        buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
        OwnedText edited(buffer);
        automation::members::ConfigSetXML(client_, moduleId, edited.Address(), &status);
        if (status != 0) {
          report(status, u"ConfigSetXML failed");
          break;
        }
      } while (dialogStatus == kStatusModuleChanged);
    }
  } catch (...) {
    return S_FALSE;
  }
  client_.lastResult = reported;
  if (result) *result = reported;
  return S_OK;
}

}  // namespace ql::qln4ax
