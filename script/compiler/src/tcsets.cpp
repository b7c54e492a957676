#include "scriptcompiler/tcsets.h"

#include <algorithm>
#include <array>

#include "text/format.h"

namespace ql::script::compiler {
namespace {

struct Keyword {
  std::string_view spelling;
  int32_t token;
};

// Sorted by spelling without regard to case, for the bisection.
constexpr std::array<Keyword, 80> kKeywords = {{
    {"Alias", 324},        {"And", 259},           {"Any", 322},
    {"Append", 333},       {"As", 282},            {"BasicLib", 323},
    {"Begin", 300},        {"Button", 304},        {"ButtonGroup", 315},
    {"ByVal", 321},        {"Call", 319},          {"CancelButton", 303},
    {"Caption", 314},      {"Case", 346},          {"CheckBox", 305},
    {"Close", 334},        {"ComboBox", 306},      {"Declare", 318},
    {"Dialog", 301},       {"Dim", 279},           {"Do", 342},
    {"Double", 289},       {"Else", 276},          {"ElseIf", 277},
    {"End", 278},          {"Error", 329},         {"Event", 328},
    {"Exit", 326},         {"Explicit", 291},      {"For", 295},
    {"Function", 320},     {"GetSessionList", 349}, {"Gosub", 345},
    {"Goto", 292},         {"GroupBox", 311},      {"If", 274},
    {"Input", 331},        {"Integer", 286},       {"Is", 347},
    {"LBound", 341},       {"Let", 298},           {"Lib", 325},
    {"Line", 336},         {"ListBox", 307},       {"Long", 287},
    {"Loop", 344},         {"Mod", 263},           {"Name", 339},
    {"NewMouseEvent", 350}, {"Next", 296},         {"NoEcho", 310},
    {"Not", 299},          {"OkButton", 302},      {"On", 327},
    {"Open", 335},         {"Option", 290},        {"OptionButton", 312},
    {"OptionGroup", 313},  {"Or", 258},            {"Output", 332},
    {"Print", 337},        {"Redim", 280},         {"Resume", 330},
    {"Select", 348},       {"Shared", 281},        {"Single", 288},
    {"Static", 316},       {"Step", 297},          {"String", 284},
    {"Sub", 317},          {"Text", 308},          {"TextBox", 309},
    {"Then", 275},         {"To", 283},            {"UBound", 340},
    {"Until", 343},        {"Variant", 285},       {"Wend", 294},
    {"While", 293},        {"Write", 338},
}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

}  // namespace

size_t KeywordCount() { return kKeywords.size(); }

int32_t FindKeyword(std::string_view name) {
  const auto found = std::lower_bound(
      kKeywords.begin(), kKeywords.end(), name,
      [](const Keyword& entry, std::string_view key) { return LessIgnoringCase(entry.spelling, key); });
  if (found == kKeywords.end() || LessIgnoringCase(name, found->spelling)) return 0;
  return found->token;
}

std::string_view KeywordSpelling(int32_t token) {
  for (const Keyword& entry : kKeywords) {
    if (entry.token == token) return entry.spelling;
  }
  return {};
}

std::string DescribeToken(int32_t token, std::string_view text) {
  std::string description;
  if (token >= 1 && token <= 254) {
    const bool printable = token >= 0x20 && token < 0x7F;
    description = printable ? FormatA("char '%c'", token) : FormatA("char 0x%2.2X", token);
  } else if (const std::string_view spelling = KeywordSpelling(token); !spelling.empty()) {
    description = FormatA("keyword '%s'", spelling);
  } else {
    switch (token) {
      case kTokenString: description = FormatA("string constant \"%s\"", text); break;
      case kTokenIdentifier: description = FormatA("identifier '%s'", text); break;
      case kTokenInteger: description = FormatA("integer constant '%s'", text); break;
      case kTokenLong: description = FormatA("long integer constant '%s'", text); break;
      case kTokenSingle: description = FormatA("single prec. constant '%s'", text); break;
      case kTokenDouble: description = FormatA("double prec. constant '%s'", text); break;
      case kTokenDate: description = FormatA("date/time literal #%s#", text); break;
      case kTokenEndOfLine: description = "EOL"; break;
      case kTokenBuiltinName:
      case kTokenProcName: description = FormatA("proc name '%s'", text); break;
      default: description = FormatA("token '%s'", text); break;
    }
  }
  if (description.size() > kTokenDescriptionRoom) description.resize(kTokenDescriptionRoom);
  return description;
}

}  // namespace ql::script::compiler
