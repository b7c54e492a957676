// The help-topics file: which section of the help book a topic string
// names. One entry a line, the topic and a decimal section id separated by
// blanks or tabs (further tokens ignored); blank lines and lines starting
// with '/' or ';' are comments. Topics are case-sensitive and defined
// once. The file is read byte by byte as 8-bit text; a line longer than
// 599 characters ends the reading.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ql::desktop {

// The longest line the file may hold.
inline constexpr size_t kHelpTopicsLineLimit = 599;

struct THelpTopics {
  std::map<std::u16string, int32_t> topics;
  // One message per problem of the last load, in file order.
  std::vector<std::u16string> errors;

  // The section id of a topic (exact match), or -1.
  int32_t Find(const std::u16string& topic) const;
  // The errors, each followed by a line feed.
  std::u16string ErrorText() const;
};

// Replaces the topics and errors with the file's; true when it left no
// error. Every good line is kept, whatever the bad ones.
bool LoadHelpTopics(THelpTopics& help, const std::u16string& path);
// The same on the file's content (the fuzz target's entry).
bool ParseHelpTopics(THelpTopics& help, std::string_view content);

}  // namespace ql::desktop
