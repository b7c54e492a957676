// Turns key strings into MacroItems. Parsing is additive: each text's items,
// closed by an End item, are appended behind those of the texts before it,
// so that the list can serve as the key-macro runner's queue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "macros/keystringlexer.h"
#include "macros/macroitem.h"

namespace ql {

class KeyStringParser {
 public:
  KeyStringParser();

  // Parses one text with the option word and appends its items, every one
  // carrying the tag, then an End item. A malformed construct records a
  // TE_MACRO_* code, a 0-based position and a detail text, and stops the
  // parse after that item: the items read so far stay in the list and no
  // End item follows. The position is the index of the token at which the
  // fault showed (for an unknown directive, variable or a string operand,
  // the token right after it), of the opening delimiter of an unmatched
  // delimited string, or of the item's start for a function name that does
  // not resolve. Returns the recorded code, 0 when the text parsed. Each
  // parse starts with no error recorded.
  int32_t Parse(std::u16string_view text, uint32_t tag, uint32_t options);

  // The last item of the list; the list must not be empty.
  MacroItem& LastItem();
  // The next automatic label, "_" and the counter in upper-case hexadecimal;
  // the counter is never reset, so labels stay unique along the queue.
  std::u16string NewLabel();

  std::vector<MacroItem>& Items() { return items_; }
  const std::vector<MacroItem>& Items() const { return items_; }
  // Option word of the last parse.
  uint32_t Options() const { return options_; }
  int32_t ErrorCode() const { return errorCode_; }
  int32_t ErrorPosition() const { return errorPosition_; }
  const std::u16string& ErrorDetail() const { return errorDetail_; }
  bool HasError() const { return errorCode_ != 0; }

 protected:
  // Records an error; a later one replaces it.
  void RecordError(int32_t code, int32_t position, std::u16string_view detail);

 private:
  void ParseItem(KeyStringLexer& lex, MacroItem& item);
  static void ParseText(KeyStringLexer& lex, MacroItem& item);
  static void ParseEscapedChar(KeyStringLexer& lex, MacroItem& item);
  void ParseBraceItem(KeyStringLexer& lex, MacroItem& item);
  static void ParseKeyName(KeyStringLexer& lex, MacroItem& item);
  static std::u16string ParseIdentifier(KeyStringLexer& lex);
  void ParseDotFunction(KeyStringLexer& lex, MacroItem& item);
  void ParseDirective(KeyStringLexer& lex, MacroItem& item);
  void ParseGotoTarget(KeyStringLexer& lex, MacroItem& item);
  static void ParseLabel(KeyStringLexer& lex, MacroItem& item);
  void ParseEscapeFunction(KeyStringLexer& lex, MacroItem& item);
  void ParseDelimitedString(KeyStringLexer& lex, MacroItem& item);

  // Function arguments, numbers, strings and conditions. Those returning
  // bool answer false when they recorded a syntax error.
  void ParseArguments(KeyStringLexer& lex, MacroItem& item);
  bool ParseOperand(KeyStringLexer& lex, MacroOperand& operand);
  bool ParseQuotedString(KeyStringLexer& lex, MacroOperand& operand);
  bool ParseNumber(KeyStringLexer& lex, MacroOperand& operand);
  void ResolveFunction(MacroItem& item);
  void ParseCondition(KeyStringLexer& lex, MacroCondition& condition);
  bool ParseComparison(KeyStringLexer& lex, MacroCondition& condition);

  void RecordSyntaxError(const KeyStringLexer& lex, std::u16string_view detail = {});

  std::vector<MacroItem> items_;
  uint32_t options_;
  int32_t errorPosition_ = 0;
  int32_t errorCode_ = 0;
  std::u16string errorDetail_;
  uint32_t labelCounter_ = 0;
};

}  // namespace ql
