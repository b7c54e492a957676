// The JSON values of the RPC requests, replies and event messages: a
// reference-counted node shared between handles and copied on write. A
// value read from a request keeps its source text until it is first read
// (then the reader parses it), so a request is parsed only as far as it is
// looked into, and a value never read is written back as it came. Text is
// bytes throughout; the model knows no character encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

enum class JsonKind : uint8_t {
  kNull = 0,
  kString = 1,
  kNumber = 2,
  kBoolean = 3,
  kArray = 4,
  kObject = 5,
};

class JsonValue;

// How the reader adds a child: an array's element, or an object's member
// with its name text.
enum class JsonChildMode : uint8_t { kElement, kMember };

// A handle: copying it shares the value (one more reference), destroying it
// drops that reference. A handle always holds a value.
class JsonRef {
 public:
  JsonRef(const JsonRef& other) noexcept;
  JsonRef& operator=(const JsonRef& other) noexcept;
  ~JsonRef();

  JsonValue* operator->() const { return value_; }
  JsonValue& operator*() const { return *value_; }

  // Gives this handle a private copy of a value that other handles share,
  // so that changes through it are seen by no other holder.
  void MakeUnique();
  // The first child named `name` (byte for byte), after making the value
  // private; std::out_of_range with an empty message when there is none.
  JsonRef At(std::string_view name);
  // Appends a handle sharing the child's value to an array or object (after
  // making it private); other kinds stay as they are.
  void PushBack(const JsonRef& child);
  // Names the (private) value; a name given here is always escaped on output.
  void SetName(std::string_view name);
  // Puts a named value into an object (after making it private): in place
  // of the first member of its name, else after the last; other kinds stay
  // as they are.
  void SetMember(const JsonRef& member);

 private:
  friend class JsonValue;
  // Takes over a new value's first reference.
  explicit JsonRef(JsonValue* adopted) noexcept : value_(adopted) {}

  JsonValue* value_;
};

class JsonValue {
 public:
  // ---- building: new values, parsed, with a count of 1 ----

  // An empty value of the kind: arrays and objects without children, the
  // scalars as null, 0, false and the empty string.
  static JsonRef Make(JsonKind kind);
  // Named numbers with the integer's decimal text.
  static JsonRef Number(std::string_view name, int8_t value);
  static JsonRef Number(std::string_view name, int32_t value);
  static JsonRef Number(std::string_view name, uint32_t value);
  static JsonRef Number(std::string_view name, uint64_t value);
  static JsonRef Boolean(std::string_view name, bool value);
  static JsonRef String(std::string_view name, std::string_view text);

  // ---- the compact text of a tree ----

  // The root (an array or object) with no blanks, line breaks or comments,
  // in a string that reserves `capacityHint` bytes; the empty string for a
  // root of another kind. Values never read come out as their source text.
  static std::string WriteCompact(const JsonRef& root, size_t capacityHint);

  JsonValue(const JsonValue&) = delete;
  JsonValue& operator=(const JsonValue&) = delete;

  // ---- reading: each parses the value first ----

  JsonKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  // The comments that stood before the value in its source, joined with
  // line feeds.
  const std::string& Comment() const { return comment_; }
  // False while the value still holds its source text.
  bool Parsed() const { return parsed_; }
  // The slot of the first child named `name`; none for other kinds.
  const JsonRef* Find(std::string_view name);
  // The children of an array or object, in source or append order.
  const std::vector<JsonRef>& Children();
  // Null 0, a boolean 0 or 1, a number or a string (its decimal number)
  // truncated toward zero and kept within the signed 64-bit range; arrays
  // and objects 0.
  int64_t AsInt();
  // A string's bytes, the text of a number, boolean or null as written;
  // empty for arrays and objects.
  std::string AsString();

  // Parses a value that still holds its source text, by its kind. Only
  // the representation changes, so this may happen on a shared value.
  void Fetch();
  // A deep copy with a count of 1 whose children are deep copies too, so
  // that the two trees share nothing.
  JsonRef Clone() const;

 private:
  friend class JsonRef;
  // The reader and the writer (jsonreader.cpp, jsonsplit.cpp, jsonwriter.cpp).
  friend JsonRef JsonParseRoot(std::string stripped);
  friend void JsonSplitArray(JsonValue& array);
  friend void JsonSplitObject(JsonValue& object);
  friend void JsonAddChild(JsonValue& parent, std::string_view nameText, std::string_view valueText,
                           JsonChildMode mode);
  friend void JsonWrite(const JsonValue& value, bool element, std::string& out);

  JsonValue(JsonKind kind, bool parsed) : kind_(kind), parsed_(parsed) {}
  ~JsonValue() = default;
  static JsonRef NewNode(JsonKind kind, bool parsed);
  static JsonRef Named(std::string_view name, JsonKind kind, std::string text, double value);
  // Drops one reference; the last frees the value and its children.
  void Release() noexcept;
  // Appends to an array or object as it is; other kinds ignore it. The
  // first append makes room for 8 children, a full list doubles.
  void Append(const JsonRef& child);
  // Null with the text "null": what the reader makes of a text that does
  // not form the value its first byte announces.
  void Nullify();
  void ParseString();

  JsonKind kind_;
  std::string name_;
  bool nameEscaped_ = false;
  // Unparsed: the source text. Parsed: a string's bytes, the written text
  // of a number, boolean or null, nothing for arrays and objects.
  std::string text_;
  bool textEscaped_ = false;
  // A number's value; 0 or 1 for a boolean.
  double value_ = 0;
  uint64_t refCount_ = 1;
  bool parsed_;
  std::string comment_;
  std::vector<JsonRef> children_;
  // Levels of arrays and objects from the root of the text (1) down to this
  // value: reading never builds a tree deeper than the reader's limit.
  uint32_t depth_ = 1;
};

}  // namespace ql
