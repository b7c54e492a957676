// The run-time error numbers and their texts, translated when the table is
// built; numbers the table lacks read "User defined error".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/languagefiles.h"

namespace ql::script {

class ErrorTable {
 public:
  explicit ErrorTable(const TLanguageFiles& language);
  // The first entry of the number, else the user-defined text.
  const std::u16string& Text(int32_t number) const;

 private:
  std::vector<std::pair<int32_t, std::u16string>> entries_;
  std::u16string userDefined_;
};

// The text of the number in the engine's table, built from the engine's
// language files on first use and kept for the life of the process.
const std::u16string& ErrorText(int32_t number);

}  // namespace ql::script
