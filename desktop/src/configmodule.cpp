// The terminal control's use of the configuration module: the macro
// assistant and the configuration dialogs, the module loaded for each call
// and freed at its end.
#include <algorithm>
#include <vector>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/configmodule.h"
#include "desktop/quillonctrl.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

std::u16string& ModuleDirectory() {
  static auto* directory = new std::u16string;
  return *directory;
}

// A bare name resolves in the directory of the program this code is part
// of, resolved here so that no caller's place counts.
HMODULE LoadConfigModule() {
  const std::u16string path =
      ModuleDirectory().empty()
          ? Utf8ToUtf16(ResolveLibraryPath(kConfigModuleName, reinterpret_cast<const void*>(&LoadConfigModule)))
          : ModuleDirectory() + u"/" + kConfigModuleName;
  return LoadLibraryW(path.c_str());
}

// The module for the length of one call.
class LoadedConfigModule {
 public:
  LoadedConfigModule() : module_(LoadConfigModule()) {}
  ~LoadedConfigModule() {
    if (module_) FreeLibrary(module_);
  }
  LoadedConfigModule(const LoadedConfigModule&) = delete;
  LoadedConfigModule& operator=(const LoadedConfigModule&) = delete;

  bool Loaded() const { return module_ != nullptr; }
  template <typename Function>
  Function Find(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(module_, name));
  }

 private:
  HMODULE module_;
};

// The emulation's key names, each ended by a zero, and one zero more; a
// lone zero without a table.
std::u16string KeyNameList(wxQuillonCtrl& control) {
  std::u16string list;
  KeyTableRequestRecord request{};
  if (control.Kernel.CustomMessage &&
      control.Kernel.CustomMessage(control.Session, kKernelMsgKeyNameTable, 0, reinterpret_cast<uint64_t>(&request)) ==
          0 &&
      request.table) {
    for (const auto* entry = static_cast<const EmKeyListEntry*>(request.table); entry->id > 0; ++entry) {
      if (entry->name) list += View(entry->name);
      list += u'\0';
    }
  }
  list += u'\0';
  return list;
}

HWND TerminalWindow(wxQuillonCtrl& control) {
  HWND window = nullptr;
  if (control.Kernel.CustomMessage)
    control.Kernel.CustomMessage(control.Session, kKernelMsgWindowHandle, 0, reinterpret_cast<uint64_t>(&window));
  return window;
}

}  // namespace

void SetConfigModuleDirectory(const std::u16string& directory) { ModuleDirectory() = directory; }

void wxQuillonCtrl::PostErrorRecord(int32_t errorId, const std::u16string& text) {
  if (Session == 0 || !Kernel.CustomMessage) return;
  ErrorPostRecord record{};
  record.Size = sizeof record;
  record.errorId = errorId;
  record.text = text.c_str();
  record.intParam = 0;
  record.level = 2;
  Kernel.CustomMessage(Session, kKernelMsgPostError, 0, reinterpret_cast<uint64_t>(&record));
}

int32_t wxQuillonAppCtrl::RunMacroAssist(std::u16string& macro) {
  const LoadedConfigModule module;
  if (!module.Loaded()) {
    PostErrorRecord(TE_MODULE_LOAD_FAIL, kConfigModuleName);
    return 0;
  }
  const auto assist = module.Find<MacroAssistFunction>("fnMacroAssist");
  if (!assist) {
    PostErrorRecord(TE_MODULE_INVALID, u"exported function \"fnMacroAssist\" not found in module");
    return TE_MODULE_INVALID;
  }
  const std::u16string keyNames = KeyNameList(*this);
  const HWND terminal = TerminalWindow(*this);
  const uint64_t capacity = std::max<uint64_t>(kMacroAssistMinimumCapacity, 2 * macro.size());
  std::vector<char16_t> buffer(capacity, u'\0');
  std::copy_n(macro.begin(), std::min<size_t>(macro.size(), capacity - 1), buffer.begin());
  const int32_t result = assist(Handle(), buffer.data(), capacity, keyNames.c_str(), terminal, kMacroAssistMode);
  if (result == 0) {
    buffer.back() = u'\0';
    macro = std::u16string(View(buffer.data()));
  }
  return result;
}

int32_t wxQuillonAppCtrl::RunConfigDialogs(int32_t moduleId) {
  const bool wasOpen = ConfigDialogsOpen;
  ConfigDialogsOpen = true;
  int32_t result = 0;
  {
    const LoadedConfigModule module;
    if (!module.Loaded()) {
      PostErrorRecord(TE_MODULE_LOAD_FAIL, kConfigModuleName);
    } else if (const auto run = module.Find<RunConfig2WFunction>("fnRunConfig2W"); !run) {
      PostErrorRecord(TE_MODULE_INVALID, u"exported function \"fnRunConfig2W\" not found in module");
    } else {
      for (;;) {
        std::u16string xml;
        if (const int32_t read = GetConfigXml(moduleId, xml); read != 0) {
          PostErrorRecord(read, u"ConfigGetXML failed");
          result = read;
          break;
        }
        const uint64_t length = xml.size() + xml.size() / 2;
        std::vector<char16_t> output(length + 1, u'\0');
        int32_t status = 0;
        if (run(xml.c_str(), Handle(), output.data(), length, &status) != 0) break;
        int32_t applied = kKernelFunctionUnbound;
        if (Kernel.ConfigSetXMLW) applied = Session == 0 ? kNoSession : Kernel.ConfigSetXMLW(Session, moduleId, output.data());
        if (applied != 0) {
          PostErrorRecord(applied, u"ConfigSetXML failed");
          result = applied;
          break;
        }
        if (status != 3) break;
      }
    }
  }
  ConfigDialogsOpen = wasOpen;
  return result;
}

int32_t wxQuillonCtrl::GetVersionReport(std::u16string& report) {
  if (!Kernel.CustomMessage) return kKernelFunctionUnbound;
  if (Session == 0) return kNoSession;
  std::vector<char16_t> buffer(2000, u'\0');
  VersionReportRecord record;
  record.buffer = buffer.data();
  record.capacity = buffer.size();
  int32_t result =
      static_cast<int32_t>(Kernel.CustomMessage(Session, kKernelMsgVersionReport, 0, reinterpret_cast<uint64_t>(&record)));
  if (result == TE_BUFFTOOSMALL && record.needed > buffer.size()) {
    buffer.assign(record.needed, u'\0');
    record.buffer = buffer.data();
    record.capacity = buffer.size();
    result = static_cast<int32_t>(
        Kernel.CustomMessage(Session, kKernelMsgVersionReport, 0, reinterpret_cast<uint64_t>(&record)));
  }
  if (result == 0) {
    buffer.back() = u'\0';
    report = std::u16string(View(buffer.data()));
  }
  return result;
}

}  // namespace ql::desktop
