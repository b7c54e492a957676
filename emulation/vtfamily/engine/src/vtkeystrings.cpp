// The strings the keys of the standard VT key set send, one table per
// keyboard mode group.
#include "vtengine/vtkeystrings.h"

namespace ql::vt {
namespace {

// Each entry pairs a key number with the text that key sends. No string here has a CSI or SS3
// introducer, so this table does not depend on the control width and needs no 7-bit and 8-bit
// pair.
constexpr KeyStringEntry kControl[] = {
    {30, u"\x18"}, {31, u"\x08"}, {33, u"\x0A"}, {71, u"\x09"}, {69, u"~"}, {70, u"`"},
};

// One list of key entries with the two introducers left as parameters, so the 7-bit and 8-bit
// tables cannot drift apart. A hex escape takes in every hex digit after it, and adjacent literals
// are joined only once their escapes have been read. That is why u"\x1B" and u"a" stay separate:
// together they give ESC and a, while u"\x1Ba" would be the single unit 0x1BA. Entries without CSI
// or SS3, such as keys 3 and 61, come out the same in both tables. Different keys may share a
// text: 2 and 22 both send CSI 2~.
#define QL_EDIT_KEYS(CSI, SS3)                                                                                         \
  {1, CSI u"1~"}, {2, CSI u"2~"}, {3, u"\x7F"}, {4, CSI u"4~"}, {5, CSI u"5~"}, {6, CSI u"6~"}, {72, CSI u"Z"},        \
      {7, SS3 u"P"}, {8, SS3 u"Q"}, {9, SS3 u"R"}, {10, SS3 u"S"}, {75, CSI u"M"}, {11, CSI u"17~"}, {12, CSI u"18~"}, \
      {13, CSI u"19~"}, {14, CSI u"20~"}, {15, CSI u"21~"}, {16, CSI u"23~"}, {17, CSI u"24~"}, {18, CSI u"25~"},      \
      {19, CSI u"26~"}, {20, CSI u"28~"}, {21, CSI u"29~"}, {22, CSI u"2~"}, {23, CSI u"H"}, {24, CSI u"5~"},          \
      {25, CSI u"1~"}, {81, CSI u"H"}, {82, CSI u"1~"}, {83, CSI u"5~"}, {84, CSI u"6~"}, {26, CSI u"A"},              \
      {27, CSI u"B"}, {28, CSI u"D"}, {29, CSI u"C"}, {76, CSI u"112~"}, {77, CSI u"113~"}, {78, CSI u"114~"},         \
      {79, CSI u"115~"}, {80, CSI u"116~"}, {49, CSI u"117~"}, {50, CSI u"118~"}, {51, CSI u"119~"},                   \
      {52, CSI u"120~"}, {53, CSI u"121~"}, {54, CSI u"123~"}, {55, CSI u"124~"}, {56, CSI u"125~"},                   \
      {57, CSI u"126~"}, {58, CSI u"128~"}, {59, CSI u"129~"}, {60, CSI u"102~"},                                      \
      {61,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"a"},                                                                                                          \
      {62, CSI u"105~"},                                                                                               \
      {63,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"e"},                                                                                                          \
      {85,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"a"},                                                                                                          \
      {86,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"e"},                                                                                                          \
      {87, CSI u"105~"}, {88, CSI u"106~"},                                                                            \
      {89,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"p"},                                                                                                          \
      {90,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"n"},                                                                                                          \
      {91,                                                                                                             \
       u"\x1B"                                                                                                         \
       u"b"},                                                                                                          \
  {                                                                                                                    \
    92, u"\x1B"                                                                                                        \
        u"f"                                                                                                           \
  }

// With 7-bit controls an introducer takes two units: key 1 sends the four units ESC [ 1 ~, and key
// 7 sends ESC O P.
constexpr KeyStringEntry kEdit7[] = {QL_EDIT_KEYS(u"\x1B[", u"\x1BO")};
// With 8-bit controls an introducer is one C1 unit, so key 1 sends three units: 0x9B, 1 and ~. The
// macro keeps the introducer in a literal of its own; written as u"\x9B1" it would be read as the
// one value 0x9B1.
constexpr KeyStringEntry kEdit8[] = {QL_EDIT_KEYS(u"\x9B", u"\x8F")};
#undef QL_EDIT_KEYS

// The control table is marked 1 and both edit tables 0, as the edit tables are two forms of the
// same keys and only one should answer. VT::SelectFunctionKeyTable picks the form by ControlBits.
constexpr auto kTables = KeyStringTables<kStandardPadKeys>({{1, kControl}, {0, kEdit7}, {0, kEdit8}});
// Tables are switched by number, so adding or dropping one without changing kKeyTableCount stops
// the build here. The check covers the count, not the order.
static_assert(kTables.size() == kKeyTableCount);

}  // namespace

// The span views a constant with static lifetime, so it stays valid for the whole run.
std::span<const DefaultKeyStringTable> StandardKeyStrings() { return kTables; }

}  // namespace ql::vt
