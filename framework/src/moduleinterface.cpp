#include "framework/moduleinterface.h"

#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "framework/systemerror.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The system's text for a failed load; for a file that is there but does not
// load, the loader's own words say why (a missing symbol, a wrong format).
std::u16string LoadFailureText(DWORD error) {
  std::u16string text = FormatSystemError(error);
  if (error == ERROR_BAD_EXE_FORMAT) {
    const std::string loaderText = ql::LastLoadErrorText();
    if (!loaderText.empty()) text += u" " + ql::Utf8ToUtf16(loaderText);
  }
  return text;
}

}  // namespace

TModuleInterface::TModuleInterface(ql::TraceLogOwner* owner, HMODULE module) : module_(module) { SetOwner(owner); }

TModuleInterface::~TModuleInterface() { Unload(); }

void TModuleInterface::SetOwner(ql::TraceLogOwner* owner) {
  owner_ = owner;
  traceLog_ = owner ? owner->TraceLog() : nullptr;
}

int32_t TModuleInterface::Load(const char16_t* path, bool quiet) {
  Unload();
  module_ = LoadLibraryW(path);
  if (!module_) {
    const std::u16string message = LoadFailureText(GetLastError());
    SetError(u"Error loading module '" + std::u16string(ql::View(path)) + u"' : " + message, TE_MODULE_INVALID,
             quiet ? nullptr : traceLog_);
  }
  owned_ = true;
  if (module_) {
    ResolveExports();
    bound_ = true;
    ModuleLoaded();
  }
  return errorCode_;
}

void TModuleInterface::Attach(HMODULE module) {
  ClearExports();
  if (!module) return;
  module_ = module;
  errorCode_ = 0;
  errorText_.clear();
  missingExports_.clear();
  ResolveExports();
  bound_ = true;
  ModuleLoaded();
}

void TModuleInterface::Unload() {
  if (owned_ && module_) FreeLibrary(module_);
  owned_ = false;
  module_ = nullptr;
  errorCode_ = 0;
  errorText_.clear();
  missingExports_.clear();
  bound_ = false;
  ClearExports();
}

// Every name is looked up, also after one was missing, so that a module
// that lacks one export still has every other one bound; the error names
// all that are missing, and each is traced as it is found missing.
FARPROC TModuleInterface::GetExport(const char* name) {
  if (!module_ || !name) return nullptr;
  if (FARPROC entry = GetProcAddress(module_, name)) return entry;
  if (FARPROC entry = GetProcAddress(module_, (std::string("_") + name).c_str())) return entry;
  const std::u16string missing = ql::Latin1ToUtf16(name);
  if (traceLog_) traceLog_->Write(2, kTraceGroupErrors, u"exported function " + missing + u" not found in module");
  missingExports_.push_back(missing);
  std::u16string names;
  for (const std::u16string& entry : missingExports_) names += (names.empty() ? u"" : u", ") + entry;
  SetError(missingExports_.size() == 1 ? u"exported function " + names + u" not found in module"
                                       : u"exported functions " + names + u" not found in module",
           TE_MODULE_INVALID, nullptr);
  return nullptr;
}

void TModuleInterface::SetError(std::u16string_view text, int32_t code, TDebugLog* log) {
  errorCode_ = code;
  errorText_ = text;
  if (log) log->Write(2, kTraceGroupErrors, errorText_);
}

}  // namespace ql
