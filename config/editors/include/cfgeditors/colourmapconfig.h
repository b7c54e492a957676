// The colour-scheme editor, the branch of a run on a description of module
// type "ColourMap": the schemes of the session with their palettes and the
// look of each attribute combination, emulation colour and field type,
// edited in dialog 114 ("Colour Configuration"), one entry in 115, the
// palette in 119, bold, dim, boxes and the background picture in 116, and
// the name a scheme is saved under in 118. The dialogs share one
// ColourEditorState; the result document carries the changed and removed
// schemes and the display settings.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cfgrunner/colourdata.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kColourConfigDialogId = 114;
inline constexpr WORD kAttributeEditDialogId = 115;
inline constexpr WORD kColourAdvancedDialogId = 116;
inline constexpr WORD kSchemeSaveDialogId = 118;
inline constexpr WORD kPaletteEditDialogId = 119;

// The controls of the five dialogs.
namespace colourdlg {
// 114: the schemes and the entries.
inline constexpr int kSchemeGroup = 1229;
inline constexpr int kSchemes = 1057;
inline constexpr int kSaveAs = 1341;
inline constexpr int kRemove = 1030;
inline constexpr int kShowGroup = 1230;
inline constexpr int kAll = 1058;
inline constexpr int kEmulation = 1059;
inline constexpr int kIncludeInvisible = 1060;
inline constexpr int kListLabel = 1228;
inline constexpr int kList = 1014;
inline constexpr int kSample = 1061;
inline constexpr int kChange = 1038;
inline constexpr int kAdvanced = 1004;
// 115: one entry.
inline constexpr int kEntryLabel = 1050;
inline constexpr int kFeatureGroup = 1232;
inline constexpr int kBlink = 1039;
inline constexpr int kUnderline = 1040;
inline constexpr int kOverline = 1041;
inline constexpr int kStrikeOut = 1042;
inline constexpr int kBox = 1043;
inline constexpr int kReverse = 1044;
inline constexpr int kBold = 1045;
inline constexpr int kDim = 1046;
inline constexpr int kInvisible = 1047;
inline constexpr int kPaletteGroup = 1231;
inline constexpr int kOverride = 1048;
inline constexpr int kPalette = 1063;
inline constexpr int kEntrySample = 1062;
inline constexpr int kPaletteButton = 1049;
// 116: preferences, bold and dim, boxes, the background picture.
inline constexpr int kPreferencesGroup = 1238;
inline constexpr int kNoBlink = 1051;
inline constexpr int kNoBlinkHere = 1064;
inline constexpr int kNoInvisible = 1052;
inline constexpr int kNoInvisibleHere = 1065;
inline constexpr int kBoldDimGroup = 1236;
inline constexpr int kBoldLabel = 1233;
inline constexpr int kBoldMode = 1055;
inline constexpr int kDimLabel = 1234;
inline constexpr int kDimMode = 1054;
inline constexpr int kBoxGroup = 1237;
inline constexpr int kBoxLabel = 1235;
inline constexpr int kBoxStyle = 1053;
inline constexpr int kMergeBoxes = 1056;
inline constexpr int kPictureGroup = 1239;
inline constexpr int kPictureFile = 1078;
inline constexpr int kPictureBrowse = 1344;
inline constexpr int kPictureMode = 1333;
// 118: the name.
inline constexpr int kSaveName = 1066;
// 119: one palette index.
inline constexpr int kIndexGroup = 1245;
inline constexpr int kIndexLabel = 1241;
inline constexpr int kIndex = 1070;
inline constexpr int kIndexPatch = 1071;
inline constexpr int kLevelGroup = 1246;
inline constexpr int kLevelLabels[] = {1242, 1243, 1244};
inline constexpr int kLevelBars[] = {1067, 1068, 1069};
inline constexpr int kLevelEdits[] = {1075, 1083, 1086};
}  // namespace colourdlg

// The name of the working scheme once it is changed.
inline constexpr char16_t kCustomSchemeName[] = u"(custom)";

// What a list line stands for.
enum ColourEntryKind : int32_t {
  kCombinationEntry = 0,
  kColourEntry = 1,
  kFieldEntry = 2,
};

// The most list lines the list map records.
inline constexpr size_t kListMapLines = 528;

