// The keyboard: the PC keys through the default map to what each mode
// sends, the keys the module keeps to itself, the tables' sizes, and the
// keys against the d470-dg entry's key capabilities.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/emulsession.h"
#include "termdg/dgtables.h"
#include "termdgharness.h"
#include "testing/tput.h"

namespace ql::termdg::test {
namespace {

using ql::testing::Tput;

constexpr uint16_t kShift = 0x100;
constexpr uint16_t kCtrl = 0x200;
constexpr uint16_t kAlt = 0x400;
constexpr uint16_t kExtended = 0x4000;
constexpr uint16_t kF1 = 0x70;

void Ansi(DgHarness& dg) { dg.Feed("\x1e" "F@"); }

// A PC key and what it sends in DG mode and in ANSI mode.
struct PcKeyCase {
  const char* name;
  uint16_t pcKey;
  std::string dg;
  std::string ansi;
};

class DgPcKeys : public ::testing::TestWithParam<PcKeyCase> {};

TEST_P(DgPcKeys, SendInEachMode) {
  DgHarness dg;
  dg.PressPcKey(GetParam().pcKey);
  EXPECT_EQ(dg.Sent(), GetParam().dg);
  DgHarness ansi;
  Ansi(ansi);
  ansi.PressPcKey(GetParam().pcKey);
  EXPECT_EQ(ansi.Sent(), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DgPcKeys,
    ::testing::Values(PcKeyCase{"F1", kF1, "\x1eq", "\x1b[001z"},
                      PcKeyCase{"F12", kF1 + 11, "\x1e|", "\x1b[012z"},
                      PcKeyCase{"F15OnAltF3", kF1 + 2 + kAlt, "\x1ep", "\x1b[000z"},
                      PcKeyCase{"ShiftF1", kF1 + kShift, "\x1e" "a", "\x1b[101z"},
                      PcKeyCase{"ShiftF15", kF1 + 2 + kAlt + kShift, "\x1e`", "\x1b[100z"},
                      PcKeyCase{"CtrlF9", kF1 + 8 + kCtrl, "\x1e" "9", "\x1b[209z"},
                      PcKeyCase{"CtrlF10", kF1 + 9 + kCtrl, "\x1e:", "\x1b[200z"},
                      PcKeyCase{"CtrlF15", kF1 + 2 + kAlt + kCtrl, "\x1e" "0", "\x1b[200z"},
                      PcKeyCase{"CtrlShiftF2", kF1 + 1 + kCtrl + kShift, "\x1e\"", "\x1b[302z"},
                      PcKeyCase{"CtrlShiftF15", kF1 + 2 + kAlt + kCtrl + kShift, "\x1e ", "\x1b[300z"},
                      PcKeyCase{"C1OnKeypadHome", 0x24, "\x1e\\", "\x1b[020z"},
                      PcKeyCase{"ShiftedC4", 0x22 + kShift, "\x1e[", "\x1b[123z"},
                      // Ctrl C keys have no DG-mode text, and DG mode leaves the
                      // ANSI table unsearched.
                      PcKeyCase{"CtrlC2", 0x21 + kCtrl, "", "\x1b[221z"},
                      PcKeyCase{"CtrlShiftedC3", 0x23 + kCtrl + kShift, "", "\x1b[322z"},
                      PcKeyCase{"Delete", 0x2E + kExtended, "", "\x7f"},
                      PcKeyCase{"BackSpace", 0x08, "\x7f", ""},
                      PcKeyCase{"Home", 0x24 + kExtended, "", ""},
                      PcKeyCase{"ShiftedHome", 0x24 + kExtended + kShift, "\x1e\x10", "\x1b[H"},
                      PcKeyCase{"UpArrow", 0x26 + kExtended, "\x17", "\x1b[A"},
                      PcKeyCase{"ShiftedLeftArrow", 0x25 + kExtended + kShift, "\x1e\x19", "\x1b[D"},
                      PcKeyCase{"EraseEolOnEnd", 0x23 + kExtended, "\x0b", "\x1b[\x0b"},
                      PcKeyCase{"ErasePageOnPageDown", 0x22 + kExtended, "\x0c", "\x1b[\x06J"},
                      PcKeyCase{"Tab", 0x09, "\t", "\t"},
                      PcKeyCase{"NewLineOnEnter", 0x0D, "\n", "\n"},
                      PcKeyCase{"CrOnKeypadEnter", 0x0D + kExtended, "\r", "\x0c"},
                      PcKeyCase{"Escape", 0x1B, "\x1b", "\x1b"},
                      PcKeyCase{"CmdPrintOnPause", 0x13, "\x1e\x11", "\x1b[i"},
                      PcKeyCase{"CmdShiftPrint", 0x13 + kAlt, "\x1e\x01", "\x1b[i"}),
    [](const ::testing::TestParamInfo<PcKeyCase>& info) { return std::string(info.param.name); });

TEST(DgKeyboard, AltInsertSwitchesTheWidthAndSendsNothing) {
  DgHarness dg;
  dg.PressPcKey(0x2D + kExtended + kAlt);
  EXPECT_EQ(dg.Columns(), 135);
  dg.PressPcKey(0x2D + kExtended + kAlt);
  EXPECT_EQ(dg.Columns(), 80);
  EXPECT_EQ(dg.Sent(), "");
}

TEST(DgKeyboard, AUsersKeyStringReplacesTheAnsiText) {
  DgHarness dg;
  Ansi(dg);
  dg.Session().SetKeyString(kKeyTab, u"\x1b[I", 3);
  dg.PressPcKey(0x09);
  EXPECT_EQ(dg.Sent(), "\x1b[I");
}

TEST(DgKeyboard, TheTablesHoldEveryKey) {
  EXPECT_EQ(KeyNames().size(), 104u);
  EXPECT_EQ(KeyNames().back().id, -1);
  EXPECT_EQ(KeyDescriptions().size(), 104u);
  EXPECT_EQ(KeyMap().size(), 104u);
  EXPECT_EQ(KeyMap().back().pcKey, 0);
  EXPECT_EQ(DgKeyStrings().size(), 94u);
  EXPECT_EQ(AnsiKeyStrings().size(), 101u);
  // Every key of the map and of the tables has a name.
  const auto named = [](int32_t key) {
    for (const EmKeyListEntry& entry : KeyNames())
      if (entry.id == key) return true;
    return false;
  };
  for (const KeyPair& pair : KeyMap().first(KeyMap().size() - 1)) EXPECT_TRUE(named(pair.emulationKey)) << pair.pcKey;
  for (const KeyStringEntry& entry : DgKeyStrings()) EXPECT_TRUE(named(entry.key)) << entry.key;
  for (const KeyStringEntry& entry : AnsiKeyStrings()) EXPECT_TRUE(named(entry.key)) << entry.key;
}

// ---- the entry's keys ---------------------------------------------------------

TEST(DgTputKeys, DgModeKeysSendTheD470DgEntrysKeyCapabilities) {
  struct Key {
    std::string capability;
    int16_t key;
  };
  std::vector<Key> keys = {{"kcuu1", kKeyUpArrow}, {"kcud1", kKeyDownArrow}, {"kcuf1", kKeyRightArrow},
                           {"kcub1", kKeyLeftArrow}, {"kel", kKeyEraseEol},   {"kclr", kKeyErasePage},
                           {"ka1", CKey(1)},          {"ka3", CKey(2)},        {"kc1", CKey(3)},
                           {"kc3", CKey(4)},          {"kLFT", kKeyShiftedLeftArrow}, {"kRIT", kKeyShiftedRightArrow}};
  for (int32_t n = 1; n <= 15; ++n) {
    keys.push_back({"kf" + std::to_string(n), FunctionKey(n)});
    keys.push_back({"kf" + std::to_string(15 + n), ShiftFunctionKey(n)});
    keys.push_back({"kf" + std::to_string(30 + n), CtrlFunctionKey(n)});
    keys.push_back({"kf" + std::to_string(45 + n), CtrlShiftFunctionKey(n)});
  }
  for (const Key& key : keys) {
    DgHarness dg;
    dg.PressKey(key.key);
    // The entry writes a percent sign doubled, as capabilities with
    // parameters read it (kf50 is RS "%").
    std::string entry = Tput("d470-dg", key.capability);
    if (const size_t at = entry.find("%%"); at != std::string::npos) entry.erase(at, 1);
    EXPECT_EQ(dg.Sent(), entry) << key.capability;
  }
}

// The entry's khome is BS, where Home is a local key here and sends
// nothing; its kHOM is RS BS, where Shifted Home sends RS DLE.
TEST(DgTputKeys, HomeAndShiftedHomeDifferFromTheEntry) {
  ASSERT_EQ(Tput("d470-dg", "khome"), "\b");
  ASSERT_EQ(Tput("d470-dg", "kHOM"), "\x1e\b");
  DgHarness dg;
  dg.Feed("\x10\x05\x05");
  dg.PressKey(kKeyHome);
  EXPECT_EQ(dg.Sent(), "");
  EXPECT_EQ(dg.Cursor(), std::make_pair(0, 0));
  dg.PressKey(kKeyShiftedHome);
  EXPECT_EQ(dg.Sent(), "\x1e\x10");
}

// The d470 entry gives the ANSI-mode function keys in their eight-bit CSI
// form; the terminal sends ESC [.
TEST(DgTputKeys, AnsiModeFunctionKeysAreTheEntrysWithEscBracketForCsi) {
  for (int32_t n = 1; n <= 4; ++n) {
    DgHarness dg;
    Ansi(dg);
    dg.PressKey(CKey(n));
    static constexpr const char* kCapabilities[] = {"ka1", "ka3", "kc1", "kc3"};
    std::string entry = Tput("d470", kCapabilities[n - 1]);
    ASSERT_EQ(entry.substr(0, 1), "\x9b");
    EXPECT_EQ(dg.Sent(), "\x1b[" + entry.substr(1)) << n;
  }
  DgHarness dg;
  Ansi(dg);
  dg.PressKey(kKeyUpArrow);
  EXPECT_EQ(dg.Sent(), "\x1b[" + Tput("d470", "kcuu1").substr(1));
}

}  // namespace
}  // namespace ql::termdg::test
