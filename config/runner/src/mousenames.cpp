/*
 * Holds the display names of mouse events and actions, looked up by their numeric type. The build
 * step translates both lists once into a shared static table, and the lookups hand out references
 * into it. Until that step has run, a valid type yields an empty string, so it has to come first.
 */
#include <array>

#include "cfgrunner/mouseconfig.h"
#include "cfgrunner/texts.h"

namespace ql::cfg {
namespace {

struct Name {
  std::u16string_view key;
  std::u16string_view english;
};
constexpr Name kEventNames[] = {
    {u"mousecfg_cpp_57", u"(none)"},
    {u"mousecfg_cpp_58", u"Left button click"},
    {u"mousecfg_cpp_59", u"Left button double click"},
    {u"mousecfg_cpp_60", u"Left button up"},
    {u"mousecfg_cpp_61", u"Middle button click"},
    {u"mousecfg_cpp_62", u"Middle button double click"},
    {u"mousecfg_cpp_63", u"Middle button up"},
    {u"mousecfg_cpp_64", u"Right button click"},
    {u"mousecfg_cpp_65", u"Right button double click"},
    {u"mousecfg_cpp_66", u"Right button up"},
    {u"mousecfg_cpp_67", u"Wheel scroll"},
    {u"mousecfg_cpp_68", u"Mouse move"},
};
// The position in the list is the event type, so 0 is (none) and 11 is Mouse move. A row added
// without raising the last type stops the build here.
static_assert(std::size(kEventNames) == kMouseLastEventType + 1);
constexpr Name kActionNames[] = {
    {u"mousecfg_cpp_35", u"(not assigned)"},
    {u"mousecfg_cpp_36", u"Rectangular highlight"},
    {u"mousecfg_cpp_37", u"Continuous highlight"},
    {u"mousecfg_cpp_38", u"Drag screen"},
    {u"mousecfg_cpp_39", u"Select word"},
    {u"mousecfg_cpp_40", u"Send word"},
    {u"mousecfg_cpp_41", u"Popup menu"},
    {u"mousecfg_cpp_42", u"Move cursor"},
    {u"mousecfg_cpp_43", u"Copy word to clipboard"},
    {u"mousecfg_cpp_44", u"Rectangular highlight & move cursor"},
    {u"mousecfg_cpp_45", u"Continuous highlight & move cursor"},
    {u"mousecfg_cpp_46", u"Send text/macro"},
    {u"mousecfg_cpp_47", u"Run a script"},
    {u"mousecfg_cpp_48", u"Rectangular highlight & send text/macro"},
    {u"mousecfg_cpp_49", u"Continuous highlight & send text/macro"},
};
static_assert(std::size(kActionNames) == kMouseLastActionType + 1);

struct Tables {
  bool built = false;
  std::array<std::u16string, std::size(kEventNames)> events;
  std::array<std::u16string, std::size(kActionNames)> actions;
};
// A function-local static is constructed at first use, so the lookups do not depend on the order
// of static initialisation.
Tables& NameTables() {
  static Tables tables;
  return tables;
}

template <size_t N>
const std::u16string& NameOf(const std::array<std::u16string, N>& names, int32_t type) {
  // Types outside the list, such as -1 or 15 for the actions, get this empty string; being static,
  // it can be returned by reference.
  static const std::u16string kNone;
  return type >= 0 && static_cast<size_t>(type) < N ? names[static_cast<size_t>(type)] : kNone;
}

}  // namespace

void BuildMouseNameTables() {
  Tables& tables = NameTables();
  // Later calls leave the strings alone, which keeps references handed out earlier intact.
  if (tables.built) return;
  tables.built = true;
  for (size_t i = 0; i < tables.events.size(); ++i) tables.events[i] = Translate(kEventNames[i].key, kEventNames[i].english);
  for (size_t i = 0; i < tables.actions.size(); ++i)
    tables.actions[i] = Translate(kActionNames[i].key, kActionNames[i].english);
}

const std::u16string& MouseEventName(int32_t type) { return NameOf(NameTables().events, type); }

const std::u16string& MouseActionName(int32_t type) { return NameOf(NameTables().actions, type); }

}  // namespace ql::cfg
