// An INI file held as its lines, so that the profile calls can answer
// queries and make edits that keep every line they do not touch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::profile {

// One line of the file, without its line end.
struct Line {
  enum class Kind {
    Other,    // comment, blank line, text without "=", anything before the first section
    Section,  // "[" in the first column with a "]" after it
    Entry,    // key=value inside a section, with a key that is not empty
  };
  Kind kind = Kind::Other;
  std::u16string text;
  // Section: the name as written between the brackets. Entry: the key
  // without surrounding white space.
  std::u16string name;
  // Entry: the value without surrounding white space (quotes kept).
  std::u16string value;
};

// A name and a value as a list query answers them.
struct KeyValue {
  std::u16string key;
  std::u16string value;
};

// The lines of one file. Section and key names match without regard to
// case. Only the first section of a name, and the first key of a name within
// it, can be found; later duplicates are kept but never answered or edited,
// until a deletion of the section, which takes them all.
class Document {
 public:
  // Splits at LF; a CR before the LF belongs to the line end.
  static Document Parse(std::u16string_view text);
  // Every line followed by CR LF.
  std::u16string Serialise() const;

  // Names of the sections, each name once, in file order.
  std::vector<std::u16string> SectionNames() const;
  // The section's keys and values, each key once, in file order; empty
  // when the section is missing.
  std::vector<KeyValue> Entries(std::u16string_view section) const;
  // The value, or null when the section or the key is missing.
  const std::u16string* Value(std::u16string_view section, std::u16string_view key) const;

  // Replaces the value of an existing key (the key keeps its spelling) or
  // adds "key=value" at the end of the section, before its trailing blank
  // lines; a missing section is added at the end of the file.
  void SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Removes the key's line; nothing happens when it is missing.
  void DeleteKey(std::u16string_view section, std::u16string_view key);
  // Removes the section's header and every line up to the next section,
  // for every section of the name: a repeat left behind would be found in
  // its place.
  void DeleteSection(std::u16string_view section);
  // Removes every key line of the section (comments stay) and adds the given
  // lines at its end, before its trailing blank lines; a missing section is
  // added at the end of the file.
  void ReplaceEntries(std::u16string_view section, const std::vector<std::u16string>& lines);

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Index of the section's header, or kNone.
  size_t FindSection(std::u16string_view section) const;
  // Index one past the section's last line.
  size_t SectionEnd(size_t header) const;
  // Index of the key's line in the section, or kNone.
  size_t FindEntry(size_t header, std::u16string_view key) const;
  // Where a new line of the section goes: after its last line that is not
  // blank.
  size_t InsertionPoint(size_t header) const;
  // Appends a blank separator (unless the file is empty or already ends in
  // a blank line) and the section's header; returns the header's index.
  size_t AppendSection(std::u16string_view section);
  void Insert(size_t index, std::u16string_view text);

  std::vector<Line> lines_;
};

}  // namespace ql::profile
