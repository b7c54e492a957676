// One element of a parsed key string, and the text it is written back as.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macros/macrocondition.h"
#include "macros/macrofunctions.h"

namespace ql {

enum class MacroItemKind : uint32_t {
  Placeholder = 0,     // a stray "}"; does nothing
  Text = 1,            // a run of plain characters
  Character = 2,       // one escaped or hex-escaped character
  EmulationKey = 3,    // "{" name "}" or "{." name "}"
  Function = 4,        // "{." name "(" arguments ")}"
  EscapeFunction = 5,  // "\p" "\e" "\v" "\U" "\S" "\E" "\m"
  If = 6,              // "{%if(" condition ")}"
  EndIf = 7,           // "{%endif}"
  While = 8,           // "{%while(" condition ")}"
  Wend = 9,            // "{%wend}"
  Goto = 10,           // "{%goto :" label "}"
  Break = 11,          // "{%break}"; never produced by the parser
  Exit = 12,           // "{%exit}"
  Label = 13,          // "{:" label "}"
  End = 14,            // closes every parsed text
};

struct MacroItem {
  MacroItem(std::u16string label, MacroItemKind kind);

  // Sets the kind and writes the source again.
  void SetKind(MacroItemKind newKind);
  // Rewrites the source from the other fields; Placeholder and End keep
  // theirs. A Function or EscapeFunction whose id has no entry in its
  // table is written as nothing.
  void Serialise();

  // Function arguments; the single parameter of an escape function.
  std::vector<MacroOperand> operands;
  // Of If and While.
  MacroCondition condition;
  MacroItemKind kind;
  // "_" and a counter in upper-case hexadecimal; a Label item carries the
  // user's name instead.
  std::u16string label;
  // Text: its characters; Character: the one character; EmulationKey:
  // "{" name "}".
  std::u16string text;
  char16_t character = 10;
  // A Character written as "\x" with digits.
  bool hexForm = false;
  // The item as written in the text (as the serialiser writes it for items
  // built or rewritten in code).
  std::u16string source;
  // EmulationKey: the key name; Function: the name as written; Goto: the
  // target label; If and While: the label after the end of their block once
  // compiled; Wend: the label of its While.
  std::u16string name;
  // Indexes of the item's first and last characters in its text.
  int32_t start = 0;
  int32_t end = 0;
  // Who sent the text.
  uint32_t tag = 0;
  // Of Function and EscapeFunction items.
  MacroFunctionId functionId = MacroFunctionId::Connect;
  // Of an escape function with a string parameter.
  char16_t delimiter = u'\'';
};

}  // namespace ql
