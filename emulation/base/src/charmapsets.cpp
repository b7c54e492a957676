// The session's character maps: loading the maps of the current set, the
// "to host" map, and the set list with its messages 8438 to 8440.
#include <algorithm>
#include <numeric>

#include "api/emulationmessages.h"
#include "charmapsection.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr uint32_t kSetListUnits = 200;
constexpr uint32_t kSetNameUnits = 200;

}  // namespace

// Each map returns to its defaults before its section is loaded, so that no image of the previous
// set stays where the new section has none.
void EmulSession::LoadCharMaps(const char16_t* word, std::span<TEmCharMap* const> maps, const char16_t* file,
                               const char16_t* setName) {
  if (emulation_) emulation_->ClearScreen(0, 0, 0);
  ReadCharMapSetNames(file, charMapSetNames_);
  for (TEmCharMap* map : maps) {
    map->ResetToDefault();
    map->Load(file, ql::CharMapSection(ql::View(word), ql::View(setName), map->Name()).c_str());
  }
  LoadToHostMap(file, ql::CharMapSection(ql::View(word), ql::View(setName), ql::kToHostMapName).c_str());
}

// Lays the set's images over the display map from base plus the set's first code: base 0x80 and
// first code 0x20 start at 0xA0. With replace the other codes show themselves; without it they
// keep what earlier calls gave them, so several sets can be combined.
void EmulSession::SelectCharMap(const TWideCharMap& set, uint16_t base, bool replace) {
  if (replace) std::iota(displayMap_.begin(), displayMap_.end(), u'\0');
  // The sum is taken in 32 bits: 0xFFF0 + 0x20 gives 0x10010 and does not wrap round to 0x10.
  // Images past the end of the display map are dropped.
  const uint32_t first = base + uint32_t{set.First()};
  const std::span<const uint16_t> images = set.Table();
  for (size_t i = 0; i < images.size() && first + i < displayMap_.size(); ++i)
    displayMap_[first + i] = static_cast<char16_t>(images[i]);
  NoteDisplayMap();
}

// Has to follow every change of the display map, since the version and the ASCII flag describe its
// present contents. One code from 0x20 to 0x7E that does not map to itself turns the flag off.
void EmulSession::NoteDisplayMap() {
  ++displayMapVersion_;
  displayKeepsAscii_ = true;
  for (char16_t code = 0x20; code <= 0x7E; ++code) displayKeepsAscii_ = displayKeepsAscii_ && displayMap_[code] == code;
}

void EmulSession::LoadToHostMap(const char16_t* file, const char16_t* section) {
  toHost_.Clear();
  toHost_.Load(file, section);
}

void EmulSession::MergeToHost(const TWideCharMap& map, int32_t offset, bool clearFirst) {
  if (clearFirst) toHost_.Clear();
  toHost_.Merge(map, offset);
}

// The set names are the values of numbered keys in the module's section. Reading with a null key
// yields the key names, each ended by NUL, with an empty one after the last: "1", "2", "" gives
// two sets.
void EmulSession::ReadCharMapSetNames(const char16_t* file, std::vector<std::u16string>& names) {
  names.clear();
  std::u16string keys(kSetListUnits, u'\0');
  if (ReadProfileString(ModuleWord(), nullptr, u"", keys.data(), kSetListUnits, file) <= 0) return;
  std::u16string value(kSetNameUnits, u'\0');
  for (const char16_t* key = keys.data(); *key; key += ql::Length(key) + 1) {
    const int32_t read = ReadProfileString(ModuleWord(), key, u"", value.data(), kSetNameUnits, file);
    // A failed read adds an empty name, so that the later sets keep their positions.
    names.emplace_back(value.data(), static_cast<size_t>(std::max(read, 0)));
  }
}

// Without a map file everything stays as it is. Without an emulation the set names and the "to
// host" map are still loaded. The emulation is told last, when all its maps hold their new values.
void EmulSession::ReloadCharMaps() {
  const std::u16string file = CharMapFilePath();
  if (file.empty()) return;
  const std::span<TEmCharMap* const> maps = emulation_ ? emulation_->CharMaps() : std::span<TEmCharMap* const>{};
  LoadCharMaps(ModuleWord(), maps, file.c_str(), charMapSet_.c_str());
  if (emulation_) emulation_->CharMapsReloaded();
}

// The keys must stay numbered from 1 without a gap, so the names after the deleted one move down.
// Deleting B from A, B, C writes 1=A and 2=C, then removes key 3 by writing a null value. The
// set's own map sections stay in the file. An unknown name changes nothing there and still gives
// TE_OK.
int32_t EmulSession::DeleteCharMapSet(const char16_t* name) {
  const std::u16string file = CharMapFilePath();
  std::vector<std::u16string> names;
  ReadCharMapSetNames(file.c_str(), names);
  const auto found = std::find(names.begin(), names.end(), ql::View(name));
  if (name && found != names.end()) {
    names.erase(found);
    for (size_t i = 0; i < names.size(); ++i)
      WriteProfileString(ModuleWord(), ql::ToString(static_cast<int64_t>(i + 1)).c_str(), names[i].c_str(),
                         file.c_str());
    WriteProfileString(ModuleWord(), ql::ToString(static_cast<int64_t>(names.size() + 1)).c_str(), nullptr,
                       file.c_str());
  }
  ReloadCharMaps();
  return TE_OK;
}

// The first check that fails sets the status: 1 for a name in use, 2 for a bracket in it, which
// would upset the section headings of the file, 3 for a set to copy that does not exist. Nothing
// is written before all of them pass.
int32_t EmulSession::CreateCharMapSet(void* record) {
  auto* request = static_cast<EmCreateCharMapSetRecord*>(record);
  if (!request) return TE_INVALID_PARAM;
  const std::u16string file = CharMapFilePath();
  std::vector<std::u16string> names;
  ReadCharMapSetNames(file.c_str(), names);
  const std::u16string_view name = ql::View(request->name);
  const std::u16string_view copyOf = ql::View(request->copyOf);
  request->status = 0;
  if (std::find(names.begin(), names.end(), name) != names.end()) {
    request->status = 1;
  } else if (name.find_first_of(u"[]") != std::u16string_view::npos) {
    request->status = 2;
  } else if (!copyOf.empty() && std::find(names.begin(), names.end(), copyOf) == names.end()) {
    request->status = 3;
  }
  if (request->status != 0) return TE_FAIL;

  // The new set takes the number after the last: with three sets its key is 4.
  WriteProfileString(ModuleWord(), ql::ToString(static_cast<int64_t>(names.size() + 1)).c_str(),
                     std::u16string(name).c_str(), file.c_str());
  if (!copyOf.empty()) {
    const std::u16string_view word = ql::View(ModuleWord());
    TWideCharMap toHost;
    toHost.Load(file.c_str(), ql::CharMapSection(word, copyOf, ql::kToHostMapName).c_str());
    toHost.Save(file.c_str(), ql::CharMapSection(word, name, ql::kToHostMapName).c_str());
    if (emulation_)
      for (const TEmCharMap* map : emulation_->CharMaps()) {
        // Loading goes into a copy, so the emulation's own map is not disturbed by the set being
        // copied.
        TEmCharMap copy(*map);
        copy.Load(file.c_str(), ql::CharMapSection(word, copyOf, map->Name()).c_str());
        copy.Save(file.c_str(), ql::CharMapSection(word, name, map->Name()).c_str());
      }
  }
  // Also brings the new name into the session's list of sets.
  ReloadCharMaps();
  return TE_OK;
}

}  // namespace ql
