// The mouse map: the text forms of events and actions, the bindings and
// their lookup, and the section "Mouse" of a configuration file.
#include "guimouse/mousemap.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/inicache.h"
#include "framework/profilestore.h"
#include "platform/guiwindows.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::TempHomeTest;

// The flags follow the order of the text form, Ctrl, Shift, Alt: Event(1, false, true) is
// "1:0:1:0:".
MouseEvent Event(int32_t type, bool ctrl = false, bool shift = false, bool alt = false) {
  MouseEvent event;
  event.type = type;
  event.ctrl = ctrl;
  event.shift = shift;
  event.alt = alt;
  return event;
}

MouseAction Action(int32_t type, std::u16string text = {}, std::u16string script = {}) {
  MouseAction action;
  action.type = type;
  action.text = std::move(text);
  action.script = std::move(script);
  return action;
}

// One line for each entry in map order, "event=action", so a single string comparison covers
// order, modifiers and actions.
std::string Bindings(const MouseMap& map) {
  std::string text;
  for (const MouseMapEntry& entry : map.Entries())
    text += ql::Utf16ToUtf8(entry.event.ToString() + u"=" + entry.action.ToString()) + "\n";
  return text;
}

// The order is that of the calls in SetDefaults. The first line is left button down without
// modifiers (1:0:0:0:) bound to action 9, which has no text after its ":".
constexpr char kDefaultBindings[] = "1:0:0:0:=9:\n1:0:1:0:=10:\n7:0:0:0:=6:\n2:0:0:0:=4:\n2:0:1:0:=5:\n";

TEST(MouseTextForms, EventsAndActionsReadAndWrite) {
  const struct {
    const char16_t* text;
    int32_t type;
    bool ctrl, shift, alt;
    const char16_t* written;
  } events[] = {
      {u"1:0:1:0:", 1, false, true, false, u"1:0:1:0:"},
      {u"8:1:0:1:", 8, true, false, true, u"8:1:0:1:"},
      {u"12:0:0:0:", 0, false, false, false, u"0:0:0:0:"},
      {u"-1:0:0:0:", 0, false, false, false, u"0:0:0:0:"},
      // A value without its ":" reads as 0: here Alt.
      {u"4:1:1:1", 4, true, true, false, u"4:1:1:0:"},
      {u"2:5:0:0:", 2, true, false, false, u"2:1:0:0:"},
      {u"", 0, false, false, false, u"0:0:0:0:"},
      {u"x:0:0:0:", 0, false, false, false, u"0:0:0:0:"},
  };
  // Each text is parsed and written back, and what is written is the normal form: Ctrl given as 5
  // comes back as 1, and the types 12, -1 and "x" come back as 0.
  for (const auto& e : events) {
    SCOPED_TRACE(ql::Utf16ToUtf8(e.text));
    const MouseEvent event = MouseEvent::Parse(e.text);
    EXPECT_EQ(event.type, e.type);
    EXPECT_EQ(event.ctrl, e.ctrl);
    EXPECT_EQ(event.shift, e.shift);
    EXPECT_EQ(event.alt, e.alt);
    EXPECT_EQ(event.ToString(), e.written);
  }

  const struct {
    const char16_t* text;
    MouseAction action;
    const char16_t* written;
  } actions[] = {
      {u"11:{Enter}", Action(11, u"{Enter}"), u"11:{Enter}"},
      {u"14:a:b", Action(14, u"a:b"), u"14:a:b"},
      {u"12:MyScript", Action(12, {}, u"MyScript"), u"12:MyScript"},
      {u"4:ignored", Action(4), u"4:"},
      {u"15:x", Action(0), u"0:"},
      {u"-3:x", Action(0), u"0:"},
      {u"9", Action(0), u"0:"},
      {u" 13 :text", Action(13, u"text"), u"13:text"},
  };
  // Covers a text with a ":" of its own (14:a:b), blanks around the number, and a type without
  // text that drops what follows. Types out of range lose their text along with the type: "15:x"
  // is written as "0:".
  for (const auto& a : actions) {
    SCOPED_TRACE(ql::Utf16ToUtf8(a.text));
    const MouseAction action = MouseAction::Parse(a.text);
    // Compares type, text and script together, so a script name that landed in the text would
    // show.
    EXPECT_EQ(action, a.action);
    EXPECT_EQ(action.ToString(), a.written);
  }

  std::u16string text = u"17:rest";
  EXPECT_EQ(TakeLeadingNumber(text), 17);
  EXPECT_EQ(text, u"rest");
  // The first call took the only ":" off, so this one finds none and must leave "rest" alone.
  EXPECT_EQ(TakeLeadingNumber(text), 0) << "no colon";
  EXPECT_EQ(text, u"rest");
}

