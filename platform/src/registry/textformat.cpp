#include "textformat.h"

#include <algorithm>
#include <cstdint>

#include "platform/registry.h"
#include "text/utf16.h"

namespace ql::registry {
namespace {

constexpr std::string_view kHeaderName = "QuillonRegistry ";
constexpr std::string_view kVersion = "1";

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Reads the fields of one line, left to right, separated by single blanks.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  const std::string& Why() const { return why_; }
  bool AtEnd() const { return rest_.empty(); }

  // Notes why the line is refused; always false.
  bool Refuse(const char* why) {
    why_ = why;
    return false;
  }

  bool Separator() {
    if (rest_.empty() || rest_.front() != ' ') return Refuse("a blank is missing");
    rest_.remove_prefix(1);
    return true;
  }

  bool Quoted(std::u16string& text) {
    text.clear();
    if (rest_.empty() || rest_.front() != '"') return Refuse("a quoted text is missing");
    size_t at = 1;
    std::string run;  // raw UTF-8 bytes since the last escape
    for (;;) {
      if (at >= rest_.size()) return Refuse("a quoted text is not closed");
      const char c = rest_[at];
      if (c == '"' || c == '\\') {
        if (!AppendRun(run, text)) return false;
        if (c == '"') break;
        if (!Escape(at, text)) return false;
        continue;
      }
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Refuse("a control character is not escaped");
      run += c;
      ++at;
    }
    rest_.remove_prefix(at + 1);
    return true;
  }

  bool Number(DWORD& number) {
    const size_t end = std::min(rest_.find(' '), rest_.size());
    const std::string_view digits = rest_.substr(0, end);
    if (!IsDigits(digits) || digits.size() > 10) return Refuse("a number is malformed");
    uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > UINT32_MAX) return Refuse("a number is too large");
    number = static_cast<DWORD>(value);
    rest_.remove_prefix(end);
    return true;
  }

  bool Data(std::string& bytes) {
    bytes.clear();
    if (rest_.empty()) return Refuse("the data is missing");
    const char form = rest_.front();
    if (form == '"') {
      std::u16string text;
      if (!Quoted(text)) return false;
      for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
      }
      return true;
    }
    rest_.remove_prefix(1);
    if (form == 'd') {
      DWORD number = 0;
      if (!Number(number)) return false;
      for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((number >> shift) & 0xFF);
      return true;
    }
    if (form != 'x') return Refuse("the data has an unknown form");
    const size_t end = std::min(rest_.find(' '), rest_.size());
    if (end % 2 != 0) return Refuse("hexadecimal data has an odd number of digits");
    for (size_t at = 0; at < end; at += 2) {
      const int high = HexValue(rest_[at]);
      const int low = HexValue(rest_[at + 1]);
      if (high < 0 || low < 0) return Refuse("hexadecimal data holds another character");
      bytes += static_cast<char>(high * 16 + low);
    }
    rest_.remove_prefix(end);
    return true;
  }

 private:
  bool AppendRun(std::string& run, std::u16string& text) {
    if (!IsValidUtf8(run)) return Refuse("a text is not valid UTF-8");
    text += Utf8ToUtf16(run);
    run.clear();
    return true;
  }

  // The escape at rest_[at], which is "\"; moves `at` past it.
  bool Escape(size_t& at, std::u16string& text) {
    if (at + 1 >= rest_.size()) return Refuse("an escape is cut short");
    const char kind = rest_[at + 1];
    if (kind == '\\' || kind == '"') {
      text += static_cast<char16_t>(kind);
      at += 2;
      return true;
    }
    if (kind != 'u' || at + 6 > rest_.size()) return Refuse("an escape is malformed");
    unsigned unit = 0;
    for (size_t digit = at + 2; digit < at + 6; ++digit) {
      const int value = HexValue(rest_[digit]);
      if (value < 0) return Refuse("an escape is malformed");
      unit = unit * 16 + static_cast<unsigned>(value);
    }
    text += static_cast<char16_t>(unit);
    at += 6;
    return true;
  }

  std::string_view rest_;
  std::string why_;
};

bool Fail(FormatError& error, size_t line, std::string reason) {
  error.line = line;
  error.reason = std::move(reason);
  return false;
}

bool ParseHeader(std::string_view line, FormatError& error) {
  const bool named = line.substr(0, kHeaderName.size()) == kHeaderName;
  const std::string_view version = named ? line.substr(kHeaderName.size()) : std::string_view();
  if (version == kVersion) return true;
  if (!IsDigits(version)) return Fail(error, 1, "the first line does not name the format");
  error.otherVersion = true;
  return Fail(error, 1, "the file has format version " + std::string(version));
}

bool ParseKey(LineReader& reader, Document::KeyRecord& record) {
  do {
    std::u16string name;
    if (!reader.Separator() || !reader.Quoted(name)) return false;
    if (!IsValidKeyName(name)) return reader.Refuse("a key name is not valid");
    record.path.push_back(std::move(name));
  } while (!reader.AtEnd());
  return true;
}

bool ParseValue(LineReader& reader, Value& value) {
  if (!reader.Separator() || !reader.Quoted(value.name)) return false;
  if (!IsValidValueName(value.name)) return reader.Refuse("a value name is not valid");
  return reader.Separator() && reader.Number(value.type) && reader.Separator() && reader.Data(value.data) &&
         (reader.AtEnd() || reader.Refuse("the line goes on after the data"));
}

