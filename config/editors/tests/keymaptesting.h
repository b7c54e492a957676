// What the keyboard mapping editors' tests share: descriptions of module
// type "KeyMap" as the kernel writes kind 100 (the key lists, the map,
// the strings and the options), a run of the branch with a step for each
// dialog that opens, and the lists and values of a result document.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cfgrunner/keydata.h"
#include "platform/dialogs.h"
#include "testing/gui/dialogsteps.h"

namespace ql::cfg::test {

struct KeyMapDescription {
  std::vector<KeyDef> physical;
  std::vector<KeyDef> emulation;
  std::vector<KeyMapEntry> keyMap;
  std::vector<KeyStringEntry> strings;
  std::vector<KeyStringEntry> globals;
  // Data values by name ("UseOldKeymap", "KdfPath", ...).
  std::vector<std::pair<std::string, std::string>> values;
  // Left out of the <DTD>: their values are not written back.
  std::vector<std::string> undeclared;

  std::u16string Text() const;
};

// A result document's parts.
struct KeyMapResult {
  std::vector<std::pair<int32_t, int32_t>> keyMap;
  std::vector<std::pair<int32_t, std::string>> strings;
  std::vector<std::pair<int32_t, std::string>> globals;
  std::vector<std::pair<std::string, std::string>> values;
  bool parsed = false;
};
KeyMapResult ReadKeyMapResult(const std::u16string& document);

struct KeyMapRun {
  int32_t result = 0;
  std::u16string output;
};
// The branch on the description in the owner, each dialog that starts
// taking the next of the steps; the output buffer of the size given.
KeyMapRun RunKeyMap(const std::u16string& description, HWND owner, ql::testing::DialogSteps& steps,
                    uint64_t size = 100000);

// The user's doings by the controls' messages.
void Notify(HWND dialog, int id, WORD code);
void Click(HWND dialog, int id);
// A check box set, or a radio button of the group checked with the others
// cleared, then its click.
void SetCheck(HWND dialog, int id, bool checked);
void ChooseRadio(HWND dialog, std::initializer_list<int> group, int id);
void ChooseCombo(HWND dialog, int id, int row);
void TypeText(HWND dialog, int id, const std::u16string& text);
std::u16string TextOf(HWND dialog, int id);
int ComboRow(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsShown(HWND dialog, int id);
std::vector<std::u16string> ListLines(HWND dialog, int id);

}  // namespace ql::cfg::test
