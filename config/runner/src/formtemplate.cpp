#include "cfgrunner/formtemplate.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "cfgrunner/configelement.h"
#include "cfgrunner/configrunner.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

// The dialog: a modal popup with a caption, a system menu and the form's
// font.
constexpr DWORD kFormStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
static_assert(kFormStyle == 0x90C800C0);

// The class and plain style of each kind.
struct KindRow {
  int32_t kind;
  std::u16string_view className;
  DWORD style;
};
constexpr KindRow kKinds[] = {
    {kControlButton, u"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {kControlRadioButton, u"BUTTON", WS_VISIBLE | BS_AUTORADIOBUTTON},
    {kControlCheckBox, u"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kControlComboBox, u"COMBOBOX", WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST},
    {kControlEdit, u"EDIT", DWORD{WS_VISIBLE} | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kControlReadOnlyEdit, u"EDIT", DWORD{WS_VISIBLE} | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY},
    {kControlGroupBox, u"BUTTON", WS_VISIBLE | BS_GROUPBOX},
    {kControlLabel, u"STATIC", WS_VISIBLE | SS_LEFT},
    {kControlListBox, u"LISTBOX", DWORD{WS_VISIBLE} | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {kControlTree, u"SysTreeView32",
     DWORD{WS_VISIBLE} | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT},
    {kControlSample, u"qlsample", WS_VISIBLE},
};

const KindRow* KindOf(int32_t kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

struct RoleRow {
  int32_t action;
  int32_t id;
};
constexpr RoleRow kRoles[] = {
    {kActionModuleSelect, kIdChangeModule},
    {kActionConnect, kIdConnect},
    {kActionOK, IDOK},
    {kActionCancel, IDCANCEL},
    {kActionHelp, 9},
};

// A combo box takes its items from an element with choices or from an int
// with a range.
bool FillsFromElement(const TConfigElement& element) {
  return !element.Values.empty() || (element.Type == kElementInt && element.Min < element.Max);
}

// Writes the template's parts in order, or only counts their bytes when
// it has no block.
class TemplateStream {
 public:
  explicit TemplateStream(std::byte* block) : block_(block) {}

  size_t Size() const { return size_; }
  void Put(const void* data, size_t bytes) {
    if (block_) std::memcpy(block_ + size_, data, bytes);
    size_ += bytes;
  }
  void Word(WORD value) { Put(&value, sizeof value); }
  void Text(std::u16string_view text) {
    Put(text.data(), text.size() * sizeof(char16_t));
    Word(0);
  }
  void AlignToDword() { size_ = (size_ + 3) & ~size_t{3}; }

 private:
  std::byte* block_;
  size_t size_ = 0;
};

int16_t Units(int32_t value) { return static_cast<int16_t>(value); }

// Gives each control its id (the action's, else its own, else the next
// counted one) and answers their styles, WS_GROUP on each change of kind.
std::vector<DWORD> NumberControls(TConfigRunner& runner, TConfigForm& form) {
  std::vector<DWORD> styles;
  int32_t counted = kFirstCountedControlId;
  const TConfigControl* previous = nullptr;
  for (TConfigControl& control : form.Controls) {
    int32_t id = ControlRoleId(control.Action);
    if (id == -1) id = control.ControlId != -1 ? control.ControlId : counted++;
    control.ControlId = id;
    DWORD style = ControlStyle(control, id, runner.FindElement(control.Element));
    if (!previous || previous->Kind != control.Kind) style |= WS_GROUP;
    styles.push_back(style);
    previous = &control;
  }
  return styles;
}

// The whole template; without styles (measuring) the items' styles and ids
// are left 0, which takes the same room.
void WriteTemplate(const TConfigForm& form, std::span<const DWORD> styles, TemplateStream& out) {
  const DLGTEMPLATE header{kFormStyle,
                           0,
                           static_cast<WORD>(form.Controls.size()),
                           Units(form.Left),
                           Units(form.Top),
                           Units(form.Width),
                           Units(form.Height)};
  out.Put(&header, sizeof header);
  out.Word(0);  // no menu
  out.Word(0);  // the standard dialog class
  out.Text(form.Title);
  out.Word(static_cast<WORD>(form.FontSize));
  out.Text(form.Font);
  for (size_t i = 0; i < form.Controls.size(); ++i) {
    const TConfigControl& control = form.Controls[i];
    out.AlignToDword();
    DLGITEMTEMPLATE item{0, 0, Units(control.Left), Units(control.Top), Units(control.Width), Units(control.Height), 0};
    if (i < styles.size()) {
      item.style = styles[i];
      item.id = static_cast<WORD>(control.ControlId);
    }
    out.Put(&item, sizeof item);
    out.Text(ControlClassName(control.Kind));
    out.Text(control.Caption);
    out.Word(0);  // no creation data
  }
}

}  // namespace

int32_t ControlRoleId(int32_t action) {
  for (const RoleRow& row : kRoles)
    if (row.action == action) return row.id;
  return -1;
}

std::u16string_view ControlClassName(int32_t kind) {
  const KindRow* row = KindOf(kind);
  return row ? row->className : std::u16string_view();
}

DWORD ControlStyle(TConfigControl& control, int32_t id, const TConfigElement* element) {
  const KindRow* row = KindOf(control.Kind);
  if (!row) return WS_VISIBLE;
  DWORD style = row->style;
  if (control.Kind == kControlButton && id == IDOK) style |= BS_DEFPUSHBUTTON;
  if (control.Kind == kControlComboBox && element && FillsFromElement(*element)) control.ListFilled = true;
  if (control.Kind == kControlListBox) control.ListFilled = true;
  return style;
}

size_t MeasureDialogTemplate(const TConfigForm& form) {
  TemplateStream counter(nullptr);
  WriteTemplate(form, {}, counter);
  return counter.Size();
}

void WriteDialogTemplate(TConfigRunner& runner, TConfigForm& form, void* block) {
  const std::vector<DWORD> styles = NumberControls(runner, form);
  TemplateStream out(static_cast<std::byte*>(block));
  WriteTemplate(form, styles, out);
}

TemplateBlock::TemplateBlock(const TConfigForm& form)
    : size_(std::max(kTemplateBlockBytes, MeasureDialogTemplate(form))),
      block_(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size_)) {}

TemplateBlock::~TemplateBlock() {
  if (block_) GlobalFree(block_);
}

}  // namespace ql::cfg
