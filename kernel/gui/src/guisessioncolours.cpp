// The GUI session's colour scheme: the one its configuration selects, one
// chosen by name, and the two property names through which hosts read and
// choose it.
#include "api/emulationmessages.h"
#include "gui/guisession.h"

namespace ql {

template <typename Load>
void TGuiSession::ChangeColours(Load load) {
  const CellAttr oldNormal = attrMap_->NormalAttribute();
  load();
  if (window_) window_->ReplaceAttribute(attrMap_->NormalAttribute(), oldNormal);
  std::u16string name = attrMap_->SchemeName();
  AskEmulation(kEmMsgDefaultAttribute, 0, name.data());
  if (window_) window_->RefreshColours();
}

void TGuiSession::LoadColours(const std::u16string& file) {
  ChangeColours([&] { attrMap_->LoadSchemeSelection(file); });
}

void TGuiSession::SelectColourScheme(const std::u16string& name) {
  if (name == attrMap_->SchemeName()) return;
  ChangeColours([&] { attrMap_->SelectScheme(ConfigFile(), name); });
}

void TGuiSession::PropertyBeforeGet(int32_t id) {
  TSession::PropertyBeforeGet(id);
  if (id == TGuiSessionProperties::kIdColourScheme) guiProperties_->ColourScheme = attrMap_->SchemeName();
  if (id == TGuiSessionProperties::kIdColorScheme) guiProperties_->ColorScheme = attrMap_->SchemeName();
}

void TGuiSession::PropertyAfterSet(int32_t id) {
  TSession::PropertyAfterSet(id);
  if (id == TGuiSessionProperties::kIdColourScheme) SelectColourScheme(guiProperties_->ColourScheme);
  if (id == TGuiSessionProperties::kIdColorScheme) SelectColourScheme(guiProperties_->ColorScheme);
  // Blink, invisible text and the box-line colours show at once.
  const bool shown = id == TGuiSessionProperties::kIdBlinkEm || id == TGuiSessionProperties::kIdInvisEm ||
                     (id >= TGuiSessionProperties::kIdColour3DFace && id <= TGuiSessionProperties::kIdColour3DDark);
  if (shown && window_) window_->RefreshColours();
}

}  // namespace ql
