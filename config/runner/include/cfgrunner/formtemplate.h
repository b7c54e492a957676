// A form as the dialog template the property dialog runs: the class and
// style of each control kind, the ids of the controls that end or steer
// the dialog, and the writer of the plain DLGTEMPLATE, which numbers the
// other controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cfgrunner/configform.h"
#include "platform/globalmemory.h"

namespace ql::cfg {

struct TConfigElement;

// The smallest block a template is written into.
inline constexpr size_t kTemplateBlockBytes = 8092;
// The first number given to a control without an action id or an id of
// its own, counted again for every template.
inline constexpr int32_t kFirstCountedControlId = 5000;

// The fixed id of an action: ModuleSelect 4900, Connect 4901, OK 1,
// Cancel 2, Help 9; -1 for any other.
int32_t ControlRoleId(int32_t action);
// The window class of a kind; empty for a kind without one.
std::u16string_view ControlClassName(int32_t kind);
// The style of the control with its id, visible; a combo box bound to an
// element with choices, or to an int whose Min is below its Max, and every
// list box, become list filled. An element that is null gets the plain
// style of the kind.
DWORD ControlStyle(TConfigControl& control, int32_t id, const TConfigElement* element);

// The bytes the form's template takes.
size_t MeasureDialogTemplate(const TConfigForm& form);
// Writes the form's template into the block (zeroed, at least
// MeasureDialogTemplate bytes), giving each control its id: the action's,
// else its own, else the next counted one.
void WriteDialogTemplate(TConfigRunner& runner, TConfigForm& form, void* block);

// A zeroed global memory block holding a form's template, freed with it.
class TemplateBlock {
 public:
  // At least kTemplateBlockBytes, and as large as the template needs.
  explicit TemplateBlock(const TConfigForm& form);
  ~TemplateBlock();
  TemplateBlock(const TemplateBlock&) = delete;
  TemplateBlock& operator=(const TemplateBlock&) = delete;

  // Null when the memory could not be had.
  HGLOBAL Handle() const { return block_; }
  size_t Size() const { return size_; }

 private:
  size_t size_;
  HGLOBAL block_;
};

}  // namespace ql::cfg
