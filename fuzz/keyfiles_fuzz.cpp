// Key-string sections and key-description files from arbitrary input: the
// input is a keyboard file whose key-string sections are loaded into lists,
// and a key-description file whose names are read for every physical key.
// A list holds only non-empty texts of at most 255 characters in descending
// order of key number; a list without repeated key numbers saves and loads
// back the same; every key has a name of at most 199 characters.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "framework/inicache.h"
#include "framework/profilestore.h"
#include "fuzzfail.h"
#include "guikeyboard/keyboard.h"
#include "guikeyboard/keynames.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

const KeyString& At(const DataList& list, int32_t index) { return static_cast<const KeyString&>(list.At(index)); }

// True when no key number repeats.
bool CheckList(const DataList& list) {
  std::set<int32_t> numbers;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const KeyString& key = At(list, i);
    if (key.Text().empty()) Fail("an empty key string was loaded");
    if (key.Text().size() > Keyboard::kKeyStringUnits) Fail("a key string is longer than 255 characters");
    if (i > 0 && At(list, i - 1).KeyNumber() < key.KeyNumber()) Fail("the list is out of order");
    numbers.insert(key.KeyNumber());
  }
  return numbers.size() == static_cast<size_t>(list.Count());
}

void CheckSame(const DataList& saved, const DataList& loaded) {
  if (saved.Count() != loaded.Count()) Fail("a saved list loaded with another count");
  for (int32_t i = 0; i < saved.Count(); ++i)
    if (At(saved, i).KeyNumber() != At(loaded, i).KeyNumber() || At(saved, i).Text() != At(loaded, i).Text())
      Fail("a saved key string loaded otherwise");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile input("input.key");
  static const ScratchFile output("output.key");
  input.Write(data, size);
  output.Write(nullptr, 0);
  IniCacheReload(input.Path().c_str());
  IniCacheReload(output.Path().c_str());

  for (const char16_t* section : {u"KeyStrings", u"termvt_KeyStrings", u"English Default"}) {
    DataList list;
    Keyboard::LoadKeyStringSection(kProfileStoreIni, input.Path(), section, list);
    if (!CheckList(list)) continue;
    Keyboard::SaveKeyStringSection(kProfileStoreIni, output.Path(), u"Saved", list);
    DataList loaded;
    Keyboard::LoadKeyStringSection(kProfileStoreIni, output.Path(), u"Saved", loaded);
    CheckSame(list, loaded);
  }

  TGuiSessionProperties settings(nullptr, nullptr);
  settings.SetDefaults(-1);
  settings.UserKeyDescrFName = input.Path();
  const TKeyNames names(settings, u"/nonexistent");
  for (const int32_t code : names.KeyCodes()) {
    const std::u16string name = names.GetKeyName(code);
    if (name.empty() || name.size() > 199) Fail("a key name is empty or too long");
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
