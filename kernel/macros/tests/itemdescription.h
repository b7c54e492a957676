// Short readable forms of parsed items and errors, so that tests can state
// a whole parse in one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "macros/keystringparser.h"
#include "macros/macroitem.h"

namespace ql::macros::test {

// Each item by kind, separated by blanks:
//   _            Placeholder        T"ab"        Text
//   C0A / C41x   Character (x: written as "\x")
//   K"Enter"     EmulationKey       F:Pause(10)  Function by its table name
//   E:p(12)      EscapeFunction     E:e|("PATH") with its delimiter
//   If(r<5)  While(r=0)  EndIf  Wend  Goto:top  Break  Exit  Label:top  End
// Characters below 32 and above 126 are written as \xNN or \xNNNN.
std::string Describe(const std::vector<MacroItem>& items);
// As Describe, without telling how characters were written: the meaning of
// the items, which survives writing them back.
std::string DescribeMeaning(const std::vector<MacroItem>& items);
// "" without an error, else code@position and the detail in quotes.
std::string DescribeError(const KeyStringParser& parser);
// Text as UTF-8, for messages.
std::string Show(std::u16string_view text);
// Every item's serialised form, End included (it adds nothing).
std::u16string SerialiseAll(std::vector<MacroItem> items);

}  // namespace ql::macros::test