TEST(MouseTextForms, AMessageGivesTypeModifiersAndSignedPoint) {
  // The pointer captured above and left of the window.
  const LPARAM position = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-12), static_cast<WORD>(-40)));
  // MK_LBUTTON is set as well, to show that flags other than Ctrl and Shift don't disturb the
  // event.
  const MouseEvent event = MouseEvent::FromMessage(kMouseLeftDown, MK_LBUTTON | MK_SHIFT | MK_CONTROL, position);
  EXPECT_EQ(event.type, kMouseLeftDown);
  EXPECT_TRUE(event.ctrl);
  EXPECT_TRUE(event.shift);
  EXPECT_FALSE(event.alt) << "no key is down without a GUI";
  // -12 travels as the word 0xFFF4 and -40 as 0xFFD8; read without sign they would be 65524 and
  // 65496.
  EXPECT_EQ(event.x, -12);
  EXPECT_EQ(event.y, -40);
  // The message carries no cell, so the row keeps its initial 0.
  EXPECT_EQ(event.row, 0);
  const MouseEvent plain = MouseEvent::FromMessage(kMouseMove, 0, MAKELONG(300, 200));
  EXPECT_FALSE(plain.ctrl || plain.shift);
  EXPECT_EQ(plain.x, 300);
  EXPECT_EQ(plain.y, 200);
}

TEST(MouseMapBindings, FindSetAndDefaults) {
  MouseMap map;
  EXPECT_EQ(Bindings(map), kDefaultBindings);
  EXPECT_EQ(map.FindAction(Event(kMouseLeftDown)).type, kMouseActionMoveCursorBlockMark);
  EXPECT_EQ(map.FindAction(Event(kMouseLeftDown, false, true)).type, kMouseActionMoveCursorStreamMark);
  // Modifiers must match exactly: Ctrl with the left button doesn't fall back to the binding
  // without Ctrl.
  EXPECT_EQ(map.FindAction(Event(kMouseLeftDown, true)).type, kMouseActionNone) << "Ctrl is not bound";
  EXPECT_EQ(map.FindAction(Event(kMouseMiddleDown)).type, kMouseActionNone) << "the default action";

  // A new event with action 0 is appended (and never saved); 0 for a bound
  // event removes it; another action replaces.
  map.Set(Event(kMouseMiddleDown), Action(0));
  // Five defaults and the appended entry, although its action does nothing.
  EXPECT_EQ(map.Entries().size(), 6u);
  map.Set(Event(kMouseLeftDoubleClick), Action(0));
  // Back to five, because this event was bound and its entry is erased. The middle button's entry
  // with action 0 is still among them.
  EXPECT_EQ(map.Entries().size(), 5u);
  EXPECT_EQ(map.FindAction(Event(kMouseLeftDoubleClick)).type, kMouseActionNone);
  // Replaces the popup menu of the right button; no entry is added.
  map.Set(Event(kMouseRightDown), Action(kMouseActionSendText, u"{Enter}"));
  EXPECT_EQ(map.FindAction(Event(kMouseRightDown)).text, u"{Enter}");
  // Must drop the middle button's entry and the changed right button, and restore the double
  // click, in the original order.
  map.SetDefaults();
  EXPECT_EQ(Bindings(map), kDefaultBindings);
}

