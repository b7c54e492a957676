#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "scriptcompiler/tcsets.h"

namespace ql::script::compiler::test {
namespace {

TEST(ScriptKeywords, EveryKeywordIsFoundInAnyCase) {
  EXPECT_EQ(KeywordCount(), 80u);
  int32_t found = 0;
  for (int32_t token = 258; token <= 350; ++token) {
    const std::string spelling(KeywordSpelling(token));
    if (spelling.empty()) continue;
    ++found;
    std::string upper = spelling;
    std::string lower = spelling;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindKeyword(spelling), token) << spelling;
    EXPECT_EQ(FindKeyword(upper), token) << upper;
    EXPECT_EQ(FindKeyword(lower), token) << lower;
  }
  EXPECT_EQ(found, 80);
}

TEST(ScriptKeywords, NamesThatAreNotKeywords) {
  const struct {
    const char* name;
    int32_t token;
  } cases[] = {
      {"Wend", 294}, {"WEND", 294}, {"wend", 294}, {"Text$", 0}, {"Input$", 0},
      {"Mid", 0},    {"", 0},       {"Ifx", 0},    {"I", 0},     {"Zzz", 0},
      {"Or", 258},   {"Mod", 263},  {"And", 259},  {"NewMouseEvent", 350},
  };
  for (const auto& c : cases) EXPECT_EQ(FindKeyword(c.name), c.token) << c.name;
}

TEST(ScriptKeywords, TokenDescriptions) {
  const struct {
    int32_t token;
    const char* text;
    const char* description;
  } cases[] = {
      {1, "", "char 0x01"},
      {'(', "(", "char '('"},
      {kTokenLoop, "LOOP", "keyword 'Loop'"},
      {kTokenEndOfLine, "", "EOL"},
      {kTokenString, "ab", "string constant \"ab\""},
      {kTokenIdentifier, "x.y", "identifier 'x.y'"},
      {kTokenInteger, "10", "integer constant '10'"},
      {kTokenLong, "10&", "long integer constant '10&'"},
      {kTokenSingle, "1.5", "single prec. constant '1.5'"},
      {kTokenDouble, "1D2", "double prec. constant '1D2'"},
      {kTokenDate, "1/2/3", "date/time literal #1/2/3#"},
      {kTokenBuiltinName, "Mid$", "proc name 'Mid$'"},
      {kTokenGreaterEqual, ">=", "token '>='"},
      {kTokenEndOfInput, "", "token ''"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeToken(c.token, c.text), c.description) << c.token;
}

TEST(ScriptKeywords, LongDescriptionIsCutToItsRoom) {
  const std::string name(300, 'a');
  const std::string description = DescribeToken(kTokenIdentifier, name);
  EXPECT_EQ(description.size(), kTokenDescriptionRoom);
  EXPECT_EQ(description.rfind("identifier 'aaa", 0), 0u);
}

}  // namespace
}  // namespace ql::script::compiler::test
