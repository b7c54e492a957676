/*
 * Writes a number list to a profile store, dropping one final blank for INI files only.
 */
#include "schemevalues.h"

namespace ql {

void WriteNumberList(TProfileStore& store, const char16_t* section, const char16_t* key, std::u16string list) {
  if (store.Kind() == kProfileStoreIni && !list.empty() && list.back() == u' ') list.pop_back();
  store.WriteString(section, key, list.c_str());
}

}  // namespace ql
