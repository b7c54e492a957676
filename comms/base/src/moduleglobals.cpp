#include "commsbase/moduleglobals.h"

namespace ql {

namespace {

bool g_messageBoxes = true;
uint64_t g_preInitialiseValue = 0;

}  // namespace

bool MessageBoxesOn() { return g_messageBoxes; }

void SetMessageBoxes(bool on) { g_messageBoxes = on; }

std::u16string& LastConnectErrorText() {
  static std::u16string text;
  return text;
}

uint64_t PreInitialiseValue() { return g_preInitialiseValue; }

void SetPreInitialiseValue(uint64_t value) { g_preInitialiseValue = value; }

}  // namespace ql
