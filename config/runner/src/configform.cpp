#include "cfgrunner/configform.h"

#include "cfgrunner/nametables.h"

namespace ql::cfg {
namespace {

constexpr NamedCode kControlKinds[] = {
    {u"Button", kControlButton}, {u"RadioButton", kControlRadioButton}, {u"CheckBox", kControlCheckBox},
    {u"ComboBox", kControlComboBox}, {u"Edit", kControlEdit}, {u"GroupBox", kControlGroupBox},
    {u"Label", kControlLabel}, {u"ListBox", kControlListBox},
};

constexpr NamedCode kControlActions[] = {
    {u"Form", kActionForm}, {u"ModuleSelect", kActionModuleSelect}, {u"Connect", kActionConnect},
    {u"OK", kActionOK},     {u"Cancel", kActionCancel},             {u"Help", kActionHelp},
};

}  // namespace

int32_t ControlKindFromName(std::u16string_view tag) { return CodeOfName(kControlKinds, tag, kControlUnknown); }

int32_t ControlActionFromName(std::u16string_view action) { return CodeOfName(kControlActions, action, kActionNone); }

}  // namespace ql::cfg
