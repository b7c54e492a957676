// A small emulation for the tests of the character terminals' shared pieces:
// "ESC z" and a format letter load a delimited text from the host, which it
// keeps with the delimiter that ended it; every other printable character is
// kept as shown text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "emulbase/delimitedtext.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/moduledescriptor.h"

namespace ql::emulbase::test {

// The formats of the loads, by the letter after "ESC z".
// "d": up to 8 characters ended by DEL or CR, a full buffer dropping more.
inline constexpr DelimitedText::Format kDropFormat{8, u"\x7f\r", 0, DelimitedText::WhenFull::kDrop};
// "f": up to 4 characters ended by CR, a full buffer ending the text.
inline constexpr DelimitedText::Format kFinishFormat{4, u"\r", 0, DelimitedText::WhenFull::kFinish};
// "q": up to 8 characters ended by EM (^Y), DLE (^P) quoting the next one.
inline constexpr DelimitedText::Format kQuoteFormat{8, u"\x19", u'\x10', DelimitedText::WhenFull::kDrop};

class TextLoadEmulation : public EmulWrapperBase {
 public:
  explicit TextLoadEmulation(EmulSession& session) : EmulWrapperBase(session) {}

  void Reset(uint64_t, uint64_t, uint64_t) override {}
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }
  void WriteText(const char16_t* text, int32_t count) override { shown.append(text, count); }

  void OnLoad(const ControlParameters& parameters);
  void Loaded(std::u16string_view text, char16_t delimiter);

  // The finished loads with their delimiters, and the text shown.
  std::vector<std::pair<std::u16string, char16_t>> loads;
  std::u16string shown;
  DelimitedText load;
};

const EmModuleDescriptor& TextLoadDescriptor();

}  // namespace ql::emulbase::test
