/*
 * Runs the scanner over a text until the end of input and joins the short form of each token with
 * spaces, next to the messages collected on the way.
 */
#include "scannerharness.h"

#include "scriptcompiler/tcsets.h"
#include "text/format.h"

namespace ql::script::compiler::test {

std::string ShortForm(const Token& token) {
  switch (token.number) {
    case kTokenEndOfLine: return "EOL";
    case kTokenIdentifier: return "id:" + std::string(token.saved);
    case kTokenInteger: return FormatA("int:%d", token.integer);
    case kTokenLong: return FormatA("long:%d", token.integer);
    case kTokenSingle: return FormatA("sgl:%g", static_cast<double>(token.single));
    case kTokenDouble: return FormatA("dbl:%g", token.real);
    case kTokenString: return "str:" + std::string(token.saved);
    case kTokenDate: return "date:" + token.text;
    case kTokenBuiltinName:
    case kTokenProcName: return "proc:" + std::string(token.saved);
    case kTokenNotEqual:
    case kTokenLessEqual:
    case kTokenGreaterEqual: return "op:" + token.text;
    default: break;
  }
  // Only numbers without a case above get here; one that has no keyword spelling either is shown
  // as its text in quotes.
  if (const std::string_view keyword = KeywordSpelling(token.number); !keyword.empty()) {
    return "kw:" + std::string(keyword);
  }
  return "'" + token.text + "'";
}

ScanResult ScanText(const std::string& text, const MemoryIncludeFiles& files, bool withLines) {
  RecordingReporter reporter;
  StubCatalogue names;
  TextScratch scratch;
  SourceInput input(text, "main.cvl", {"/inc"}, files);
  Scanner scanner(input, scratch, names, reporter);
  // The scanner is restarted before the first token is asked for.
  scanner.Restart();
  ScanResult result;
  while (scanner.NextToken() != kTokenEndOfInput) {
    if (!result.tokens.empty()) result.tokens += ' ';
    result.tokens += ShortForm(scanner.token());
    if (withLines) result.tokens += FormatA("@%d.%d", scanner.token().fileIndex, scanner.token().line);
  }
  result.messages = std::move(reporter.messages);
  return result;
}

}  // namespace ql::script::compiler::test
