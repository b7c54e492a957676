// The names of a GUI session's physical keys, as the keyboard editors and
// reports show them: the built-in English name of each key of the physical
// key table, unless the key-description file names it for the session's
// keyboard layout; and which modifiers each key may take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/records.h"
#include "guisession/guisessionproperties.h"
#include "platform/guiwindows.h"

namespace ql {

class TKeyNames {
 public:
  // The names the settings choose (UserKeyDescrFName, KeyLayout); a
  // relative description file lies in the global configuration directory.
  TKeyNames(const TGuiSessionProperties& settings, std::u16string globalConfigDir);

  // The key-description file's name for the code, read anew at each call,
  // else the built-in name; "Unknown key" for a code without a row.
  std::u16string GetKeyName(int32_t code) const;
  // The modifiers the key may take: 0 for the six modifier keys, 0x700 for
  // every other code (also one that is not in the table).
  static int32_t GetShiftMask(int32_t code);
  // Right Shift is told from left Shift by its scan code: 0x0010 at scan
  // code 0x36 becomes 0x4010. Always 1: the key goes on.
  static int32_t FilterKey(KeyPressRecord& record, int virtualKey, LPARAM lParam);

  // The codes of the table in its order, followed by -1.
  const std::vector<int32_t>& KeyCodes() const { return keyCodes_; }
  int32_t KeyCount() const { return static_cast<int32_t>(keyCodes_.size()) - 1; }

  // The description file: UserKeyDescrFName ("default.key" when empty),
  // in the global configuration directory unless absolute; and the section
  // of the layout.
  std::u16string DescriptionFile() const;
  std::u16string DescriptionSection() const;

 private:
  std::u16string ReadKeyName(int32_t code) const;
  static std::u16string BuiltInKeyName(int32_t code);

  const TGuiSessionProperties& settings_;
  const std::u16string globalConfigDir_;
  std::vector<int32_t> keyCodes_;
};

}  // namespace ql
