#include "guihotspots/hotspots.h"

#include <algorithm>
#include <array>

#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/traceoutput.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {
namespace {

// Every value is read through a buffer of this size, so at most 511
// characters of it are seen.
constexpr DWORD kValueUnits = 512;
constexpr char16_t kColourSeparator = u',';
constexpr char16_t kDefaultBackground[] = u"192, 192, 192";

std::u16string ReadValue(const std::u16string& path, const std::u16string& section, const char16_t* key,
                         const char16_t* defaultValue) {
  std::array<char16_t, kValueUnits> buffer{};
  const DWORD length = IniReadString(section.c_str(), key, defaultValue, buffer.data(), kValueUnits, path.c_str());
  // A value ends at a zero character, as the one written back would.
  const std::u16string_view value(buffer.data(), std::min<DWORD>(length, kValueUnits - 1));
  return std::u16string(value.substr(0, value.find(u'\0')));
}

std::u16string DefinitionKey(size_t number) { return u"HS" + ToString(static_cast<int64_t>(number)); }

char16_t FoldAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool NameBefore(const HotSpot& a, const HotSpot& b) {
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char16_t x, char16_t y) { return FoldAsciiUpper(x) < FoldAsciiUpper(y); });
}

bool Empty(const char16_t* text) { return text == nullptr || text[0] == u'\0'; }

}  // namespace

int32_t HotSpots::Load(const char16_t* path, const char16_t* section) {
  std::erase_if(definitions_, [](const HotSpot& definition) { return definition.fromFile; });
  nextId_ = 1;
  needsKeyConversion_ = false;
  if (!Empty(path) && !Empty(section)) {
    std::u16string name(section);
    name = name.substr(0, name.find(u'.'));
    reading_.push_back(name);
    LoadSection(path, name);
    reading_.pop_back();
    section_ = name;
  }
  OnChanged();
  return 0;
}

void HotSpots::LoadSection(const std::u16string& path, const std::u16string& section) {
  foreground_ = TextToColour(ReadValue(path, section, u"FGndColour", u""), kColourSeparator);
  background_ = TextToColour(ReadValue(path, section, u"BGndColour", kDefaultBackground), kColourSeparator);
  const std::u16string on = ReadValue(path, section, u"On", u"");
  enabled_ = on.empty() || ParseInt32(on) != 0;

  const std::u16string target = ReadValue(path, section, u"Set", u"");
  if (!target.empty()) {
    const std::u16string targetName = target.substr(0, target.find(u'.'));
    // Section names compare as the INI file compares them, without case.
    const bool loops = std::any_of(reading_.begin(), reading_.end(),
                                   [&](const std::u16string& reading) { return EqualsNoCase(reading, targetName); });
    if (!loops) {
      Load(path.c_str(), target.c_str());
      return;
    }
    TraceSetLoop(section, targetName);
  }

  for (size_t number = 1;; ++number) {
    const std::u16string text = ReadValue(path, section, DefinitionKey(number).c_str(), u"");
    if (text.empty()) break;
    HotSpot definition(nextId_++);
    definition.Parse(text);
    if (definition.needsKeyConversion) needsKeyConversion_ = true;
    definitions_.push_back(std::move(definition));
  }
  Sort();
}

void HotSpots::TraceSetLoop(const std::u16string& section, const std::u16string& target) const {
  if (traceOutput_ == nullptr || !traceOutput_->IsEnabled(1, traceGroup_)) return;
  traceOutput_->PrintText(
      1, traceGroup_,
      Format(u"HotSpots::Load: \"Set\" of [%ls] leads back to [%ls]; [%ls] is read itself", section, target, section));
}

int32_t HotSpots::Save(const char16_t* path, const char16_t* section) {
  if (!modified_ || Empty(path)) return 0;
  const std::u16string name = section != nullptr ? std::u16string(section) : section_;
  if (name.empty()) return 0;
  modified_ = false;
  IniWriteString(name.c_str(), nullptr, nullptr, path);
  IniWriteString(name.c_str(), u"FGndColour", ColourToText(foreground_, kColourSeparator).c_str(), path);
  IniWriteString(name.c_str(), u"BGndColour", ColourToText(background_, kColourSeparator).c_str(), path);
  IniWriteString(name.c_str(), u"On", enabled_ ? u"1" : u"0", path);
  // A definition the file cannot hold (text beyond Latin-1) is left out and
  // its number taken by the next, so that the list does not end there.
  size_t number = 0;
  for (const HotSpot& definition : definitions_) {
    if (!definition.fromFile) continue;
    if (IniWriteString(name.c_str(), DefinitionKey(number + 1).c_str(), definition.Write().c_str(), path)) {
      ++number;
    } else {
      TraceUnsaved(definition);
    }
  }
  return 0;
}