// Every test gets its files from the fixture's home folder, so the sections are read through the
// real profile store.
class MouseMapFile : public TempHomeTest {
 protected:
  // Each call writes the same file name again, so the cache has to be reloaded before the store
  // opens it; otherwise a case could read the section of the case before. The map is returned by
  // value and outlives the store.
  MouseMap Load(const std::string& content) {
    const std::u16string path = Home().WidePath("session.qlc");
    Home().WriteFile("session.qlc", content);
    IniCacheReload(path.c_str());
    TProfileStore store(kProfileStoreIni);
    store.Open(path, false);
    MouseMap map;
    map.Load(store);
    return map;
  }
};

TEST_F(MouseMapFile, LoadTakesTheUsableKeysOrTheDefaults) {
  const struct {
    const char* name;
    const char* file;
    const char* bindings;
  } cases[] = {
      {"no section", "[Session]\nEmulation=termvt.dll\n", kDefaultBindings},
      {"only unusable keys", "[Mouse]\n12:0:0:0:=4:\n1:0:0:0:=\nnonsense=4:\n", kDefaultBindings},
      {"a binding of its own", "[Mouse]\n1:0:1:0:=11:{Enter}\n", "1:0:1:0:=11:{Enter}\n"},
      {"bindings in file order",
       "[Mouse]\n8:0:0:0:=12:MyScript\n4:0:0:0:=4:ignored\n2:0:0:0:=15:x\n", "8:0:0:0:=12:MyScript\n4:0:0:0:=4:\n2:0:0:0:=0:\n"},
  };
  // In the second case each key fails for its own reason: type 12 is out of range, the value is
  // empty, the key is no event. In the last case "15:x" has a valid event, so its entry stays with
  // action 0 and is shown as "0:".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Bindings(Load(c.file)), c.bindings);
  }
  // One usable binding is enough to keep the defaults away: Shift with the left button has its
  // text, the left button alone has no action.
  const MouseMap map = Load("[Mouse]\n1:0:1:0:=11:{Enter}\n");
  EXPECT_EQ(map.FindAction(Event(kMouseLeftDown, false, true)).text, u"{Enter}");
  EXPECT_EQ(map.FindAction(Event(kMouseLeftDown)).type, kMouseActionNone) << "the defaults are gone";
}

TEST_F(MouseMapFile, SaveWritesTheSectionAnewWithoutActionsOfTypeZero) {
  const std::u16string path = Home().WidePath("saved.qlc");
  // The section starts with a middle double click that the map doesn't hold, and a second section
  // stands beside it that the save must not touch.
  Home().WriteFile("saved.qlc", "[Mouse]\n5:0:0:0:=4:\n[Display]\nAutoScale=1\n");
  IniCacheReload(path.c_str());
  MouseMap map;
  // The map now has a sixth entry, with action 0, that must not reach the file.
  map.Set(Event(kMouseMiddleDown), Action(0));
  // Uses Ctrl and Alt with a script, which none of the defaults do; it is written as
  // "7:1:0:1:=12:menu.cvl".
  map.Set(Event(kMouseRightDown, true, false, true), Action(kMouseActionRunScript, {}, u"menu.cvl"));
  TProfileStore store(kProfileStoreIni);
  ASSERT_EQ(store.Open(path, false), 0);
  map.Save(store);
  // The file is read from disk next, past the cache, so the store's changes have to be written out
  // first.
  IniCacheFlush(path.c_str());
  const std::string written = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  // Only the old section had this key, so its absence shows that the section was deleted and not
  // merged.
  EXPECT_EQ(written.find("5:0:0:0:"), std::string::npos) << written;
  EXPECT_EQ(written.find("4:0:0:0:"), std::string::npos) << "action 0 is not written: " << written;
  EXPECT_NE(written.find("AutoScale=1"), std::string::npos) << written;

  MouseMap again;
  // The constructor has already set the defaults; Load empties the map first, so what is compared
  // comes from the section.
  again.Load(store);
  // The five defaults return in their order with the script binding after them; the entry with
  // action 0 is gone for good.
  EXPECT_EQ(Bindings(again), std::string(kDefaultBindings) + "7:1:0:1:=12:menu.cvl\n");
}

}  // namespace
}  // namespace ql::gui::test
