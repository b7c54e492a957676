// The entries the menu and toolbar builders made: one record per command or
// macro entry, which the main frame reads to play a macro entry's text and
// to switch a two-state command between its labels and pictures.
#pragma once

#include <wx/bitmap.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ql::desktop {

// The ids the main frame routes to its macro handler.
inline constexpr int32_t kFirstMacroId = 3000;
inline constexpr int32_t kLastMacroId = 3999;

struct TMenuCommand {
  TMenuCommand(int32_t id, int32_t kind, std::u16string label, std::u16string label2, std::u16string macro,
               wxBitmap bitmap, wxBitmap bitmap2);

  int32_t Id;
  std::u16string Label;
  std::u16string Label2;
  std::u16string Macro;
  // A menu entry's pictures of its command; empty otherwise.
  wxBitmap Bitmap;
  wxBitmap Bitmap2;
  // The command's BuiltinCommandKind value; 0 for macro entries.
  int32_t Kind;
};

class TMenuCommandList {
 public:
  void Add(TMenuCommand command) { records_.push_back(std::move(command)); }
  // The id of the next macro entry, counted on. A build with more macro
  // entries than the routed range holds gives the rest ids above it.
  int32_t TakeGeneratedId();
  // Empties the list for a rebuild; the generated ids start again at
  // 3000, so every rebuild gives its macro entries routed ids.
  void Clear();

  // The first record with the id, or null.
  const TMenuCommand* Find(int32_t id) const;
  const std::vector<TMenuCommand>& Records() const { return records_; }

 private:
  std::vector<TMenuCommand> records_;
  int32_t nextId_ = kFirstMacroId;
};

}  // namespace ql::desktop
