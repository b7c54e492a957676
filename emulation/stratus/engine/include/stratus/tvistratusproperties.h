// The settings of a Stratus session: the 32 values the configuration
// dialogs edit and the session's configuration file stores (one section
// with an empty name). Each member is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::stratus {

class TviStratusProperties : public TPropertySet {
 public:
  // The sizes the terminal has; a stored size of another value gives the
  // first.
  static constexpr int32_t kScreenHeights[] = {24, 25, 42, 43};
  static constexpr int32_t kMaxGraphicsPersist = 60000;
  static constexpr int32_t kScreenWidths[] = {80, 132};
  // CompatMode values (indexes of its labels).
  static constexpr int32_t kCompatTele955 = 0;
  static constexpr int32_t kCompatTvi950 = 1;
  // HalfDuplex values.
  static constexpr int32_t kFullDuplex = 0;
  static constexpr int32_t kHalfDuplex = 1;
  // AttrExtent values.
  static constexpr int32_t kExtentCharacter = 0;
  static constexpr int32_t kExtentLine = 1;
  static constexpr int32_t kExtentPage = 2;
  // BackGround values: the character erased cells hold.
  static constexpr int32_t kBackgroundNul = 0;
  static constexpr int32_t kBackgroundSpace = 1;

  // The help file the set's metadata names ("strat102"); a build without
  // the upper information line keeps UpperInfoLine out of the dialogs.
  TviStratusProperties(const char16_t* helpFile, bool upperInfoLineOffered);

  // The values of the table (every group).
  void SetDefaults(int32_t group) override;

  int32_t ScreenHeight;
  int32_t ScreenWidth;
  int32_t CompatMode;
  int32_t HalfDuplex;
  int32_t AttrExtent;
  int32_t BackGround;
  // The insert character: a space, or InsertCharOther; InsertChar is the
  // one in force, derived from the two and never stored.
  bool InsertSpace;
  int32_t InsertCharOther;
  int32_t InsertChar;
  bool BitMode;
  bool StatusLine;
  bool Autowrap;
  bool AutoScroll;
  bool AutoPage;
  bool EnhMode;
  bool HideMarkers;
  bool InsertMode;
  bool LocalEdit;
  bool BlockMode;
  bool PageMode;
  bool StripOutgoing;
  bool UpperInfoLine;
  // How long the graphics window stays after the host ends its mode, in
  // milliseconds (0 to kMaxGraphicsPersist).
  int32_t GraphicsPersist;
  bool OverwriteAfterMove;
  int32_t ProgKeyNullSubstitute;
  bool rirStatusLine;
  bool AnswerBackEnabled;
  std::u16string AnswerBackMsg;
  bool TerminalIDOverride;
  std::u16string TerminalIDResponse;
  std::u16string LanguageName;

 private:
  void BindMembers();

  bool upperInfoLineOffered_;
};

}  // namespace ql::stratus
