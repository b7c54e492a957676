#include "basicengine/quillonbase.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/loader.h"

namespace ql::basic {

namespace {

// The first buffer of a text property, in bytes.
constexpr uint64_t kFirstPropertyBuffer = 1024;
constexpr int32_t kPropertyText = 1;
constexpr int32_t kPropertyInteger = 0;

}  // namespace

TQuillonBase::TQuillonBase(bool gui, HMODULE kernel, uint64_t session) : gui_(gui) {
  ClearBindings();
  kernel_ = kernel;
  BindKernel();
  session_ = session;
}

FARPROC TQuillonBase::ResolveExport(const char* name) const {
  if (FARPROC address = GetProcAddress(kernel_, name)) return address;
  if (FARPROC address = GetProcAddress(kernel_, (std::string("_") + name).c_str())) return address;
  throw std::logic_error(std::string(name) + ": not in DLL");
}

void TQuillonBase::BindKernel() {
#define QL_BIND(name) name##_ = reinterpret_cast<decltype(&::name)>(ResolveExport(#name));
  QL_KERNEL_CLIENT_EXPORTS(QL_BIND)
  if (gui_) {
    QL_KERNEL_WINDOW_EXPORTS(QL_BIND)
  }
#undef QL_BIND
}

void TQuillonBase::ClearBindings() {
#define QL_CLEAR(name) name##_ = nullptr;
  QL_KERNEL_CLIENT_EXPORTS(QL_CLEAR)
  QL_KERNEL_WINDOW_EXPORTS(QL_CLEAR)
#undef QL_CLEAR
}

int32_t TQuillonBase::SessionGetCount(uint64_t* count) {
  if (!SessionGetCount_) return TE_FAIL;
  return SessionGetCount_(count);
}

int64_t TQuillonBase::SetIntProperty(const char* name, int32_t value) {
  if (!PropSetValueM_) return TE_NULLPOINTERACCESS;
  return PropSetValueM_(session_, name, kPropertyInteger, &value);
}

int64_t TQuillonBase::SetTextProperty(const char* name, const char* text) {
  if (!PropSetValueM_) return TE_NULLPOINTERACCESS;
  return PropSetValueM_(session_, name, kPropertyText, text);
}

int64_t TQuillonBase::GetTextProperty(const char* name, std::string& text) {
  if (!PropGetValueM_) return TE_NULLPOINTERACCESS;
  std::vector<char> buffer(kFirstPropertyBuffer, '\0');
  uint64_t size = buffer.size();
  int64_t answer = PropGetValueM_(session_, name, kPropertyText, buffer.data(), &size);
  if (answer == TE_BUFFTOOSMALL) {
    buffer.assign(size + 1, '\0');
    size = buffer.size();
    answer = PropGetValueM_(session_, name, kPropertyText, buffer.data(), &size);
  }
  if (answer == 0) text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
  return answer;
}

std::string TQuillonBase::GetTextPropertyOrThrow(const char* name) {
  std::string text;
  if (GetTextProperty(name, text) != 0) throw invalid_key();
  return text;
}

}  // namespace ql::basic
