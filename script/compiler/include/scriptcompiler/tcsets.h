// The token numbers the scanner and the parser agree on, the table of the
// language's keywords, and the descriptions of tokens in syntax-error
// messages. A single-character token is numbered by its character code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql::script::compiler {

inline constexpr int32_t kTokenEndOfInput = 0;
inline constexpr int32_t kTokenOr = 258;
inline constexpr int32_t kTokenAnd = 259;
inline constexpr int32_t kTokenNotEqual = 260;
inline constexpr int32_t kTokenLessEqual = 261;
inline constexpr int32_t kTokenGreaterEqual = 262;
inline constexpr int32_t kTokenMod = 263;
inline constexpr int32_t kTokenString = 264;
inline constexpr int32_t kTokenIdentifier = 265;
inline constexpr int32_t kTokenInteger = 266;
inline constexpr int32_t kTokenLong = 267;
inline constexpr int32_t kTokenSingle = 268;
inline constexpr int32_t kTokenDouble = 269;
inline constexpr int32_t kTokenDate = 270;
inline constexpr int32_t kTokenEndOfLine = 271;
inline constexpr int32_t kTokenBuiltinName = 272;
inline constexpr int32_t kTokenProcName = 273;
inline constexpr int32_t kTokenLoop = 344;

// The room a token description has in a message.
inline constexpr size_t kTokenDescriptionRoom = 99;

// The number of keywords in the table.
size_t KeywordCount();

// The keyword's token number, or 0 when the name is not a keyword. The whole
// name counts, a type suffix included ("Text$" is a name); case is ignored.
int32_t FindKeyword(std::string_view name);

// The spelling of the keyword with that token number, or the empty text.
std::string_view KeywordSpelling(int32_t token);

// How a syntax-error message names the token: "char '('", "char 0x01",
// "keyword 'Loop'", "EOL", "identifier 'x'"... text is the token as scanned;
// the description is cut to its room.
std::string DescribeToken(int32_t token, std::string_view text);

}  // namespace ql::script::compiler