// The look of one entry: the colours it shows in (palette indexes), its
// features, and its own colours.
struct SampleLook {
  uint32_t foreground = 7;
  uint32_t background = 0;
  uint32_t features = 0;
  uint32_t ownForeground = 0;
  uint32_t ownBackground = 0;
};

// The translated texts of the editor, made once per load of the module.
struct ColourNameTables {
  std::array<std::u16string, 16> attributes;
  std::array<std::u16string, 16> colours;
  std::array<std::u16string, 5> boldDimModes;
  std::array<std::u16string, 5> boxStyles;
  std::array<std::u16string, 4> pictureModes;
};
const ColourNameTables& ColourNames();
// The short attribute names, never translated.
std::u16string_view ShortAttributeName(size_t position);

// What the five dialogs share.
struct ColourEditorState {
  // From the runner's colour data and data items.
  explicit ColourEditorState(TConfigRunner& runner);

  TConfigRunner& runner;
  std::u16string currentName;
  std::u16string customName = kCustomSchemeName;
  ColourScheme working;
  int colourStart = -1;
  int fieldStart = -1;
  uint32_t featuresUsed = 0;
  uint32_t displayMode = 0;
  std::array<std::u16string, 16> shortNames;
  std::array<std::u16string, 16> longNames;
  std::array<std::u16string, 16> colourNames;
  std::array<bool, 16> colourListed{};
  std::array<std::u16string, 16> fieldNames;
  std::array<bool, 16> fieldListed{};
  std::array<int, kListMapLines> listMap{};
  std::vector<std::u16string> listTexts;
  std::u16string entryName;
  SampleLook sample;
  int listIndex = 0;
  int entryIndex = 0;
  int32_t entryKind = kCombinationEntry;
  AttributeStyle savedStyle;
  int32_t savedColour = 0;
  AttributeStyle savedField;
  bool enableBlink = false;
  bool enableBlinkCfg = false;
  bool enableInvis = false;
  bool enableInvisCfg = false;
  bool mergeBoxes = false;
  uint32_t boxStyle = 0;
  bool changed = false;
  std::u16string saveAsName;
  bool customChanged = false;
  int paletteIndex = 0;
  std::array<COLORREF, 16> paletteWork = DefaultPalette;
  std::array<COLORREF, 16> paletteSaved = DefaultPalette;
};

// A foreground palette index as a bold or dim rule of the mode changes it.
uint32_t ApplyBoldDimMode(int32_t mode, uint32_t foreground);
// The look of combination entry 0 to 255, or of field entry 0 to 15.
SampleLook CombinationLook(const ColourEditorState& state, size_t combination);
SampleLook FieldLook(const ColourEditorState& state, size_t field);
// The look of the entry the state has selected.
SampleLook EntryLook(const ColourEditorState& state);
// The names of the combination's bits, highest first, joined by "+".
std::u16string CombinationName(const std::array<std::u16string, 16>& names, size_t combination);

// The scheme of the name in the list, case aside; null when none.
ColourScheme* FindScheme(ColourMapDescription& colours, std::u16string_view name);
// Whether a name can name a scheme that the session stores: not empty,
// and no control character, "=", "[", "]" or "\".
bool IsStorableSchemeName(std::u16string_view name);

// Dialog 114's steps that its children ask for again.
void BuildAttributeList(ColourEditorState& state, HWND dialog);
void SelectEntry(ColourEditorState& state, HWND dialog, int line);
void ShowSample(const ColourEditorState& state, HWND sample);
void MarkSchemeModified(ColourEditorState& state, HWND dialog);
void StoreWorkingScheme(ColourEditorState& state);

std::span<const DialogTable> ColourDialogTables();

// The child dialogs over the owner on the state; their results.
INT_PTR RunAttributeEdit(HWND owner, ColourEditorState& state);
INT_PTR RunPaletteEdit(HWND owner, ColourEditorState& state);
INT_PTR RunColourAdvanced(HWND owner, ColourEditorState& state);
INT_PTR RunSchemeSave(HWND owner, ColourEditorState& state);

// The editor on the description: 0 with the OK document in the output,
// 160 when it does not fit (nothing copied), or dialog 114's result when
// it is not OK (nothing written).
int32_t RunColourMapConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize);

}  // namespace ql::cfg
