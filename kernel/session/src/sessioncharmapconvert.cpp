// Upgrading a session's character map that is still in format version 1:
// the converter library beside the kernel rewrites it in place, and the INI
// cache reads it again so that the emulation module sees the new contents.
// A failed conversion is reported and the file is used as it is.
#include <string>

#include "api/charmapconverter.h"
#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr int32_t kFailureLevel = 2;
constexpr int32_t kNoticeLevel = 3;

}  // namespace

void TSession::ConvertCharMapIfOld(const std::u16string& path) {
  if (IniReadInt(u"Version", u"Major", 0, path.c_str()) != 1) return;
  PostError(kNoticeLevel, TE_CHARMAP_CONVERT, path.c_str(), 0);
  RunCharMapConverter(path);
  IniCacheReload(path.c_str());
}

void TSession::RunCharMapConverter(const std::u16string& path) {
  const std::u16string library = kCharmapConverterLibrary;
  const std::u16string libraryPath = MakeFullPath(configDirs_->Directory(TConfigDirs::kProgramsDir), library);
  const HMODULE converter = LoadLibraryW(libraryPath.c_str());
  if (!converter) {
    PostError(kFailureLevel, TE_MODULE_LOAD_FAIL, library.c_str(), static_cast<int32_t>(GetLastError()));
    return;
  }
  const auto convert = reinterpret_cast<CharmapConvV1ToV2Fn>(GetProcAddress(converter, kCharmapConverterExport));
  if (!convert) {
    const std::u16string name = library + u"." + ql::Latin1ToUtf16(kCharmapConverterExport);
    PostError(kFailureLevel, TE_MODULE_LOAD_FAIL, name.c_str(), 0);
    FreeLibrary(converter);
    return;
  }
  char16_t message[kCharmapConverterErrorSize] = {};
  const int32_t result = convert(path.c_str(), message, kCharmapConverterErrorSize);
  if (result != 0) PostError(kFailureLevel, TE_CONVERSION_FAILED, message, result);
  FreeLibrary(converter);
}

}  // namespace ql
