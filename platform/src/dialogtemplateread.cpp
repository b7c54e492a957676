// Reading a dialog template from memory.
#include <cstring>

#include "platform/controls.h"
#include "platform/dialogtemplates.h"

namespace ql {
namespace {

// Walks the template's 16-bit units.
class TemplateReader {
 public:
  // The start is kept because AlignToDword measures from it. No length is passed in, so the
  // template must be complete: terminators and counts alone decide how far the reader goes.
  explicit TemplateReader(const void* start) : start_(static_cast<const BYTE*>(start)), at_(start_) {}

  template <typename Record>
  Record Read() {
    Record record;
    // Copied bytewise because the position need not be aligned as Record requires.
    std::memcpy(&record, at_, sizeof record);
    at_ += sizeof record;
    return record;
  }
  WORD Word() { return Read<WORD>(); }
  std::u16string Text() {
    std::u16string text;
    for (WORD unit = Word(); unit != 0; unit = Word()) text.push_back(static_cast<char16_t>(unit));
    return text;
  }
  // None, an ordinal, or a text.
  TemplateName Name() {
    WORD first = 0;
    // The first word is only peeked at. In a text it is already the first character, so the
    // position must stay put for Text() to read it; the other two cases step over it themselves.
    std::memcpy(&first, at_, sizeof first);
    if (first == 0) {
      at_ += sizeof first;
      return {};
    }
    if (first == 0xFFFF) {
      at_ += sizeof first;
      return TemplateName{{}, Word()};
    }
    return TemplateName{Text(), 0};
  }
  std::vector<BYTE> Bytes(size_t count) {
    std::vector<BYTE> bytes(at_, at_ + count);
    at_ += count;
    return bytes;
  }
  void AlignToDword() {
    const size_t offset = static_cast<size_t>(at_ - start_);
    // The outer remainder turns a step of 4 into 0: offset 18 moves on by 2, and offset 20 stays.
    at_ += (4 - offset % 4) % 4;
  }

 private:
  const BYTE* start_;
  const BYTE* at_;
};

struct OrdinalClass {
  WORD ordinal;
  const char16_t* name;
};
constexpr OrdinalClass kOrdinalClasses[] = {
    {kButtonOrdinal, kButtonClass},       {kEditOrdinal, kEditClass},
    {kStaticOrdinal, kStaticClass},       {kListBoxOrdinal, kListBoxClass},
    {kScrollBarOrdinal, kScrollBarClass}, {kComboBoxOrdinal, kComboBoxClass},
};

}  // namespace

ParsedDialog ParseDialogTemplate(const DLGTEMPLATE* dialogTemplate) {
  TemplateReader reader(dialogTemplate);
  // From here on the reads must follow the order of the format, since each one starts where the
  // last ended.
  const auto header = reader.Read<DLGTEMPLATE>();
  ParsedDialog dialog;
  dialog.style = header.style;
  dialog.exStyle = header.dwExtendedStyle;
  dialog.x = header.x;
  dialog.y = header.y;
  dialog.width = header.cx;
  dialog.height = header.cy;
  dialog.menu = reader.Name();
  dialog.className = reader.Name();
  dialog.title = reader.Text();
  // The font fields are present only with this style bit; reading them without it would swallow
  // the start of the first control.
  if (header.style & DS_SETFONT) {
    dialog.pointSize = reader.Word();
    dialog.fontFace = reader.Text();
  }
  for (WORD i = 0; i < header.cdit; ++i) {
    // Needed before each control, because the texts and creation data ahead of it can end off a
    // 32-bit boundary.
    reader.AlignToDword();
    const auto record = reader.Read<DLGITEMTEMPLATE>();
    ParsedDialogItem item;
    item.style = record.style;
    item.exStyle = record.dwExtendedStyle;
    item.x = record.x;
    item.y = record.y;
    item.width = record.cx;
    item.height = record.cy;
    item.id = record.id;
    item.className = reader.Name();
    item.text = reader.Name();
    // The creation data's size counts its own word.
    const WORD extra = reader.Word();
    // Sizes 0 and 2 both mean no data, and 6 means 4 bytes. Without the test, a size of 0 would
    // wrap round to a huge unsigned count.
    if (extra > sizeof(WORD)) item.creationData = reader.Bytes(extra - sizeof(WORD));
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

// Ordinal 0 marks a class given by its text. An ordinal that is not in the table gives an empty
// name.
std::u16string ItemClassName(const TemplateName& className) {
  if (className.ordinal == 0) return className.text;
  for (const OrdinalClass& known : kOrdinalClasses)
    if (known.ordinal == className.ordinal) return known.name;
  return {};
}

}  // namespace ql