// The key at the path's first `depth` components, or null.
Key* FindPath(Key& root, const std::vector<std::u16string>& path, size_t depth) {
  Key* key = &root;
  for (size_t i = 0; i < depth && key; ++i) key = key->FindSubkey(path[i]);
  return key;
}

bool HasValueNamed(const std::vector<Value>& values, std::u16string_view name) {
  for (const Value& value : values)
    if (EqualsNoCase(value.name, name)) return true;
  return false;
}

void AddValues(Key& key, const std::vector<Value>& values) {
  for (const Value& value : values) key.SetValue(value.name, value.type, value.data);
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendQuoted(std::u16string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\\' || unit == u'"') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else if (unit < 0x20 || unit == 0x7F || IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    } else {
      AppendUtf8(unit, out);
    }
  }
  out += '"';
}

void AppendData(const Value& value, std::string& out) {
  const std::string& data = value.data;
  if (value.type == REG_DWORD && data.size() == 4) {
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(data[static_cast<size_t>(i)]);
    out += 'd';
    out += std::to_string(number);
  } else if (IsTextType(value.type) && data.size() % 2 == 0) {
    std::u16string text;
    for (size_t i = 0; i < data.size(); i += 2)
      text +=
          static_cast<char16_t>(static_cast<unsigned char>(data[i]) | (static_cast<unsigned char>(data[i + 1]) << 8));
    AppendQuoted(text, out);
  } else {
    static constexpr char kHex[] = "0123456789abcdef";
    out += 'x';
    for (char byte : data) {
      out += kHex[static_cast<unsigned char>(byte) >> 4];
      out += kHex[static_cast<unsigned char>(byte) & 0xF];
    }
  }
}

void AppendValues(const Key& key, std::string& out) {
  for (const Value& value : key.Values()) {
    out += "V ";
    AppendQuoted(value.name, out);
    out += ' ';
    out += std::to_string(value.type);
    out += ' ';
    AppendData(value, out);
    out += '\n';
  }
}

void AppendKey(const Key& key, const std::vector<std::u16string_view>& path, std::string& out) {
  out += 'K';
  for (std::u16string_view name : path) {
    out += ' ';
    AppendQuoted(name, out);
  }
  out += '\n';
  AppendValues(key, out);
}

// Writes, depth first, the keys below `key` for which `wanted` holds.
void AppendKeysBelow(const Key& key, bool (*wanted)(const Key&), std::vector<std::u16string_view>& path,
                     std::string& out) {
  for (const std::unique_ptr<Key>& subkey : key.Subkeys()) {
    path.push_back(subkey->Name());
    if (wanted(*subkey)) AppendKey(*subkey, path, out);
    AppendKeysBelow(*subkey, wanted, path, out);
    path.pop_back();
  }
}

}  // namespace

bool ParseDocument(std::string_view text, Document& document, FormatError& error) {
  document = Document();
  error = FormatError();
  size_t lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    ++lineNumber;
    if (lineNumber == 1) {
      if (!ParseHeader(line, error)) return false;
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    LineReader reader(line.substr(1));
    if (line.front() == 'K') {
      Document::KeyRecord record;
      record.line = lineNumber;
      if (!ParseKey(reader, record)) return Fail(error, lineNumber, reader.Why());
      document.keys.push_back(std::move(record));
    } else if (line.front() == 'V') {
      Value value;
      if (!ParseValue(reader, value)) return Fail(error, lineNumber, reader.Why());
      std::vector<Value>& values = document.keys.empty() ? document.rootValues : document.keys.back().values;
      if (HasValueNamed(values, value.name)) return Fail(error, lineNumber, "a value is given twice");
      values.push_back(std::move(value));
    } else {
      return Fail(error, lineNumber, "the line is not a record");
    }
  }
  if (lineNumber == 0) return Fail(error, 0, "the file is empty");
  return true;
}

bool BuildPersistent(const Document& document, Key& root, FormatError& error) {
  AddValues(root, document.rootValues);
  for (const Document::KeyRecord& record : document.keys) {
    const size_t depth = record.path.size();
    Key* parent = FindPath(root, record.path, depth - 1);
    if (!parent) return Fail(error, record.line, "a key comes before its parent");
    if (parent->FindSubkey(record.path.back())) return Fail(error, record.line, "a key is declared twice");
    AddValues(parent->AddSubkey(record.path.back(), false), record.values);
  }
  return true;
}

bool GraftVolatile(const Document& document, Key& root, FormatError& error) {
  if (!document.rootValues.empty()) return Fail(error, 0, "values come before the first key");
  for (const Document::KeyRecord& record : document.keys) {
    Key* parent = FindPath(root, record.path, record.path.size() - 1);
    if (!parent || parent->FindSubkey(record.path.back())) continue;
    AddValues(parent->AddSubkey(record.path.back(), true), record.values);
  }
  return true;
}

std::string WritePersistent(const Key& root) {
  std::string out = std::string(kHeaderName) + std::string(kVersion) + "\n";
  AppendValues(root, out);
  std::vector<std::u16string_view> path;
  AppendKeysBelow(
      root, [](const Key& key) { return !key.IsVolatile(); }, path, out);
  return out;
}

std::string WriteVolatile(const Key& root) {
  std::string out = std::string(kHeaderName) + std::string(kVersion) + "\n";
  std::vector<std::u16string_view> path;
  AppendKeysBelow(
      root, [](const Key& key) { return key.IsVolatile(); }, path, out);
  return out;
}

}  // namespace ql::registry
