#include "profiledocument.h"

#include <unordered_set>

#include "text/utf16.h"

namespace ql::profile {

namespace {

std::u16string_view Trim(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool IsBlank(const Line& line) { return Trim(line.text).empty(); }

Line ParseLine(std::u16string text, bool insideSection) {
  Line line;
  line.text = std::move(text);
  const std::u16string& wide = line.text;
  if (!wide.empty() && wide[0] == u'[') {
    const size_t close = wide.find(u']', 1);
    if (close != std::u16string::npos) {
      line.kind = Line::Kind::Section;
      line.name = wide.substr(1, close - 1);
    }
    return line;
  }
  const std::u16string_view content = Trim(wide);
  const size_t equals = wide.find(u'=');
  if (!insideSection || content.empty() || content[0] == u';' || equals == std::u16string::npos) return line;
  const std::u16string_view key = Trim(std::u16string_view(wide).substr(0, equals));
  if (key.empty()) return line;
  line.kind = Line::Kind::Entry;
  line.name = key;
  line.value = Trim(std::u16string_view(wide).substr(equals + 1));
  return line;
}

}  // namespace

Document Document::Parse(std::u16string_view text) {
  Document document;
  bool insideSection = false;
  while (!text.empty()) {
    const size_t lf = text.find(u'\n');
    std::u16string_view content = text.substr(0, lf);
    text = lf == std::u16string_view::npos ? std::u16string_view() : text.substr(lf + 1);
    if (!content.empty() && content.back() == u'\r') content.remove_suffix(1);
    Line line = ParseLine(std::u16string(content), insideSection);
    if (line.kind == Line::Kind::Section) insideSection = true;
    document.lines_.push_back(std::move(line));
  }
  return document;
}

std::u16string Document::Serialise() const {
  std::u16string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += u"\r\n";
  }
  return text;
}

std::vector<std::u16string> Document::SectionNames() const {
  std::vector<std::u16string> names;
  std::unordered_set<std::u16string> seen;
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::Section && seen.insert(ToLowerCopy(line.name)).second) names.push_back(line.name);
  }
  return names;
}

std::vector<KeyValue> Document::Entries(std::u16string_view section) const {
  std::vector<KeyValue> entries;
  const size_t header = FindSection(section);
  if (header == kNone) return entries;
  std::unordered_set<std::u16string> seen;
  for (size_t i = header + 1; i < SectionEnd(header); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Line::Kind::Entry && seen.insert(ToLowerCopy(line.name)).second)
      entries.push_back({line.name, line.value});
  }
  return entries;
}

const std::u16string* Document::Value(std::u16string_view section, std::u16string_view key) const {
  const size_t header = FindSection(section);
  if (header == kNone) return nullptr;
  const size_t entry = FindEntry(header, key);
  return entry == kNone ? nullptr : &lines_[entry].value;
}

void Document::SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  size_t header = FindSection(section);
  if (header == kNone) header = AppendSection(section);
  const size_t entry = FindEntry(header, key);
  if (entry != kNone) {
    const std::u16string spelling = lines_[entry].name;
    lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(entry));
    Insert(entry, spelling + u"=" + std::u16string(value));
    return;
  }
  Insert(InsertionPoint(header), std::u16string(key) + u"=" + std::u16string(value));
}

void Document::DeleteKey(std::u16string_view section, std::u16string_view key) {
  const size_t header = FindSection(section);
  if (header == kNone) return;
  const size_t entry = FindEntry(header, key);
  if (entry != kNone) lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(entry));
}

void Document::DeleteSection(std::u16string_view section) {
  for (size_t header; (header = FindSection(section)) != kNone;)
    lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(header),
                 lines_.begin() + static_cast<ptrdiff_t>(SectionEnd(header)));
}

void Document::ReplaceEntries(std::u16string_view section, const std::vector<std::u16string>& lines) {
  size_t header = FindSection(section);
  if (header == kNone) header = AppendSection(section);
  for (size_t i = SectionEnd(header); i-- > header + 1;) {
    if (lines_[i].kind == Line::Kind::Entry) lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(i));
  }
  size_t at = InsertionPoint(header);
  for (const std::u16string& text : lines) Insert(at++, text);
}

size_t Document::FindSection(std::u16string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::Kind::Section && EqualsNoCase(lines_[i].name, section)) return i;
  }
  return kNone;
}

size_t Document::SectionEnd(size_t header) const {
  size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Line::Kind::Section) ++end;
  return end;
}

size_t Document::FindEntry(size_t header, std::u16string_view key) const {
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Line::Kind::Entry && EqualsNoCase(lines_[i].name, key)) return i;
  }
  return kNone;
}

size_t Document::InsertionPoint(size_t header) const {
  size_t at = SectionEnd(header);
  while (at > header + 1 && IsBlank(lines_[at - 1])) --at;
  return at;
}

size_t Document::AppendSection(std::u16string_view section) {
  if (!lines_.empty() && !IsBlank(lines_.back())) lines_.push_back(Line{});
  Insert(lines_.size(), u"[" + std::u16string(section) + u"]");
  return lines_.size() - 1;
}

void Document::Insert(size_t index, std::u16string_view text) {
  lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(index), ParseLine(std::u16string(text), true));
}

}  // namespace ql::profile