void HotSpots::TraceUnsaved(const HotSpot& definition) const {
  if (traceOutput_ == nullptr || !traceOutput_->IsEnabled(1, traceGroup_)) return;
  traceOutput_->PrintText(1, traceGroup_,
                          Format(u"HotSpots::Save: the hotspot file cannot hold \"%ls\"; it is not saved", definition.name));
}

void HotSpots::Clear() {
  definitions_.clear();
  OnChanged();
}

int32_t HotSpots::Add(const HotSpot& definition) {
  HotSpot& added = definitions_.emplace_back(definition);
  added.id = nextId_++;
  OnChanged();
  return added.id;
}

void HotSpots::Replace(size_t index, const HotSpot& definition) {
  if (index >= definitions_.size()) return;
  definitions_[index] = definition;
  OnChanged();
}

void HotSpots::Remove(size_t index) {
  if (index >= definitions_.size()) return;
  definitions_.erase(definitions_.begin() + static_cast<ptrdiff_t>(index));
  OnChanged();
}

void HotSpots::SetColours(int32_t foreground, int32_t background) {
  foreground_ = foreground;
  background_ = background;
  OnChanged();
}

void HotSpots::SetEnabled(bool enabled) {
  enabled_ = enabled;
  OnChanged();
}

void HotSpots::Sort() { std::stable_sort(definitions_.begin(), definitions_.end(), NameBefore); }

void HotSpots::ConvertKeyNumbers(const std::map<int32_t, std::u16string>& keyNames) {
  for (HotSpot& definition : definitions_) {
    if (!definition.needsKeyConversion) continue;
    const auto found = keyNames.find(definition.keyNumber);
    if (found != keyNames.end()) {
      definition.actionText = u"{" + found->second + u"}";
      definition.actionType = kHotspotActionKeyString;
    }
    definition.needsKeyConversion = false;
  }
  needsKeyConversion_ = false;
}

HotSpot* HotSpots::FindAt(int32_t row, int32_t column) {
  const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                  [&](const HotSpot& definition) { return definition.AreaContains(row, column); });
  return found != definitions_.end() ? &*found : nullptr;
}

int32_t HotSpots::Command(int32_t subcommand, void* data) {
  const auto* record = static_cast<const HotSpotRecord*>(data);
  switch (subcommand) {
    case kHotspotCmdRemoveRunTime:
    case kHotspotCmdRemoveRunTimeToo:
      std::erase_if(definitions_, [](const HotSpot& definition) { return !definition.fromFile; });
      OnChanged();
      return TE_OK;
    case kHotspotCmdReplaceByName:
      return ReplaceByName(static_cast<const char16_t*>(data));
    case kHotspotCmdAdd:
      if (record == nullptr) return TE_INVALID_PARAM;
      if (record->size != sizeof(HotSpotRecord)) return TE_WRONGSIZE;
      definitions_.push_back(HotSpot::FromRecord(*record));
      OnChanged();
      return TE_OK;
    case kHotspotCmdFind:
      return Find(static_cast<HotSpotRecord**>(data));
    case kHotspotCmdReplaceAt:
      if (record == nullptr) return TE_INVALID_PARAM;
      if (record->size != sizeof(HotSpotRecord)) return TE_WRONGSIZE;
      return ReplaceAt(*record);
    default:
      return TE_OK;
  }
}

int32_t HotSpots::ReplaceByName(const char16_t* text) {
  if (text == nullptr) return TE_INVALID_PARAM;
  HotSpot parsed(0);
  parsed.Parse(text);
  const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                  [&](const HotSpot& definition) { return definition.name == parsed.name; });
  if (found != definitions_.end()) *found = std::move(parsed);
  return TE_OK;
}

int32_t HotSpots::Find(HotSpotRecord** found) {
  if (found == nullptr || *found == nullptr) return TE_INVALID_PARAM;
  if ((*found)->size != sizeof(HotSpotRecord)) return TE_WRONGSIZE;
  const HotSpot* definition = FindAt((*found)->top, (*found)->left);
  if (definition == nullptr) return TE_FAIL;
  found_ = std::make_unique<HotSpotRecord>(definition->ToRecord());
  *found = found_.get();
  return TE_OK;
}

int32_t HotSpots::ReplaceAt(const HotSpotRecord& record) {
  HotSpot* definition = FindAt(record.top, record.left);
  if (definition != nullptr) *definition = HotSpot::FromRecord(record);
  OnChanged();
  return definition != nullptr ? TE_OK : TE_FAIL;
}

}  // namespace ql
