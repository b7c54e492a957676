// Dialog templates written as readable tables, the one builder that turns
// a table into the plain DLGTEMPLATE of platform/dialogs.h, the templates a
// module registers under its handle for DialogBoxParamW, the reading of a
// template in memory, and the checks a module's tests run on its tables.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

namespace ql {

// The id of controls that nobody names (a label), which may repeat.
inline constexpr int kUnnamedControlId = -1;

// One control of a table, in dialog units.
struct DialogItem {
  int id = kUnnamedControlId;
  // A class of platform/controls.h or one a module registers.
  std::u16string_view className;
  // The class's styles with WS_TABSTOP and WS_GROUP; the builder adds
  // WS_CHILD, and WS_VISIBLE unless `hidden`.
  DWORD style = 0;
  std::u16string_view text;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  bool hidden = false;
};

// One dialog: its resource number, caption, style (DS_SETFONT is added for
// a font face), place and size in dialog units, font and controls in
// template order.
struct DialogTable {
  int id = 0;
  std::u16string_view caption;
  DWORD style = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  std::u16string_view fontFace;
  uint16_t pointSize = 0;
  std::span<const DialogItem> items;
};

// A template in memory, aligned for DLGTEMPLATE.
class DialogTemplateBytes {
 public:
  DialogTemplateBytes() = default;
  explicit DialogTemplateBytes(std::vector<DWORD> words) : words_(std::move(words)) {}
  const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  size_t Size() const { return words_.size() * sizeof(DWORD); }

 private:
  std::vector<DWORD> words_;
};

// The plain template of a table: the header, no menu, the standard dialog
// class, the caption, the font when given, and each control with its class
// as text and its text, without creation data.
QL_PLATFORM_API DialogTemplateBytes BuildDialogTemplate(const DialogTable& table);

// The templates of a module, found by DialogBoxParamW under its handle and
// their numbers from then on; a number registered before is replaced.
// Unregistering forgets every template of the module (a module does so
// before it is unloaded).
QL_PLATFORM_API void RegisterDialogTemplates(HMODULE module, std::span<const DialogTable> tables);
QL_PLATFORM_API void UnregisterDialogTemplates(HMODULE module);
// The registered template, or null.
QL_PLATFORM_API const DLGTEMPLATE* FindDialogTemplate(HMODULE module, WORD number);

// A template as read from memory, with its ordinals as numbers.
struct TemplateName {
  std::u16string text;
  // Nonzero for a name given as an ordinal.
  WORD ordinal = 0;
};
struct ParsedDialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  WORD id = 0;
  TemplateName className;
  TemplateName text;
  std::vector<BYTE> creationData;
};
struct ParsedDialog {
  DWORD style = 0;
  DWORD exStyle = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  TemplateName menu;
  TemplateName className;
  std::u16string title;
  uint16_t pointSize = 0;
  std::u16string fontFace;
  std::vector<ParsedDialogItem> items;
};
// Reads the template the caller hands to DialogBoxIndirectParamW, which
// must be well-formed: texts and counts are taken as they stand.
QL_PLATFORM_API ParsedDialog ParseDialogTemplate(const DLGTEMPLATE* dialogTemplate);
// The class name of an item: the standard class of an ordinal, else its
// text.
QL_PLATFORM_API std::u16string ItemClassName(const TemplateName& className);

// ---- checks of tables ----
// Two controls that a dialog's description places on one spot (editors
// of which only one shows at a time).
struct SharedPlace {
  int first = 0;
  int second = 0;
};
// What is wrong with a table, one line each (empty when nothing is): two
// controls with the same id (unnamed ones aside); a control outside the
// dialog or of no size; two controls that overlap, unless one is a group
// box holding the other whole or the pair is listed. A combo box counts
// with the height of its field (12 units), not of its list.
QL_PLATFORM_API std::vector<std::string> CheckDialogTable(const DialogTable& table,
                                                          std::span<const SharedPlace> shared = {});
// The ids of the list that the table has no control of.
QL_PLATFORM_API std::vector<int> MissingControlIds(const DialogTable& table, std::span<const int> ids);

}  // namespace ql
