// The terminal's settings: construction and the settings' notifications.
#include "stratus/tvistratus.h"

#include <algorithm>
#include <span>

#include "emulbase/emulsession.h"

namespace ql::stratus {
namespace {

// A size the terminal does not have gives its first one.
int32_t OneOf(int32_t value, std::span<const int32_t> allowed) {
  return std::ranges::find(allowed, value) != allowed.end() ? value : allowed.front();
}

constexpr int32_t kSpace = 32;

}  // namespace

TviStratus::TviStratus(EmulSession& session, const StratusProfile& profile)
    : EmulWrapperBase(session), TviStratusProperties(profile.helpFile, profile.behaviour.upperInfoLine), profile_(profile), screen_(session.Kernel()) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  // Until the first load, resets show the display's own cursor.
  screen_.ReadCursorDetails(savedCursor_);
}

TviStratus::~TviStratus() = default;

void TviStratus::GroupBeforeGet() {
  InsertSpace = InsertChar == kSpace;
  if (!InsertSpace) InsertCharOther = InsertChar;
  screen_.ReadCursorDetails(savedCursor_);
}

void TviStratus::GroupBeforeSet() { configured_.BeforeSet(); }

void TviStratus::GroupAfterSet() {
  // A stored size the terminal does not have is replaced, and saved so.
  ScreenHeight = OneOf(ScreenHeight, kScreenHeights);
  ScreenWidth = OneOf(ScreenWidth, kScreenWidths);
  GraphicsPersist = std::clamp(GraphicsPersist, 0, kMaxGraphicsPersist);
  InsertChar = InsertSpace ? kSpace : InsertCharOther;
  configured_.AfterSet();
  if (!LanguageName.empty()) Session().SetCharMapSet(LanguageName);
  compatibilityIndex_ = CompatMode == kTvi950Identity || CompatMode == kThirdIdentity ? CompatMode : kOwnIdentity;
  ApplySettings();
}

}  // namespace ql::stratus
