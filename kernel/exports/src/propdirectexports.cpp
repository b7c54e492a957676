#include <algorithm>

#include "api/exports.h"
#include "exportframe.h"
#include "framework/inicache.h"

namespace ql {

namespace {

DWORD ClampSize(uint64_t size) { return static_cast<DWORD>(std::min<uint64_t>(size, 0xFFFFFFFFu)); }

}  // namespace

}  // namespace ql

using namespace ql;

QL_EXPORT int32_t PropReadDirectW(const char16_t* iniFile, const char16_t* section, const char16_t* key,
                                  char16_t* buffer, uint64_t size, const char16_t* defaultValue) {
  IniReadString(section, key, defaultValue, buffer, ClampSize(size), iniFile);
  return TE_OK;
}

QL_EXPORT int32_t PropReadDirectM(const char* iniFile, const char* section, const char* key, char* buffer,
                                  uint64_t size, const char* defaultValue) {
  const ql::WideArgument file(iniFile);
  const ql::WideArgument wideSection(section);
  const ql::WideArgument wideKey(key);
  IniReadStringM(wideSection.Get(), wideKey.Get(), defaultValue, buffer, ClampSize(size), file.Get());
  return TE_OK;
}

// A write that does not reach the file is reported, not answered with 0.
QL_EXPORT int32_t PropWriteDirectW(const char16_t* iniFile, const char16_t* section, const char16_t* key,
                                   const char16_t* value) {
  return IniWriteString(section, key, value, iniFile) ? TE_OK : TE_FILE_OPEN_FAILED;
}

QL_EXPORT int32_t PropWriteDirectM(const char* iniFile, const char* section, const char* key, const char* value) {
  const ql::WideArgument file(iniFile);
  const ql::WideArgument wideSection(section);
  const ql::WideArgument wideKey(key);
  const ql::WideArgument wideValue(value);
  return PropWriteDirectW(file.Get(), wideSection.Get(), wideKey.Get(), wideValue.Get());
}
