// The settings of a Wyse session: the values the configuration dialogs edit
// and the configuration file stores. Each member is named after its
// property; control functions change several of them at run time.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::wyse {

class TWyseProperties : public TPropertySet {
 public:
  // personality
  static constexpr int32_t kWyse50 = 0;
  static constexpr int32_t kWyse60 = 1;
  static constexpr int32_t kWyse350 = 2;
  // Autowrap, stored as the value.
  static constexpr int32_t kAutowrapStop = 0;
  static constexpr int32_t kAutowrapWrap = 2;
  // ScrollMode, stored as the value.
  static constexpr int32_t kScrollLoop = 1;
  static constexpr int32_t kScrollScroll = 3;
  // AttrExtent
  static constexpr int32_t kExtentChar = 0;
  static constexpr int32_t kExtentLine = 1;
  static constexpr int32_t kExtentPage = 2;
  // InputMode
  static constexpr int32_t kInputNormal = 0;
  static constexpr int32_t kInputDbcs = 1;
  static constexpr int32_t kInputUtf8 = 2;
  // status
  static constexpr int32_t kStatusNone = 0;
  static constexpr int32_t kStatusStandard = 1;
  static constexpr int32_t kStatusExtended = 2;
  // StatusPosition
  static constexpr int32_t kStatusTop = 0;
  static constexpr int32_t kStatusBottom = 1;
  static constexpr int32_t kStatusTopPlain = 2;
  static constexpr int32_t kStatusBottomPlain = 3;

  TWyseProperties();

  // The defaults of the table (every group).
  void SetDefaults(int32_t group) override;

  int32_t personality;
  int32_t ScreenHeight;
  int32_t ScreenWidth;
  int32_t nPages;
  int32_t Autowrap;
  int32_t ScrollMode;
  bool CRXlate;
  bool Ack;
  bool DisplayNulls;
  int32_t AttrExtent;
  bool WidthChangeClear;
  bool BackSpaceWrap;
  int32_t InputMode;
  int32_t CodePage;
  int32_t ConvertCR;
  int32_t ConvertLF;
  bool Enhanced;
  bool Strip8thBit;
  bool LocalEchoControl;
  int32_t status;
  int32_t StatusPosition;
  bool StatusSeparatorLine;
  bool AnswerbackOn;
  std::u16string Answerback;
  bool ColourPaletteNotify;
  bool ColourAssocNotify;
  bool LockWPAttr;
  int32_t PrimarySet;
  int32_t SecondarySet;
  int32_t G0CharMap;
  int32_t G1CharMap;
  int32_t G2CharMap;
  int32_t G3CharMap;
  std::u16string LanguageName;
};

// Whether a stored or requested screen size is one the terminal has.
bool IsScreenHeight(int32_t rows);
bool IsScreenWidth(int32_t columns);

}  // namespace ql::wyse
