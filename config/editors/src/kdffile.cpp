#include "cfgeditors/kdffile.h"

#include "framework/paths.h"
#include "text/utf16.h"

namespace ql::cfg {

std::u16string KdfFileName(std::u16string_view kdfPath, std::u16string_view name) {
  return MakeFullPath(kdfPath, name) + u".kdf";
}

std::u16string PcKdfFileName(std::u16string_view kdfPath, std::u16string_view keyboard) {
  return KdfFileName(kdfPath, keyboard.empty() ? std::u16string_view(kDefaultPcKeyboardFile) : keyboard);
}

KdfStream OpenKdfFile(std::u16string_view path) {
  return KdfStream(fopen(Utf16ToUtf8(path).c_str(), "rb"), &std::fclose);
}

}  // namespace ql::cfg
