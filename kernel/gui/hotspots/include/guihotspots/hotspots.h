// The hotspot definitions of one session and the hotspot file they are kept
// in: an INI file with one section per emulation module, holding the list's
// colours ("FGndColour", "BGndColour"), whether hotspots are on ("On"), an
// optional redirection to another section ("Set") and one definition per
// key "HS1", "HS2", ... The configuration module's hotspot editor reads and
// writes the same files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "guihotspots/hotspot.h"

namespace ql {

class TTraceOutput;

class HotSpots {
 public:
  HotSpots() = default;
  virtual ~HotSpots() = default;
  HotSpots(const HotSpots&) = delete;
  HotSpots& operator=(const HotSpots&) = delete;

  // Replaces the definitions from the file with those of the section (cut
  // at its first ".", so "termvt.dll" reads [termvt]), sorted by name, and
  // reads the colours and "On". A section with a "Set" key is read from the
  // section named there instead; a chain of them that leads back to a
  // section already being read stops at the section that names it, which
  // is then read itself, and a trace line names the loop. A null or empty
  // path or section only removes the file's definitions. Values are cut to
  // 511 characters. Always 0.
  virtual int32_t Load(const char16_t* path, const char16_t* section);
  // When modified: writes the section anew (the given one, not cut, or
  // else the one last loaded) with the colours, "On" and the definitions
  // from the file, numbered without gaps; any other key of the section is
  // dropped. A definition whose text the file cannot hold (beyond Latin-1,
  // or a line end) is left out, and a trace line names it. Always 0.
  virtual int32_t Save(const char16_t* path, const char16_t* section = nullptr);

  // Removes every definition; change notification.
  void Clear();
  // The editing of the list by the configuration's hotspot editor, each
  // told as a change. Add appends a copy with the next id (after those of
  // the last Load) and answers it; nothing else changes, Modified
  // included. Replace and Remove act on the definition at the index (one
  // past the end does nothing).
  int32_t Add(const HotSpot& definition);
  void Replace(size_t index, const HotSpot& definition);
  void Remove(size_t index);
  void SetColours(int32_t foreground, int32_t background);
  void SetEnabled(bool enabled);
  bool IsEmpty() const { return definitions_.empty(); }
  // Stable, by name, with only A-Z folded to lower case.
  void Sort();
  // Each definition marked for key conversion whose key number the map
  // holds becomes a key string "{<name>}" of action type 2; every mark is
  // cleared, that of the list too.
  void ConvertKeyNumbers(const std::map<int32_t, std::u16string>& keyNames);
  // The first definition whose area holds the point, or null.
  HotSpot* FindAt(int32_t row, int32_t column);

  // Kernel message 14: definitions added, changed and removed while the
  // session runs (kHotspotCmd*, data as each names it). Every subcommand
  // but 2 tells of the change. A subcommand that needs data answers
  // TE_INVALID_PARAM without it, and TE_WRONGSIZE for a record of another
  // size.
  int32_t Command(int32_t subcommand, void* data);

  const std::vector<HotSpot>& Definitions() const { return definitions_; }
  int32_t Foreground() const { return foreground_; }
  int32_t Background() const { return background_; }
  bool Enabled() const { return enabled_; }
  // Some definition of the last Load waits for key conversion.
  bool NeedsKeyConversion() const { return needsKeyConversion_; }
  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }
  // The section last loaded, cut at its first ".".
  const std::u16string& Section() const { return section_; }

  // Where the trace line of a "Set" loop goes (null: nowhere).
  void SetTraceOutput(TTraceOutput* output, int group) {
    traceOutput_ = output;
    traceGroup_ = group;
  }

 protected:
  // Called after the definitions changed; nothing here.
  virtual void OnChanged() {}
  // The definitions with their compiled patterns, which a scan fills in.
  std::vector<HotSpot>& ScannedDefinitions() { return definitions_; }

 private:
  // Reads the section's own keys or follows its "Set".
  void LoadSection(const std::u16string& path, const std::u16string& section);
  void TraceSetLoop(const std::u16string& section, const std::u16string& target) const;
  void TraceUnsaved(const HotSpot& definition) const;
  int32_t ReplaceByName(const char16_t* text);
  int32_t Find(HotSpotRecord** found);
  int32_t ReplaceAt(const HotSpotRecord& record);

  std::vector<HotSpot> definitions_;
  int32_t foreground_ = kNoHotspotColour;
  int32_t background_ = kNoHotspotColour;
  bool needsKeyConversion_ = false;
  int32_t nextId_ = 1;
  bool modified_ = false;
  std::u16string section_;
  bool enabled_ = true;
  // The sections of the "Set" chain being read, outermost first, the
  // current one last.
  std::vector<std::u16string> reading_;
  // What subcommand 9 answered last.
  std::unique_ptr<HotSpotRecord> found_;
  TTraceOutput* traceOutput_ = nullptr;
  int traceGroup_ = 0;
};

}  // namespace ql
