// Reading layout texts into a keyboard, statement by statement.
#include "cfgeditors/layouttext.h"

#include <charconv>
#include <set>

#include "text/utf16.h"

namespace ql::cfg {
namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

class Reader {
 public:
  explicit Reader(std::string_view fileName) : fileName_(fileName) {}

  LayoutText Read(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      Statement(Tokens(text.substr(start, end - start)));
      start = end + 1;
    }
    if (!result_.keyboard) Fail("no keyboard statement");
    return std::move(result_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw LayoutTextError(std::string(fileName_) + ":" + std::to_string(line_) + ": " + what);
  }

  std::vector<Token> Tokens(std::string_view line) const {
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < line.size()) {
      const char c = line[at];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++at;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        at = QuotedToken(line, at + 1, tokens);
      } else {
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"')
          ++end;
        tokens.push_back({std::string(line.substr(at, end - at)), false});
        at = end;
      }
    }
    return tokens;
  }

  // The text up to the closing quote: "\t" a tab, and a backslash before
  // any other character that character. Answers where the token ends.
  size_t QuotedToken(std::string_view line, size_t at, std::vector<Token>& tokens) const {
    Token token{{}, true};
    for (; at < line.size() && line[at] != '"'; ++at) {
      if (line[at] == '\\' && at + 1 < line.size()) {
        ++at;
        token.text += line[at] == 't' ? '\t' : line[at];
      } else {
        token.text += line[at];
      }
    }
    if (at >= line.size()) Fail("a text without its closing quote");
    tokens.push_back(std::move(token));
    return at + 1;
  }

  // ---- the parts of a statement ----
  const Token& Next(const std::vector<Token>& tokens, size_t& at, const char* what) const {
    if (at >= tokens.size()) Fail(std::string("missing ") + what);
    return tokens[at++];
  }
  int32_t Number(const std::vector<Token>& tokens, size_t& at, const char* what, int32_t lowest = -32768,
                 int32_t highest = 32767) const {
    const Token& token = Next(tokens, at, what);
    std::string_view digits = token.text;
    int base = 10;
    bool negative = false;
    if (!token.quoted && digits.starts_with('-')) {
      negative = true;
      digits.remove_prefix(1);
    }
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
      base = 16;
      digits.remove_prefix(2);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (token.quoted || digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      Fail(std::string(what) + " \"" + token.text + "\" is not a number");
    if (negative) value = -value;
    if (value < lowest || value > highest)
      Fail(std::string(what) + " " + token.text + " is outside " + std::to_string(lowest) + " to " +
           std::to_string(highest));
    return static_cast<int32_t>(value);
  }
  // A quoted UTF-8 text as Latin-1.
  std::string Text(const Token& token, const char* what) const {
    if (!token.quoted) Fail(std::string(what) + " " + token.text + " is not in quotes");
    std::string narrow;
    if (!IsValidUtf8(token.text) || !Utf16ToLatin1(Utf8ToUtf16(token.text), narrow))
      Fail(std::string(what) + " \"" + token.text + "\" has a character outside Latin-1");
    return narrow;
  }
  std::string QuotedText(const std::vector<Token>& tokens, size_t& at, const char* what) const {
    return Text(Next(tokens, at, what), what);
  }
  // Labels until the next word: one, two (by the Shift bit) or eight.
  void Labels(const std::vector<Token>& tokens, size_t& at, std::array<KbKeyShift, kKbShiftIndexes>& entries) const {
    std::vector<std::string> labels;
    while (at < tokens.size() && tokens[at].quoted) labels.push_back(Text(tokens[at++], "label"));
    if (labels.size() != 1 && labels.size() != 2 && labels.size() != kKbShiftIndexes)
      Fail("a key takes 1, 2 or 8 labels, not " + std::to_string(labels.size()));
    for (size_t index = 0; index < entries.size(); ++index) {
      entries[index].label = labels.size() == 1 ? labels[0] : labels.size() == 2 ? labels[index & 1] : labels[index];
      entries[index].disabled = false;
    }
  }
  void End(const std::vector<Token>& tokens, size_t at) const {
    if (at < tokens.size()) Fail("\"" + tokens[at].text + "\" after the end of the statement");
  }

  // ---- statements ----
  void Statement(const std::vector<Token>& tokens) {
    if (tokens.empty()) return;
    if (tokens[0].quoted) Fail("a statement begins with a word, not \"" + tokens[0].text + "\"");
    size_t at = 1;
    const std::string& word = tokens[0].text;
    if (word == "keyboard") return Keyboard(tokens, at);
    if (!result_.keyboard) Fail("the keyboard statement comes first");
    if (word == "layout") return Layout(tokens, at);
    if (!layout_) Fail("\"" + word + "\" before the first layout");
    if (word == "row") {
      x_ = Number(tokens, at, "row x");
      y_ = Number(tokens, at, "row y");
      rowHeight_ = Number(tokens, at, "row height", 0);
      inRow_ = true;
      return End(tokens, at);
    }
    if (!inRow_) Fail("\"" + word + "\" before the layout's first row");
    if (word == "gap") {
      x_ += Number(tokens, at, "gap", 0);
      return End(tokens, at);
    }
    if (word == "key") return Key(tokens, at);
    Fail("unknown statement \"" + word + "\"");
  }

  void Keyboard(const std::vector<Token>& tokens, size_t at) {
    if (result_.keyboard) Fail("a second keyboard statement: a text holds one keyboard");
    result_.entryName = QuotedText(tokens, at, "directory entry");
    result_.keyboard = std::make_unique<GKbKeyboard>(QuotedText(tokens, at, "keyboard name"));
    End(tokens, at);
  }

  void Layout(const std::vector<Token>& tokens, size_t at) {
    const std::string name = QuotedText(tokens, at, "layout name");
    const int32_t labelSize = Number(tokens, at, "label size", 0);
    End(tokens, at);
    result_.keyboard->layouts.push_back(result_.keyboard->CreateLayout(name));
    layout_ = &result_.keyboard->layouts.back();
    layout_->labelSize = labelSize;
    inRow_ = false;
    codes_.clear();
    alternateCodes_.clear();
  }

  void Key(const std::vector<Token>& tokens, size_t at) {
    const int32_t code = Number(tokens, at, "key code");
    const int32_t width = Number(tokens, at, "key width", 0);
    layout_->keys.push_back(layout_->CreateKey(code));
    KbKey& key = layout_->keys.back();
    key.x = x_;
    key.y = y_;
    key.width = width;
    key.height = rowHeight_;
    Labels(tokens, at, key.normal);
    LayoutTextName name{result_.keyboard->layouts.size() - 1, layout_->keys.size() - 1, {}, {}};
    bool off = false;
    while (at < tokens.size()) {
      const Token& option = Next(tokens, at, "option");
      if (option.quoted) Fail("a label after the key's options");
      if (option.text == "h") {
        key.height = Number(tokens, at, "key height", 0);
      } else if (option.text == "mod") {
        key.modifierBits = Number(tokens, at, "modifier bits", 0, 0xFF);
      } else if (option.text == "off") {
        off = true;
      } else if (option.text == "name") {
        name.name = QuotedText(tokens, at, "key name");
      } else if (option.text == "altname") {
        name.alternateName = QuotedText(tokens, at, "alternate name");
      } else if (option.text == "alt") {
        key.alternateCode = Number(tokens, at, "alternate code");
        if (key.alternateCode == 0) Fail("an alternate code of 0 means none");
        Labels(tokens, at, key.alternate);
      } else {
        Fail("unknown key option \"" + option.text + "\"");
      }
    }
    if (!name.alternateName.empty() && key.alternateCode == 0) Fail("an alternate name without an alternate code");
    if (off)
      for (auto* entries : {&key.normal, &key.alternate})
        for (KbKeyShift& entry : *entries) entry.disabled = true;
    if (code != 0 && !codes_.insert(code).second) Fail("a second key of the code " + std::to_string(code));
    if (key.alternateCode != 0 && !alternateCodes_.insert(key.alternateCode).second)
      Fail("a second key of the alternate code " + std::to_string(key.alternateCode));
    if (!name.name.empty() || !name.alternateName.empty()) result_.names.push_back(std::move(name));
    x_ += width;
  }

  std::string_view fileName_;
  int line_ = 0;
  LayoutText result_;
  KbLayout* layout_ = nullptr;
  bool inRow_ = false;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t rowHeight_ = 0;
  std::set<int32_t> codes_;
  std::set<int32_t> alternateCodes_;
};

}  // namespace

LayoutText ReadLayoutText(std::string_view text, std::string_view fileName) { return Reader(fileName).Read(text); }

}  // namespace ql::cfg
