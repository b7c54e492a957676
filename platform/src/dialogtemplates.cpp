// Dialog tables turned into templates, and the templates modules register.
#include "platform/dialogtemplates.h"

#include <map>
#include <mutex>

namespace ql {
namespace {

// A template written a 16-bit unit at a time, as the format is laid out.
class TemplateWriter {
 public:
  void Word(WORD value) { units_.push_back(value); }
  void Dword(DWORD value) {
    // The low half goes first: 0x50010003 is written as 0x0003 and then 0x5001. Finish() joins
    // pairs of units in the same order.
    Word(static_cast<WORD>(value & 0xFFFF));
    Word(static_cast<WORD>(value >> 16));
  }
  // The cast keeps the bit pattern, so -1 is written as 0xFFFF and reads back as -1.
  void Short(int16_t value) { Word(static_cast<WORD>(value)); }
  void Text(std::u16string_view text) {
    for (char16_t unit : text) Word(static_cast<WORD>(unit));
    Word(0);
  }
  // The next control begins on a 32-bit boundary.
  void AlignToDword() {
    // Units are counted from the template's start, so an odd count is 2 bytes off the boundary: 27
    // units get one zero unit and become 28.
    if (units_.size() % 2) Word(0);
  }
  DialogTemplateBytes Finish() {
    // Makes the count even, as the halving below would otherwise drop the last unit. Storing the
    // result as DWORDs also gives the template 32-bit alignment.
    AlignToDword();
    std::vector<DWORD> words(units_.size() / 2);
    for (size_t i = 0; i < words.size(); ++i)
      words[i] = static_cast<DWORD>(units_[2 * i]) | (static_cast<DWORD>(units_[2 * i + 1]) << 16);
    return DialogTemplateBytes(std::move(words));
  }

 private:
  std::vector<WORD> units_;
};

// Templates are keyed by module and number, so two modules can use the same number. The lock
// guards the map.
struct Templates {
  std::mutex lock;
  std::map<std::pair<HMODULE, WORD>, DialogTemplateBytes> byNumber;
};

// Never destroyed: a module may unregister while the process exits.
Templates& Registered() {
  static Templates* templates = new Templates;
  return *templates;
}

}  // namespace

DialogTemplateBytes BuildDialogTemplate(const DialogTable& table) {
  TemplateWriter writer;
  // A font face switches DS_SETFONT on by itself. The test further down uses this combined style,
  // so the font fields are written exactly when the flag announces them, even if the table set the
  // flag with an empty face.
  const DWORD style = table.style | (table.fontFace.empty() ? DWORD{0} : DWORD{DS_SETFONT});
  writer.Dword(style);
  writer.Dword(0);
  writer.Word(static_cast<WORD>(table.items.size()));
  writer.Short(table.x);
  writer.Short(table.y);
  writer.Short(table.width);
  writer.Short(table.height);
  writer.Word(0);  // no menu
  writer.Word(0);  // the standard dialog class
  writer.Text(table.caption);
  if (style & DS_SETFONT) {
    writer.Word(table.pointSize);
    writer.Text(table.fontFace);
  }
  for (const DialogItem& item : table.items) {
    writer.AlignToDword();
    // A table need not state WS_CHILD or WS_VISIBLE: the first is added to each control, the
    // second unless the control is hidden.
    writer.Dword(item.style | WS_CHILD | (item.hidden ? DWORD{0} : DWORD{WS_VISIBLE}));
    writer.Dword(0);
    writer.Short(item.x);
    writer.Short(item.y);
    writer.Short(item.width);
    writer.Short(item.height);
    // Ids are cut to 16 bits, so -1 is stored as 0xFFFF; GetDlgItem allows for that when it
    // compares.
    writer.Word(static_cast<WORD>(item.id));
    writer.Text(item.className);
    writer.Text(item.text);
    writer.Word(0);  // no creation data
  }
  return writer.Finish();
}

// Registering a number again for the same module replaces the earlier template.
void RegisterDialogTemplates(HMODULE module, std::span<const DialogTable> tables) {
  Templates& templates = Registered();
  std::lock_guard guard(templates.lock);
  for (const DialogTable& table : tables)
    templates.byNumber[{module, static_cast<WORD>(table.id)}] = BuildDialogTemplate(table);
}

// Removes all of the module's templates at once, so pointers obtained from FindDialogTemplate for
// it must no longer be in use.
void UnregisterDialogTemplates(HMODULE module) {
  Templates& templates = Registered();
  std::lock_guard guard(templates.lock);
  std::erase_if(templates.byNumber, [module](const auto& entry) { return entry.first.first == module; });
}

// The lock covers the lookup only, not the later use of the pointer. DialogBoxParamW reports a
// null result as ERROR_RESOURCE_NAME_NOT_FOUND.
const DLGTEMPLATE* FindDialogTemplate(HMODULE module, WORD number) {
  Templates& templates = Registered();
  std::lock_guard guard(templates.lock);
  const auto found = templates.byNumber.find({module, number});
  return found == templates.byNumber.end() ? nullptr : found->second.Template();
}

}  // namespace ql
