// The value editors of the property dialog's default form in-process on
// the test's X server, driven from inside the modal loops: the controls
// of each type, character codes, passwords, colours, fonts and printers
// chosen through a dialog backend that answers for the user, languages
// added and deleted through a test host window, character sets fetched,
// edited (dialogs 128 and 129) and sent back, the new-language dialog
// (132), SSH key files imported into the key folder, and where the focus
// goes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "cfgeditors/charseteditor.h"
#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/editordialogs.h"
#include "cfgeditors/elementdialogs.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/elementeditors.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "framework/kernelerrors.h"
#include "platform/commondialogs.h"
#include "platform/controls.h"
#include "platform/guibackend.h"
#include "platform/sound.h"
#include "platformgui/dialogs.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using ql::testing::Command;
using ql::testing::DialogSteps;
using ql::testing::NodeText;
using ql::testing::RunUntil;
using ql::testing::WindowText;
namespace fs = std::filesystem;

// The choosers answered for the user: what each was shown with, and the
// answer (a colour, a face, a printer queue, a path; empty or 0: Cancel).
class AnsweringDialogs final : public gui::DialogBackend {
 public:
  // The backend in force is saved by the initializer before the body replaces it, so the
  // destructor can put it back. Such objects must end in the reverse order of their making, or a
  // dead backend would be installed again.
  AnsweringDialogs() : previous_(gui::InstalledDialogBackend()) { gui::InstallDialogBackend(this); }
  ~AnsweringDialogs() override { gui::InstallDialogBackend(previous_); }
  // A copy's destructor would install previous_ a second time, possibly while the first object is
  // still meant to answer.
  AnsweringDialogs(const AnsweringDialogs&) = delete;
  AnsweringDialogs& operator=(const AnsweringDialogs&) = delete;

  // These four overrides only satisfy the interface. They answer with empty or zero results and
  // record nothing, so a test that reached one of them would see no dialog.
  ScriptDialogResult RunScriptDialog(ScriptDialogSpec&, HWND) override { return {}; }
  std::u16string DialogOwnerTitle(HWND) override { return {}; }
  int RunInputBox(InputBoxSpec&, HWND) override { return 0; }
  int ShowTextReport(const TextReportSpec&, HWND) override { return 0; }
  // Records the request before answering, so a test can look at what was proposed even when the
  // answer is Cancel.
  BOOL GetOpenFileName(OPENFILENAMEW& request) override {
    fileFilter.clear();
    // The filter is a run of zero-terminated strings closed by an empty one. Each step skips a
    // string and its terminator, so "A\0*.a\0\0" gives two entries; a null filter gives none.
    for (const char16_t* at = request.lpstrFilter; at && *at; at += View(at).size() + 1)
      fileFilter.push_back(std::u16string(View(at)));
    // lpstrFile is both input and output: the proposal has to be copied out here, before the
    // chosen path overwrites it below.
    fileProposed = request.lpstrFile;
    fileTitle = request.lpstrTitle ? request.lpstrTitle : u"";
    fileFlags = request.Flags;
    // The terminator needs a place too, so a path of 315 characters is given only to a buffer of
    // at least 316. A smaller buffer gets the same FALSE as Cancel, and the caller's value then
    // stays as it was.
    if (path.empty() || path.size() >= request.nMaxFile) return FALSE;
    std::copy(path.begin(), path.end(), request.lpstrFile);
    request.lpstrFile[path.size()] = u'\0';
    return TRUE;
  }
  // rgbResult carries the current colour in and the chosen one out, so it is recorded first. On
  // Cancel it is left untouched.
  BOOL ChooseColor(CHOOSECOLORW& request) override {
    colourShown = request.rgbResult;
    colourFlags = request.Flags;
    // Only the pointer is kept, not the colours behind it; it is good for a null check but belongs
    // to the caller.
    customColours = request.lpCustColors;
    if (!colour) return FALSE;
    request.rgbResult = *colour;
    return TRUE;
  }
  BOOL ChooseFont(CHOOSEFONTW& request) override {
    fontFlags = request.Flags;
    if (face.empty()) return FALSE;
    // The face goes into the fixed array of LOGFONT, which holds 32 characters with the
    // terminator. A face set by a test may therefore have at most 31; "DejaVu Sans Mono" has 16.
    std::copy(face.begin(), face.end(), request.lpLogFont->lfFaceName);
    request.lpLogFont->lfFaceName[face.size()] = u'\0';
    return TRUE;
  }
  // Reads the device the caller opened the set-up on, then answers with a new block for `queue`.
  // The device is recorded even when the answer is Cancel, which lets a test learn the current
  // printer without changing it.
  BOOL PrintSetup(PRINTDLGW& request) override {
    printFlags = request.Flags;
    printShownDevice.clear();
    // With no block to lock the pointer is null and the shown device stays empty. The offsets in
    // DEVNAMES count characters from the start of the block, hence the cast before the addition.
    if (auto* names = static_cast<const DEVNAMES*>(GlobalLock(request.hDevNames))) {
      printShownDevice = reinterpret_cast<const char16_t*>(names) + names->wDeviceOffset;
      GlobalUnlock(request.hDevNames);
    }
    if (queue.empty()) return FALSE;
    // The caller's block is freed and replaced, and the new one is the caller's to free. A
    // cancelled request returns earlier and keeps its old handle.
    GlobalFree(request.hDevNames);
    request.hDevNames = Names(queue, u"");
    return TRUE;
  }

  // A DEVNAMES block of a queue and output, no driver.
  static HGLOBAL Names(const std::u16string& device, const std::u16string& output) {
    // Sixteen bytes come before the text, then both strings and three terminators, two bytes a
    // character. GHND zeroes the block, so no terminator has to be written. For "queue-a" and an
    // empty output that is 16 + 10 * 2 = 36 bytes.
    HGLOBAL block = GlobalAlloc(GHND, 16 + (device.size() + output.size() + 3) * 2);
    auto* text = static_cast<char16_t*>(GlobalLock(block));
    auto* names = reinterpret_cast<DEVNAMES*>(text);
    // Offsets are in characters: 8 is byte 16, where the empty driver name is just its terminator,
    // and the device follows at 9. For "queue-a", 7 characters, the device ends at 15, its
    // terminator is 16 and the output starts at 10 + 7 = 17.
    names->wDriverOffset = 8;
    names->wDeviceOffset = 9;
    names->wOutputOffset = static_cast<WORD>(10 + device.size());
    std::copy(device.begin(), device.end(), text + names->wDeviceOffset);
    std::copy(output.begin(), output.end(), text + names->wOutputOffset);
    GlobalUnlock(block);
    return block;
  }

  std::u16string path;
  std::vector<std::u16string> fileFilter;
  std::u16string fileProposed;
  std::u16string fileTitle;
  DWORD fileFlags = 0;
  // Optional rather than a plain number, because black is COLORREF 0 and could not be told from
  // Cancel.
  std::optional<COLORREF> colour;
  COLORREF colourShown = 0;
  DWORD colourFlags = 0;
  COLORREF* customColours = nullptr;
  std::u16string face;
  DWORD fontFlags = 0;
  std::u16string queue;
  std::u16string printShownDevice;
  DWORD printFlags = 0;

 private:
  gui::DialogBackend* previous_;
};

// Counts the beeps.
class CountingSound final : public gui::SoundBackend {
 public:
  // Takes the place of the installed sound backend for the object's lifetime, in the same way as
  // AnsweringDialogs; a test declares one only where it counts beeps.
  CountingSound() : previous_(gui::InstalledSoundBackend()) { gui::InstallSoundBackend(this); }
  ~CountingSound() override { gui::InstallSoundBackend(previous_); }
  BOOL MessageBeep(UINT) override {
    ++beeps;
    return TRUE;
  }
  // Reports success without playing and without counting: `beeps` is about MessageBeep alone.
  BOOL PlaySound(const char16_t*, DWORD) override { return TRUE; }
  int beeps = 0;

 private:
  gui::SoundBackend* previous_;
};

// A host window of this process answering the link requests of the
// character maps and languages as the emulation does, keeping what it was
// sent: the reply to a get request is `reply`; 8439 and 8440 answer
// `languageAnswer`.
class CharMapHost {
 public:
  // The window is never shown and has no size; it exists to receive messages. The class is
  // registered first because CreateWindowExW looks it up by name.
  CharMapHost() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &CharMapHost::Procedure;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // Messages sent while the window is being created arrive before this pointer is set. Procedure
    // finds a null host then and leaves them to DefWindowProcW.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // The window goes before its class, since a class with a living window cannot be unregistered.
  // The class must go as well, so that the next test's host can register the same name.
  ~CharMapHost() {
    DestroyWindow(window_);
    UnregisterClassW(kClass, nullptr);
  }
  // A runner needs both values to reach this host: the window to send to and the message Procedure
  // listens for. The host has to outlive the runner's last request.
  void Serve(TConfigRunner& runner) const {
    runner.LinkWindow = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window_));
    runner.LinkMessage = LinkMessageId;
  }

  // LR_EMULATION_NAME hands out a pointer into this string, so it must not be changed while a
  // caller may still be reading it.
  std::u16string emulation = u"termvt";
  std::u16string reply;
  // 0 accepts the request; the test of a refused language sets 1 and expects an error message.
  int64_t languageAnswer = 0;
  std::vector<std::u16string> queries;
  int reloads = 0;
  std::vector<std::u16string> deleted;
  std::vector<std::pair<std::u16string, std::u16string>> added;

 private:
  static constexpr char16_t kClass[] = u"QlTestCharMapHost";
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<CharMapHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // lParam is a pointer to the request, usable directly because sender and host share a process.
    // Other messages, a null pointer and messages before the host is set get the default
    // treatment.
    if (!host || message != LinkMessageId || !lParam) return DefWindowProcW(window, message, wParam, lParam);
    return host->Answer(*reinterpret_cast<LinkRequest*>(lParam));
  }
  LRESULT Answer(LinkRequest& request) {
    switch (static_cast<int32_t>(request.id)) {
      case LR_EMULATION_NAME: *static_cast<const char16_t**>(request.lParam) = emulation.c_str(); return 0;
      case LR_CHARMAPS_RELOAD: ++reloads; return 0;
      case LR_DELETE_LANGUAGE:
        // Recorded before the answer is given, so a refused deletion would be listed too.
        deleted.push_back(static_cast<const char16_t*>(request.lParam));
        return languageAnswer;
      case LR_ADD_LANGUAGE: {
        const auto& add = *static_cast<const AddLanguageRequest*>(request.lParam);
        // A null copyOf is kept as an empty string, because a std::u16string cannot be built from
        // a null pointer.
        added.emplace_back(add.name, add.copyOf ? add.copyOf : u"");
        return languageAnswer;
      }
      case LR_CHARMAP_EXCHANGE: {
        auto& block = *static_cast<LinkQueryBlock*>(request.lParam);
        // Every exchange is listed, also one that ends in TE_BUFFTOOSMALL. A caller that tried
        // again with a larger buffer would appear twice, which matters where a test expects a
        // single fetch.
        queries.push_back(block.request);
        // Only a query containing op="get" receives `reply`; a put receives an empty charmap
        // element, which has no error attribute.
        const std::u16string answer = queries.back().find(u"op=\"get\"") != std::u16string::npos ? reply : u"<charmap/>";
        // The length counts the terminator and is set before the capacity check, so a caller whose
        // buffer is too small still learns the size it needs. An answer of 10 characters reports
        // 11 and fits a capacity of 11, not 10.
        block.replyLength = answer.size() + 1;
        if (answer.size() >= block.replyCapacity) return TE_BUFFTOOSMALL;
        std::copy(answer.begin(), answer.end(), block.reply);
        block.reply[answer.size()] = u'\0';
        return TE_OK;
      }
      default: return 0;
    }
  }
  HWND window_ = nullptr;
};

HWND Tree(HWND dialog) { return GetDlgItem(dialog, kIdPropertyTree); }
// Looks at the control's own style bit. IsWindowVisible would also require the dialog to be
// visible, and the steps can run before it is shown.
bool Shown(HWND dialog, int id) { return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) == TRUE; }
LRESULT ComboCount(HWND dialog) { return SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCOUNT, 0, 0); }
LRESULT ComboSelection(HWND dialog) { return SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCURSEL, 0, 0); }
std::u16string ItemText(HWND dialog, int id, UINT lengthMessage, UINT textMessage, LRESULT row) {
  const LRESULT length = SendDlgItemMessageW(dialog, id, lengthMessage, static_cast<WPARAM>(row), 0);
  if (length < 0) return u"<none>";
  // The length message does not count the terminator, but the text message writes one. The extra
  // place is cut off again by the resize.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendDlgItemMessageW(dialog, id, textMessage, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}
std::u16string ComboItem(HWND dialog, LRESULT row) {
  return ItemText(dialog, kIdValueCombo, CB_GETLBTEXTLEN, CB_GETLBTEXT, row);
}
std::u16string ListRow(HWND dialog, LRESULT row) {
  return ItemText(dialog, charset::kRows, LB_GETTEXTLEN, LB_GETTEXT, row);
}
// CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE that a
// user's choice would cause is sent by hand. Without it the dialog would not write the element's
// value.
void ChooseCombo(HWND dialog, LRESULT row) {
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Command(dialog, kIdValueCombo, CBN_SELCHANGE);
}

// The element's node selected as the mouse or the keyboard selects it.
void Select(HWND dialog, const TConfigElement& element, UINT action = TVC_BYMOUSE) {
  SendMessageW(Tree(dialog), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(element.TreeItem));
  // The selection's notification again with the action a user's gives.
  NMTREEVIEWW change{};
  // The message above moves the caret but does not report a mouse or keyboard action. This second
  // notification supplies `action`, which decides whether the editor gets the focus.
  change.hdr.hwndFrom = Tree(dialog);
  change.hdr.idFrom = kIdPropertyTree;
  change.hdr.code = TVN_SELCHANGEDW;
  change.action = action;
  change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
  change.itemNew.hItem = element.TreeItem;
  TVITEMW item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = element.TreeItem;
  SendMessageW(Tree(dialog), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // The item's own lParam is fetched from the tree and passed on, so the notification is as
  // complete as a real one and a handler may identify the element by it.
  change.itemNew.lParam = item.lParam;
  SendMessageW(dialog, WM_NOTIFY, kIdPropertyTree, reinterpret_cast<LPARAM>(&change));
}

// The text goes into the XML as it is, so callers escape it themselves ("R&amp;D"). Name stays the
// first attribute because EachTypeShowsItsControls cuts the name out by its position.
std::string Element(const std::string& name, const std::string& type, const std::string& attributes = "") {
  return "<Element Name=\"" + name + "\" Type=\"" + type + "\" " + attributes + "/>";
}
std::string Item(const std::string& name, const std::string& value) {
  return "<Item Element=\"" + name + "\" Value=\"" + value + "\"/>";
}

// Joins a runner, the answering backends and the queue of dialog steps. A test builds a runner
// with Read, queues steps with Then, and calls Run, which blocks in the modal loop while the steps
// act on the dialog from inside it.
class ElementEditorsTest : public ql::testing::OwnerFrameTest {
 protected:
  // The base class prepares the owner frame first. Window classes and templates must be registered
  // before a dialog that uses them is created, so all of that is done here, ahead of any test
  // body.
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterSampleClass(ModuleInstance());
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
    InstallElementDialogs();
    steps_.emplace();
    // HOME must be set, since a path cannot be built from a null pointer. The SSH key test creates
    // its folders below it.
    home_ = fs::path(getenv("HOME"));
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the steps go first, while the templates, the sample class and the
    // owner frame still exist.
    steps_.reset();
    UnregisterDialogTemplates(ModuleInstance());
    UnregisterSampleClass(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  // Wraps the fragments in a configuration document, the element definitions in DTD and their
  // values in Data. The runner is connected to host_ before it is returned, so link requests from
  // the dialog reach the fixture.
  std::unique_ptr<TConfigRunner> Read(const std::string& elements, const std::string& items) {
    auto runner = std::make_unique<TConfigRunner>();
    runner->LoadXmlText(Utf8ToUtf16("<Config ModuleType=\"Emul\"><DTD>" + elements + "</DTD><Data>" + items +
                                    "</Data></Config>"));
    runner->AddMissingElements();
    host_.Serve(*runner);
    return runner;
  }
  void Then(std::function<void(HWND)> step) { steps_->Then(std::move(step)); }
  // Steps must be queued before this call, because it returns only when the dialog closes. The
  // check afterwards fails the test if a queued step never ran, which would otherwise pass
  // unnoticed with all its expectations.
  int32_t Run(TConfigRunner& runner) {
    const int32_t result = runner.RunPropertyDialog(nullptr, Owner());
    steps_->ExpectAllTaken();
    return result;
  }
  std::u16string Node(HWND dialog, const TConfigElement& element) { return NodeText(Tree(dialog), element.TreeItem); }
  void ExpectAllTaken() { steps_->ExpectAllTaken(); }
  void ChooseInShownDialog(HWND dialog, TConfigRunner& runner);

  // Both are plain members, so they are in place before SetUp and remain until after TearDown, and
  // every test starts with all choosers set to Cancel.
  AnsweringDialogs answers_;
  CharMapHost host_;
  fs::path home_;

 private:
  // Optional so that its life runs from SetUp to TearDown, inside that of the owner frame, and not
  // as long as the fixture object.
  std::optional<DialogSteps> steps_;
};

// Each type shows its controls, enabled unless read-only, its label and
// its value.
TEST_F(ElementEditorsTest, EachTypeShowsItsControls) {
  // `shown` is the complete set: each control of kEditors missing from it must be hidden.
  // `enabled` lists those of the shown ones that accept input, and an empty `label` means that the
  // label itself is hidden.
  struct Case {
    std::string element;
    std::string value;
    std::vector<int> shown;
    std::u16string label;
    std::vector<int> enabled;
  };
  // Read-only does not mean the same for each type. The directory and the set keep a disabled
  // control and the printer disables both buttons, while the key's import button and the
  // certificate's button stay enabled.
  const std::vector<Case> cases = {
      {Element("Name", "text", "descr=\"User name\""), "ann", {kIdValueEdit}, u"User name", {kIdValueEdit}},
      {Element("Macro", "text", "macro_assist=\"1\""), "", {kIdValueEdit}, u"Macro", {kIdValueEdit}},
      {Element("Log", "filepath"), "/tmp/x.log", {kIdValueEdit, kIdBrowse}, u"Log", {kIdValueEdit, kIdBrowse}},
      {Element("Dir", "directory", "rdonly=\"1\""), "/tmp", {kIdValueEdit}, u"Dir", {}},
      {Element("Rows", "int"), "24", {kIdValueEdit}, u"Rows", {kIdValueEdit}},
      {Element("Wrap", "bool", "descr=\"Auto wrap\""), "1", {kIdValueCheck}, u"", {kIdValueCheck}},
      {Element("LanguageName", "stringset", "strings=\"English,German\""),
       "German",
       {kIdValueCombo, kIdLanguageAdd, kIdLanguageDelete},
       u"LanguageName",
       {kIdValueCombo, kIdLanguageAdd, kIdLanguageDelete}},
      {Element("Parity", "set", "strings=\"None,Odd\" values=\"0,1\" rdonly=\"1\""), "1", {kIdValueCombo},
       u"Parity", {}},
      {Element("Cursor", "rgb"), "0000ff", {kIdColourSample, kIdColourEdit}, u"Cursor", {kIdColourEdit}},
      {Element("BaseFont", "font"), "", {kIdFontText, kIdFontEdit}, u"BaseFont", {kIdFontEdit}},
      {Element("Printer", "printer", "rdonly=\"1\""), "",
       {kIdPrinterText, kIdPrinterEdit, kIdPrinterDefault}, u"Printer", {}},
      {Element("Escape", "char8"), "27", {kIdValueCombo}, u"Escape", {kIdValueCombo}},
      {Element("DEC Multinational", "charset"), "", {kIdSpecialEdit}, u"DEC Multinational character set",
       {kIdSpecialEdit}},
      {Element("Colours", "tandemcolrs"), "", {kIdSpecialEdit}, u"Tandem colour map", {kIdSpecialEdit}},
      {Element("Attributes", "5250colrs"), "", {kIdSpecialEdit}, u"Term5250 colour map", {kIdSpecialEdit}},
      {Element("Key", "sshauthfile", "rdonly=\"1\""), "", {kIdValueCombo, kIdKeyImport}, u"Key", {kIdKeyImport}},
      {Element("Certificate", "sslcertificate", "rdonly=\"1\""), "", {kIdSpecialEdit}, u"Certificate",
       {kIdSpecialEdit}},
  };
  // The controls examined for each case. kIdAssist is in no case's `shown`, so it has to stay
  // hidden even for the element with macro_assist="1".
  constexpr int kEditors[] = {kIdValueEdit,  kIdValueCheck,  kIdValueCombo,  kIdColourSample,  kIdColourEdit,
                              kIdFontText,   kIdFontEdit,    kIdPrinterText, kIdPrinterEdit,   kIdBrowse,
                              kIdPrinterDefault, kIdSpecialEdit, kIdLanguageAdd, kIdLanguageDelete, kIdAssist,
                              kIdKeyImport};
  std::string elements, items;
  for (size_t i = 0; i < cases.size(); ++i) {
    elements += cases[i].element;
    // The opening <Element Name=" is 15 characters long, so the name starts at 15 and runs to the
    // next quote. For "Rows" that quote is at 19, giving a length of 4.
    const std::string name = cases[i].element.substr(15, cases[i].element.find('"', 15) - 15);
    items += Item(name, cases[i].value);
  }
  auto runner = Read(elements, items);
  Then([&](HWND dialog) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.element);
      // Relies on the runner keeping the elements in the order of the DTD text, so that
      // Elements[i] belongs to cases[i]. Going through all types in one dialog also shows that a
      // selection hides the previous type's controls.
      Select(dialog, runner->Elements[i]);
      for (const int id : kEditors) {
        const bool shown = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
        EXPECT_EQ(Shown(dialog, id), shown) << "control " << id;
        // The colour sample and the font and printer texts only display something, so their
        // enabled state is not examined.
        if (shown && id != kIdColourSample && id != kIdFontText && id != kIdPrinterText) {
          EXPECT_EQ(Enabled(dialog, id), std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end())
              << "control " << id << " enabled";
        }
      }
      EXPECT_EQ(Shown(dialog, kIdValueLabel), !c.label.empty());
      if (!c.label.empty()) {
        EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdValueLabel)), c.label);
      }
    }
    // An empty printer value stands for the default printer and is shown as words.
    Select(dialog, *runner->FindElement(u"Printer"));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdPrinterText)), u"Default printer");
    Select(dialog, *runner->FindElement(u"Cursor"));
    EXPECT_EQ(Node(dialog, *runner->FindElement(u"Cursor")), u"Cursor (RGB=0000ff)");
    Command(dialog, IDCANCEL);
  });
  EXPECT_EQ(Run(*runner), IDCANCEL);
}

TEST_F(ElementEditorsTest, CharacterCodesAndPasswords) {
  // "Print" is limited to 32..126, "Any" has no limits and "Secret" is masked, so the three
  // selections cover a shifted list, a full list and the password form.
  auto runner = Read(Element("Print", "char8", "Min=\"32\" Max=\"126\"") + Element("Any", "char8") +
                         Element("Secret", "text", "password=\"1\""),
                     Item("Print", "65") + Item("Any", "10") + Item("Secret", "hunter2"));
  Then([&](HWND dialog) {
    Select(dialog, *runner->FindElement(u"Print"));
    // Both limits are included: 126 - 32 + 1 = 95 rows. A row is the code minus Min, so the value
    // 65 selects row 33 and row 4 below is code 36, the dollar sign.
    EXPECT_EQ(ComboCount(dialog), 95);
    EXPECT_EQ(ComboItem(dialog, 0), u"<SP> 0x20");
    EXPECT_EQ(ComboSelection(dialog), 65 - 32);
    ChooseCombo(dialog, 4);
    EXPECT_EQ(runner->FindElement(u"Print")->Value, u"36");
    EXPECT_EQ(Node(dialog, *runner->FindElement(u"Print")), u"Print ($ 0x24)");

    Select(dialog, *runner->FindElement(u"Any"));
    // Without limits the list runs from 0 to 255 and a row's number is its code. Control
    // characters show a name, printable ones the character, both followed by the hexadecimal code.
    EXPECT_EQ(ComboCount(dialog), 256);
    EXPECT_EQ(ComboSelection(dialog), 10);
    EXPECT_EQ(ComboItem(dialog, 65), u"A 0x41");
    EXPECT_EQ(ComboItem(dialog, 10), u"<LF> 0x0A");
    EXPECT_EQ(ComboItem(dialog, 200), u"\u00C8 0xC8");
    EXPECT_EQ(ComboItem(dialog, 0x85), u"0x85") << "a C1 control code is not printable";

    Select(dialog, *runner->FindElement(u"Secret"));
    EXPECT_NE(GetWindowLongPtrW(GetDlgItem(dialog, kIdValueEdit), GWL_STYLE) & ES_PASSWORD, 0) << "shown as *";
    // The tree shows one asterisk for each character, seven for "hunter2", so the password's
    // length can be seen but not its text.
    EXPECT_EQ(Node(dialog, *runner->FindElement(u"Secret")), u"Secret (*******)");
    // Setting the text notifies the dialog as typing does: the value and the node change at once,
    // without leaving the field or pressing OK.
    SetDlgItemTextW(dialog, kIdValueEdit, u"abc");
    EXPECT_EQ(runner->FindElement(u"Secret")->Value, u"abc");
    EXPECT_EQ(Node(dialog, *runner->FindElement(u"Secret")), u"Secret (***)");
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
}

// A selection by the mouse gives the editor the focus; one by the arrow
// keys leaves it in the tree.
TEST_F(ElementEditorsTest, TheFocusFollowsAMouseSelectionOnly) {
  auto runner = Read(Element("Host", "text") + Element("Port", "int"), Item("Host", "h") + Item("Port", "23"));
  Then([&](HWND dialog) {
    // The focus starts in the tree, so the check after the keyboard selection can tell "left
    // alone" from "moved".
    SetFocus(Tree(dialog));
    Select(dialog, *runner->FindElement(u"Port"), TVC_BYKEYBOARD);
    // Pending events are run first, because a focus change might only be queued; without this the
    // check could pass before the focus had moved.
    ql::testing::RunPending();
    EXPECT_EQ(GetFocus(), Tree(dialog));
    Select(dialog, *runner->FindElement(u"Host"), TVC_BYMOUSE);
    // Waits for the focus instead of reading it once, since it need not arrive within the
    // notification itself.
    EXPECT_TRUE(RunUntil([&] { return GetFocus() == GetDlgItem(dialog, kIdValueEdit); }));
    Command(dialog, IDCANCEL);
  });
  Run(*runner);
}

TEST_F(ElementEditorsTest, ColourFontAndPrinterChoosers) {
  auto runner = Read(Element("Cursor", "rgb") + Element("PrinterFont", "font") + Element("BaseFont", "font") +
                         Element("TitleFont", "font") + Element("Printer", "printer"),
                     Item("Cursor", "0000ff") + Item("Printer", "") + Item("PrinterFont", "") + Item("BaseFont", "") +
                         Item("TitleFont", ""));
  // This step only selects the element and posts the rest with CallAfter. The window handle is
  // captured by value because the step's parameter is gone by then; the runner may be a reference,
  // as Run blocks until the posted part presses OK.
  Then([&](HWND dialog) {
    Select(dialog, *runner->FindElement(u"Cursor"));
    // The rest runs in the dialog's own loop, once the dialog shows.
    wxTheApp->CallAfter([&, dialog] { ChooseInShownDialog(dialog, *runner); });
  });
  EXPECT_EQ(Run(*runner), IDOK);
}

// The sample shows the value's colour: 0000ff is red (0x00BBGGRR); the
// choosers are shown with the element's flags and write what they chose.
void ElementEditorsTest::ChooseInShownDialog(HWND dialog, TConfigRunner& runnerRef) {
    TConfigRunner* runner = &runnerRef;
    // A reference into the runner's elements, so each later look at cursor.Value sees what the
    // last command wrote.
    const TConfigElement& cursor = *runner->FindElement(u"Cursor");
    const HWND sample = GetDlgItem(dialog, kIdColourSample);
    // The sample is drawn by the event loop, so it is captured again until the middle pixel is
    // red. Size and validity are tested before the pixel is read. PixelAt has red in the high
    // byte, the opposite of the COLORREF notation of the value.
    EXPECT_TRUE(RunUntil([&] {
      const wxImage image = ql::testing::CaptureWindow(sample);
      return IsWindowVisible(sample) && image.IsOk() && image.GetWidth() > 0 &&
             ql::testing::PixelAt(image, image.GetWidth() / 2, image.GetHeight() / 2) == 0xFF0000u;
    })) << "a red sample";
    // answers_.colour is still empty, so this click is a Cancel: the chooser sees the current
    // colour and the value must survive.
    Command(dialog, kIdColourEdit);
    EXPECT_EQ(answers_.colourShown, RGB(255, 0, 0));
    EXPECT_EQ(answers_.colourFlags, 0x183u);
    ASSERT_NE(answers_.customColours, nullptr) << "the form's custom colours";
    EXPECT_EQ(cursor.Value, u"0000ff") << "cancelled";
    // Green reads the same in both byte orders: RGB(0, 255, 0) is 0x00FF00 and is stored as
    // "00ff00", six lower-case digits.
    answers_.colour = RGB(0, 255, 0);
    Command(dialog, kIdColourEdit);
    EXPECT_EQ(cursor.Value, u"00ff00");
    EXPECT_EQ(Node(dialog, cursor), u"Cursor (RGB=00ff00)");

    struct FontCase {
      const char16_t* name;
      DWORD flags;
    };
    // All three elements have the type "font" and no attributes, yet each is shown with different
    // flags: the element's name decides them.
    for (const FontCase& font : {FontCase{u"PrinterFont", 0x24043}, FontCase{u"BaseFont", 0x24041},
                                 FontCase{u"TitleFont", 0x43}}) {
      const TConfigElement& element = *runner->FindElement(font.name);
      Select(dialog, element);
      answers_.face = u"DejaVu Sans Mono";
      Command(dialog, kIdFontEdit);
      EXPECT_EQ(answers_.fontFlags, font.flags) << Utf16ToUtf8(font.name);
      EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdFontText)), u"DejaVu Sans Mono");
      EXPECT_EQ(Node(dialog, element), std::u16string(font.name) + u" (DejaVu Sans Mono)");
    }

    const TConfigElement& printer = *runner->FindElement(u"Printer");
    Select(dialog, printer);
    // The queue is still empty, so the first click is cancelled and the value stays empty.
    Command(dialog, kIdPrinterEdit);
    EXPECT_EQ(answers_.printFlags, PD_PRINTSETUP);
    EXPECT_EQ(printer.Value, u"") << "cancelled";
    answers_.queue = u"queue-a";
    Command(dialog, kIdPrinterEdit);
    // The stub's block has an empty output name, so nothing follows "on ".
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdPrinterText)), u"queue-a on ");
    // Clearing the queue makes the next set-up a Cancel. The stub still records the device it was
    // opened on, which shows that the earlier choice is passed back in.
    answers_.queue.clear();
    Command(dialog, kIdPrinterEdit);
    EXPECT_EQ(answers_.printShownDevice, u"queue-a") << "the set-up opens on the chosen printer";
    // The button asks before it resets the printer: No keeps the queue, Yes returns to the
    // default. wxTEST_DIALOG fails if the question does not appear.
    wxTEST_DIALOG(Command(dialog, kIdPrinterDefault), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdPrinterText)), u"queue-a on ");
    wxTEST_DIALOG(Command(dialog, kIdPrinterDefault), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdPrinterText)), u"Default printer");
    EXPECT_EQ(Node(dialog, printer), u"Printer (Default printer)");
    Command(dialog, IDOK);
}

TEST_F(ElementEditorsTest, BrowseKeepsTheFilterAndTheLinuxPath) {
  auto runner = Read(Element("Log", "filepath", "Filter=\"Logs (*.log)|*.log\""), Item("Log", "/var/log/a.log"));
  // Whatever the loader made of the Filter attribute, each element holds exactly this text from
  // here on.
  for (TConfigElement& element : runner->Elements) element.Filter = u"Logs (*.log)|*.log";
  // 5 + 300 + 10 = 315 characters, beyond the 260 of MAX_PATH. The stub answers only if the
  // request's buffer has room for 316, so a short buffer would leave the old value and fail the
  // test.
  const std::u16string longPath = u"/tmp/" + std::u16string(300, u'd') + u"/trace.log";
  Then([&](HWND dialog) {
    const TConfigElement& log = *runner->FindElement(u"Log");
    Select(dialog, log);
    answers_.path = longPath;
    Command(dialog, kIdBrowse);
    EXPECT_EQ(answers_.fileProposed, u"/var/log/a.log");
    // The description's bars become separate strings, and a pair for all files is added after the
    // element's own pair.
    EXPECT_EQ(answers_.fileFilter,
              (std::vector<std::u16string>{u"Logs (*.log)", u"*.log", u"All files (*.*)", u"*.*"}));
    EXPECT_EQ(answers_.fileTitle, u"Browse");
    EXPECT_EQ(log.Value, longPath) << "a path longer than 260 is not cut";
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdValueEdit)), longPath);
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
}

TEST_F(ElementEditorsTest, LanguagesAreDeletedAndAddedThroughTheHost) {
  // `selectedAfter` is the value expected after the deletion and `rowAfter` the row of the combo,
  // -1 when nothing is left to select.
  struct DeleteCase {
    const char* strings;
    const char* value;
    std::u16string selectedAfter;
    LRESULT rowAfter;
  };
  // The selection stays on the deleted row's number, or moves to the last row if that number is
  // gone. German at row 2 leaves two rows and selects row 1; English at row 0 selects the new row
  // 0; a sole language leaves an empty value.
  for (const DeleteCase& c : {DeleteCase{"English", "English", u"", -1},
                              DeleteCase{"English,French,German", "German", u"French", 1},
                              DeleteCase{"English,French,German", "English", u"French", 0}}) {
    SCOPED_TRACE(c.value);
    // The host outlives the passes of the loop. Without clearing, the check that Cancel sends
    // nothing would find the previous pass's language.
    host_.deleted.clear();
    auto runner = Read(Element("LanguageName", "stringset", std::string("strings=\"") + c.strings + "\""),
                       Item("LanguageName", c.value));
    Then([&](HWND dialog) {
      const TConfigElement& language = *runner->FindElement(u"LanguageName");
      Select(dialog, language);
      wxTEST_DIALOG(Command(dialog, kIdLanguageDelete), wxExpectModal<wxMessageDialog>(wxCANCEL));
      EXPECT_TRUE(host_.deleted.empty());
      wxTEST_DIALOG(Command(dialog, kIdLanguageDelete), wxExpectModal<wxMessageDialog>(wxOK));
      EXPECT_EQ(host_.deleted.back(), Utf8ToUtf16(c.value));
      EXPECT_EQ(language.Value, c.selectedAfter);
      EXPECT_EQ(ComboSelection(dialog), c.rowAfter);
      // The element's list and the combo must shrink together, since a row number is used for
      // both.
      EXPECT_EQ(static_cast<size_t>(ComboCount(dialog)), language.Strings.size());
      Command(dialog, IDCANCEL);
    });
    Run(*runner);
  }

  auto runner = Read(Element("LanguageName", "stringset", "strings=\"English,German\""), Item("LanguageName", "German"));
  Then([&](HWND dialog) {
    Select(dialog, *runner->FindElement(u"LanguageName"));
    // Queued from inside a running step for the dialog that the next command opens. It must come
    // before Command, which does not return until that dialog is closed.
    Then([&](HWND added) {
      EXPECT_EQ(WindowText(added), u"Add New language");
      EXPECT_EQ(ItemText(added, charset::kBasedOn, CB_GETLBTEXTLEN, CB_GETLBTEXT,
                         SendDlgItemMessageW(added, charset::kBasedOn, CB_GETCURSEL, 0, 0)),
                u"German");
      SetDlgItemTextW(added, charset::kNewName, u"Swiss");
      Command(added, IDOK);
    });
    Command(dialog, kIdLanguageAdd);
    // The host is told both the new name and the language it copies, the one that was selected
    // when the button was pressed.
    EXPECT_EQ(host_.added.back(), std::make_pair(std::u16string(u"Swiss"), std::u16string(u"German")));
    // The accepted language is appended as the third row, selected and written to the element.
    EXPECT_EQ(ComboCount(dialog), 3);
    EXPECT_EQ(ComboSelection(dialog), 2);
    EXPECT_EQ(runner->FindElement(u"LanguageName")->Value, u"Swiss");
    // A refusal changes nothing.
    host_.languageAnswer = 1;
    // The host now refuses. The dialog itself accepts the name "Dutch", so the refusal comes only
    // after its OK.
    Then([&](HWND added) {
      SetDlgItemTextW(added, charset::kNewName, u"Dutch");
      Command(added, IDOK);
    });
    // One click meets two dialogs: the new-language dialog, closed by the queued step, and then
    // the error message, answered by the expectation.
    wxTEST_DIALOG(Command(dialog, kIdLanguageAdd), wxExpectModal<wxMessageDialog>(wxOK).Describe("could not add"));
    EXPECT_EQ(ComboCount(dialog), 3);
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
}

// The new-language dialog: "(default)" first, OK only with a name, the
// two refusals, a name differing only in case accepted.
TEST_F(ElementEditorsTest, TheNewLanguageDialog) {
  // The state carries the input in and the result out. The base differs from "English" in case
  // only, so it matches no row and "(default)" is selected.
  NewLanguageState state;
  state.languages = {u"German", u"English"};
  state.baseLanguage = u"english";
  Then([&](HWND dialog) {
    // Row 1 is English although state.languages names German first: the rows after "(default)" do
    // not follow the order of the list.
    EXPECT_EQ(ItemText(dialog, charset::kBasedOn, CB_GETLBTEXTLEN, CB_GETLBTEXT, 0), u"(default)");
    EXPECT_EQ(ItemText(dialog, charset::kBasedOn, CB_GETLBTEXTLEN, CB_GETLBTEXT, 1), u"English");
    EXPECT_EQ(SendDlgItemMessageW(dialog, charset::kBasedOn, CB_GETCURSEL, 0, 0), 0)
        << "the base is compared exactly";
    EXPECT_FALSE(Enabled(dialog, IDOK));
    // Any text enables OK; brackets are refused only when it is pressed. The dialog stays open
    // after each refusal, so the next name can be tried in the same step.
    SetDlgItemTextW(dialog, charset::kNewName, u"Swiss[1]");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    wxTEST_DIALOG(Command(dialog, IDOK), wxExpectModal<wxMessageDialog>(wxOK).Describe("invalid characters"));
    SetDlgItemTextW(dialog, charset::kNewName, u"German");
    wxTEST_DIALOG(Command(dialog, IDOK), wxExpectModal<wxMessageDialog>(wxOK).Describe("already in use"));
    SetDlgItemTextW(dialog, charset::kNewName, u"");
    EXPECT_FALSE(Enabled(dialog, IDOK));
    SetDlgItemTextW(dialog, charset::kNewName, u"GERMAN");
    // Set without a notification, so the base language has to be read from the combo when OK is
    // pressed.
    SendDlgItemMessageW(dialog, charset::kBasedOn, CB_SETCURSEL, 1, 0);
    Command(dialog, IDOK);
  });
  EXPECT_EQ(RunNewLanguageDialog(Owner(), state), IDOK);
  EXPECT_EQ(state.newLanguage, u"GERMAN");
  EXPECT_EQ(state.baseLanguage, u"English");
  ExpectAllTaken();
}

// The numbers are hexadecimal: 100 is 256 codes from 0, and the one block maps 80 to C7. Codes
// that no block names show as themselves, such as 41 as 0041.
constexpr char16_t kByteMap[] =
    u"<charmap op=\"data\" flags=\"0\"><map start=\"0\" length=\"100\"><block idx=\"80\" map=\"c7 \"/></map>"
    u"<defmap start=\"0\" length=\"100\"/></charmap>";

// Edit... of a character set fetches the map once, dialog 128 lists it,
// 129 edits a row; OK of the property dialog puts the changed map and
// asks the host to reload.
TEST_F(ElementEditorsTest, ACharacterSetIsFetchedEditedAndSent) {
  // The language contains an ampersand, written escaped here. It must appear plain in the editor's
  // title and escaped again in the query.
  auto runner = Read(Element("LanguageName", "stringset", "strings=\"R&amp;D\"") +
                         Element("DEC Multinational", "charset"),
                     Item("LanguageName", "R&amp;D") + Item("DEC Multinational", "DEC Multinational"));
  // A quote in the emulation's name would end the attribute early if the query were put together
  // without escaping.
  host_.emulation = u"term\"vt";
  host_.reply = kByteMap;
  Then([&](HWND dialog) {
    Select(dialog, *runner->FindElement(u"DEC Multinational"));
    // The second pass opens the editor again on the map kept in the runner: row 41 already shows
    // the first edit, and no further query may have been sent.
    for (int edit = 0; edit < 2; ++edit) {
      Then([&, edit](HWND editor) {
        EXPECT_EQ(WindowText(GetDlgItem(editor, charset::kTitle)), u"DEC Multinational, R&D");
        EXPECT_EQ(SendDlgItemMessageW(editor, charset::kRows, LB_GETCOUNT, 0, 0), 256);
        // The asterisk marks a row whose value differs from its default. Row 41 gains it once it
        // is mapped to 0042; row 80 has it from the host's reply.
        EXPECT_EQ(ListRow(editor, 0x41), edit == 0 ? u"\t41\t->\t0041 A" : u"*\t41\t->\t0042 B");
        EXPECT_EQ(ListRow(editor, 0x80), u"*\t80\t->\t00C7 \u00C7");
        SendDlgItemMessageW(editor, charset::kRows, LB_SETCURSEL, 0x41, 0);
        Then([&](HWND item) {
          EXPECT_EQ(WindowText(GetDlgItem(item, charset::kCode)), u"41");
          EXPECT_EQ(WindowText(GetDlgItem(item, charset::kValueLabel)), u"Unicode value");
          // Typing the hexadecimal value updates the character beside it at once, before OK.
          SetDlgItemTextW(item, charset::kValue, u"0042");
          EXPECT_EQ(WindowText(GetDlgItem(item, charset::kCharacter)), u"B");
          Command(item, IDOK);
        });
        Command(editor, charset::kEdit);
        EXPECT_EQ(ListRow(editor, 0x41), u"*\t41\t->\t0042 B");
        // The row's text is replaced after the edit, and the selection must still be on it
        // afterwards.
        EXPECT_EQ(SendDlgItemMessageW(editor, charset::kRows, LB_GETCURSEL, 0, 0), 0x41);
        Command(editor, IDOK);
      });
      Command(dialog, kIdSpecialEdit);
    }
    EXPECT_EQ(host_.queries.size(), 1u) << "fetched once";
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
  // The first query is the get, the second the put that the property dialog's OK sends for the
  // changed map.
  ASSERT_EQ(host_.queries.size(), 2u);
  EXPECT_EQ(host_.queries[0],
            u"<charmap op=\"get\" emname=\"term&quot;vt\" mapname = \"DEC Multinational\" language=\"R&amp;D\"/>");
  // The put is parsed instead of compared as text, so the test depends on its content and not on
  // its spacing.
  pugi::xml_document put;
  ASSERT_TRUE(put.load_string(Utf16ToUtf8(host_.queries[1]).c_str()));
  EXPECT_STREQ(put.child("charmap").attribute("op").value(), "put");
  EXPECT_STREQ(put.child("charmap").attribute("emname").value(), "term\"vt");
  // Only the codes that differ from the default are sent, in ascending order: the edited 41 comes
  // before 80 from the original reply.
  const pugi::xml_node block = put.child("charmap").child("map").child("block");
  EXPECT_STREQ(block.attribute("idx").value(), "41");
  EXPECT_STREQ(block.attribute("map").value(), "42 ");
  EXPECT_STREQ(block.next_sibling("block").attribute("idx").value(), "80");
  EXPECT_EQ(host_.reloads, 1);
  // Cleared once the map is sent, so the same change would not be sent again.
  EXPECT_FALSE(runner->CharacterMaps.front().Modified);
}

TEST_F(ElementEditorsTest, ACharacterSetWithoutLanguageOrMapIsRefused) {
  auto runner = Read(Element("LanguageName", "stringset", "strings=\"English\"") + Element("Latin", "charset"),
                     Item("LanguageName", "") + Item("Latin", ""));
  Then([&](HWND dialog) {
    Select(dialog, *runner->FindElement(u"Latin"));
    // A map belongs to a language, so an empty LanguageName is refused before the host is asked.
    wxTEST_DIALOG(Command(dialog, kIdSpecialEdit),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no language selected"));
    // Written straight into the element, which is enough because the editor reads the value at the
    // moment the button is pressed.
    runner->FindElement(u"LanguageName")->Value = u"English";
    host_.reply = u"<charmap error=\"2\" flags=\"0\"/>";
    wxTEST_DIALOG(Command(dialog, kIdSpecialEdit), wxExpectModal<wxMessageDialog>(wxOK).Describe("could not get"));
    // A failed fetch leaves no record behind, so OK finds no map to send and asks for no reload.
    EXPECT_TRUE(runner->CharacterMaps.empty());
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
  EXPECT_EQ(host_.reloads, 0) << "nothing to send";
}

// Dialog 128 and 129 on records: the rows of each kind of map.
class CharacterSetEditorTest : public ElementEditorsTest {
 protected:
  // Runs the editor directly on a record, with a fresh runner that has no link to the host. The
  // map is changed in place, so the caller can inspect it after the call.
  void Edit(CharMapRecord& map, std::function<void(HWND)> step) {
    Then(std::move(step));
    TConfigRunner runner;
    RunCharacterSetEditor(Owner(), runner, map);
    ExpectAllTaken();
  }
  // Builds a record from a reply, where 0 means that it was parsed. EXPECT is used because ASSERT
  // cannot return from a function with a result.
  static CharMapRecord Map(const std::u16string& reply) {
    CharMapRecord map(u"termvt", u"map", u"English");
    EXPECT_EQ(map.ParseReply(reply), 0);
    return map;
  }
};

TEST_F(CharacterSetEditorTest, RowsOfEachKindOfMap) {
  struct Case {
    const char* name;
    std::u16string reply;
    LRESULT rows;
    std::vector<std::pair<LRESULT, std::u16string>> shown;
  };
  // The rows stop at byte FF: from 40 with length 100 that leaves C0, or 192. The Unicode map has
  // FFFF codes but is listed by its 256 bytes, so the block at 41 with c1 appears in row C1 as
  // "0041 A <- C1".
  const Case cases[] = {
      {"bytes to Unicode from 0", u"<c><map start=\"0\" length=\"100\"/></c>", 256,
       {{0, u"\t00\t->\t0000 <NUL>"}, {0x20, u"\t20\t->\t0020 <SP>"}, {0xFF, u"\tFF\t->\t00FF \u00FF"}}},
      {"from 0x40", u"<c><map start=\"40\" length=\"100\"/></c>", 0xC0, {{0, u"\t40\t->\t0040 @"}}},
      {"Unicode to bytes",
       u"<c flags=\"1\"><map start=\"0\" length=\"ffff\"><block idx=\"41\" map=\"c1\"/><block idx=\"c1\" map=\"41\"/>"
       u"</map></c>",
       256, {{0xC1, u"*\t0041 A\t<-\tC1"}, {0x41, u"*\t00C1 \u00C1\t<-\t41"}, {0x42, u"\t0042 B\t<-\t42"}}},
      {"a byte for each code", u"<c flags=\"8\"><map start=\"0\" length=\"100\"><block idx=\"41\" map=\"c1\"/></map></c>",
       256, {{0x41, u"*\t0041 A\t->\tC1"}, {0x7F, u"\t007F <DEL>\t->\t7F"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharMapRecord map = Map(c.reply);
    Edit(map, [&](HWND editor) {
      EXPECT_EQ(SendDlgItemMessageW(editor, charset::kRows, LB_GETCOUNT, 0, 0), c.rows);
      for (const auto& [row, text] : c.shown) EXPECT_EQ(ListRow(editor, row), text) << row;
      Command(editor, IDCANCEL);
    });
  }
}

TEST_F(CharacterSetEditorTest, EditWithoutASelectionEditsRowZero) {
  CharMapRecord map = Map(u"<c><map start=\"0\" length=\"100\"/></c>");
  Edit(map, [&](HWND editor) {
    // No row was selected, so the item dialog opens on code 00.
    Then([&](HWND item) {
      EXPECT_EQ(WindowText(GetDlgItem(item, charset::kCode)), u"00");
      // The other direction of the pair: a typed character fills in its code, 005A for Z.
      SetDlgItemTextW(item, charset::kCharacter, u"Z");
      EXPECT_EQ(WindowText(GetDlgItem(item, charset::kValue)), u"005A");
      Command(item, IDOK);
    });
    Command(editor, charset::kEdit);
    EXPECT_EQ(ListRow(editor, 0), u"*\t00\t->\t005A Z");
    EXPECT_EQ(SendDlgItemMessageW(editor, charset::kRows, LB_GETCOUNT, 0, 0), 256);
    Command(editor, IDCANCEL);
  });
  EXPECT_EQ(map.ValueAt(0), 0x5A) << "written at 129's OK; Cancel of 128 keeps it";
  EXPECT_TRUE(map.Modified);
}

// A byte value above FF shows "error!" with one beep, however often it is
// typed, until a valid value; OK keeps the last valid one.
TEST_F(CharacterSetEditorTest, AnInvalidByteValueBeepsOnce) {
  // Flags 8 makes a map from codes to bytes, so values have two digits and anything above FF is
  // invalid.
  CharMapRecord map = Map(u"<c flags=\"8\"><map start=\"0\" length=\"100\"/></c>");
  CountingSound sound;
  Edit(map, [&](HWND editor) {
    SendDlgItemMessageW(editor, charset::kRows, LB_SETCURSEL, 0x41, 0);
    Then([&](HWND item) {
      EXPECT_EQ(WindowText(GetDlgItem(item, charset::kValueLabel)), u"EBDCID value");
      EXPECT_FALSE(Enabled(item, charset::kCharacter));
      EXPECT_EQ(WindowText(GetDlgItem(item, charset::kValue)), u"41");
      EXPECT_FALSE(Shown(item, charset::kError));
      // The sequence alternates valid and invalid: C1 is accepted, 100 (256) beeps, 1G is still in
      // error and silent. " 0xc2 " is accepted with its spaces and prefix and ends the error, so
      // -1 beeps again. The last valid value, C2, is what OK writes.
      SetDlgItemTextW(item, charset::kValue, u"C1");
      SetDlgItemTextW(item, charset::kValue, u"100");
      EXPECT_TRUE(Shown(item, charset::kError));
      SetDlgItemTextW(item, charset::kValue, u"1G");
      EXPECT_EQ(sound.beeps, 1);
      SetDlgItemTextW(item, charset::kValue, u" 0xc2 ");
      EXPECT_FALSE(Shown(item, charset::kError));
      SetDlgItemTextW(item, charset::kValue, u"-1");
      EXPECT_EQ(sound.beeps, 2);
      Command(item, IDOK);
    });
    Command(editor, charset::kEdit);
    Command(editor, IDOK);
  });
  EXPECT_EQ(map.ValueAt(0x41), 0xC2);
}

// A wide map's rows are its bytes; OK folds them back into the codes.
TEST_F(CharacterSetEditorTest, AWideMapIsFoldedBackAtOk) {
  // A map from Unicode to bytes: FFFF codes, edited through 256 rows that each name the code
  // leading to a byte.
  CharMapRecord map = Map(u"<c flags=\"1\"><map start=\"0\" length=\"ffff\"/></c>");
  Edit(map, [&](HWND editor) {
    SendDlgItemMessageW(editor, charset::kRows, LB_SETCURSEL, 0xA4, 0);
    Then([&](HWND item) {
      EXPECT_EQ(WindowText(GetDlgItem(item, charset::kCode)), u"A4");
      EXPECT_EQ(WindowText(GetDlgItem(item, charset::kValue)), u"00A4");
      SetDlgItemTextW(item, charset::kValue, u"20AC");
      Command(item, IDOK);
    });
    Command(editor, charset::kEdit);
    EXPECT_EQ(ListRow(editor, 0xA4), u"*\t20AC \u20AC\t<-\tA4");
    Command(editor, IDOK);
  });
  // The full table is still there after the edit: hexadecimal FFFF is 65535 values.
  ASSERT_EQ(map.Values.size(), 65535u);
  // The identity defaults are written first and the edited rows over them. Byte A4 was given to
  // 20AC, yet code 00A4 keeps its default, so both codes now lead to A4.
  EXPECT_EQ(map.ValueAt(0x20AC), 0xA4);
  EXPECT_EQ(map.ValueAt(0xA4), 0xA4) << "the defaults first";
}

TEST_F(ElementEditorsTest, SshKeysAreImportedIntoTheKeyFolder) {
  // This folder is not created here: the first import has to make it. `elsewhere` holds the key to
  // be imported.
  const fs::path folder = home_ / "keys-import";
  const fs::path elsewhere = home_ / "elsewhere";
  fs::create_directories(elsewhere);
  // The temporary stream closes at the end of the statement, so the key is on disk before anything
  // reads it.
  std::ofstream(elsewhere / "id") << "PRIVATE KEY";
  auto runner = Read(Element("Key", "sshauthfile"), Item("Key", ""));
  runner->KeyFiles.Folder = Utf8ToUtf16(folder.string());
  Then([&](HWND dialog) {
    const TConfigElement& key = *runner->FindElement(u"Key");
    Select(dialog, key);
    EXPECT_EQ(ComboCount(dialog), 0);
    answers_.path = Utf8ToUtf16((elsewhere / "id").string());
    Command(dialog, kIdKeyImport);
    EXPECT_EQ(answers_.fileFlags, static_cast<DWORD>(OFN_FILEMUSTEXIST));
    // The element stores the file's name within the key folder, not the path it came from.
    EXPECT_EQ(key.Value, u"id");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << "a new folder is 0700";
    EXPECT_EQ(fs::status(folder / "id").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // With "id" and "id (2)" both taken, importing the same file again must find the next free
    // number, 3, and overwrite neither.
    std::ofstream(folder / "id (2)") << "another";
    Command(dialog, kIdKeyImport);
    EXPECT_EQ(key.Value, u"id (3)");
    // The list is taken from the folder, so it includes the file put there by hand as well as the
    // two imported ones.
    EXPECT_EQ(ComboCount(dialog), 3);
    EXPECT_EQ(ComboItem(dialog, ComboSelection(dialog)), u"id (3)");
    EXPECT_EQ(Node(dialog, key), u"Key (id (3))");
    // A key that lies in the folder is chosen, not copied.
    answers_.path = Utf8ToUtf16((folder / "id (2)").string());
    // The chosen path already lies in the key folder: the value changes to it, and the count of
    // three shows that no copy was made.
    Command(dialog, kIdKeyImport);
    EXPECT_EQ(key.Value, u"id (2)");
    EXPECT_EQ(ComboCount(dialog), 3);
    ChooseCombo(dialog, 0);
    EXPECT_EQ(key.Value, u"id");
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
  EXPECT_EQ(runner->KeyFiles.Names, (std::vector<std::u16string>{u"id", u"id (2)", u"id (3)"}));
}

// Edit... of a Tandem colour map, a 5250 colour map and a client
// certificate opens dialogs 145, 146 and 147 on the value; OK writes the
// value (and the Tandem dialog's disable flag into "ColourMappingDisable"),
// Cancel leaves it.
TEST_F(ElementEditorsTest, ColourMapsAndTheCertificateOpenTheirDialogs) {
  auto runner = Read(Element("Colours", "tandemcolrs") + Element("ColourMappingDisable", "int") +
                         Element("Attributes", "5250colrs") + Element("IBM 5250 Mode", "int") +
                         Element("Certificate", "sslcertificate"),
                     Item("Colours", "") + Item("ColourMappingDisable", "0") + Item("Attributes", "") +
                         Item("IBM 5250 Mode", "52") + Item("Certificate", "1|store|"));
  // Sends a control's notification with its window handle in lParam, as the control itself would.
  // Needed after CB_SETCURSEL, which tells the parent nothing.
  auto notify = [](HWND dialog, int id, WORD code) {
    SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  };
  Then([&](HWND dialog) {
    TConfigElement& colours = *runner->FindElement(u"Colours");
    Select(dialog, colours);
    // The two visits to the Tandem dialog each need their own step, queued just before the button
    // that opens it.
    Then([](HWND tandem) { Command(tandem, IDCANCEL); });
    Command(dialog, kIdSpecialEdit);
    EXPECT_EQ(colours.Value, u"") << "cancelled";
    // The dialog edits two elements at once: the combo's change goes into the colour map, the
    // check box into "ColourMappingDisable", which goes from 0 to 1 at OK.
    Then([&](HWND tandem) {
      EXPECT_FALSE(IsDlgButtonChecked(tandem, 1368)) << "the disable flag from its element";
      CheckDlgButton(tandem, 1368, BST_CHECKED);
      SendDlgItemMessageW(tandem, 1364, CB_SETCURSEL, 3, 0);
      notify(tandem, 1364, CBN_SELCHANGE);
      Command(tandem, IDOK);
    });
    Command(dialog, kIdSpecialEdit);
    EXPECT_FALSE(colours.Value.empty());
    EXPECT_EQ(std::count(colours.Value.begin(), colours.Value.end(), u';'), 32) << Utf16ToUtf8(colours.Value);
    EXPECT_EQ(runner->FindElement(u"ColourMappingDisable")->Value, u"1");

    TConfigElement& attributes = *runner->FindElement(u"Attributes");
    Select(dialog, attributes);
    Then([](HWND term5250) {
      // The dialog depends on a second element: the mode 52 stored in "IBM 5250 Mode" selects the
      // model named in its text.
      EXPECT_NE(WindowText(GetDlgItem(term5250, 1373)).find(u"3180"), std::u16string::npos)
          << "the model of \"IBM 5250 Mode\" 52: " << Utf16ToUtf8(WindowText(GetDlgItem(term5250, 1373)));
      Command(term5250, IDOK);
    });
    Command(dialog, kIdSpecialEdit);
    // OK without any change still writes the map: the value was empty before and now holds the
    // text form.
    EXPECT_FALSE(attributes.Value.empty()) << "the map's text form";

    TConfigElement& certificate = *runner->FindElement(u"Certificate");
    Select(dialog, certificate);
    Then([&](HWND picker) {
      // The first row stands for no certificate, so OK replaces "1|store|" with an empty value.
      SendDlgItemMessageW(picker, 1337, CB_SETCURSEL, 0, 0);
      notify(picker, 1337, CBN_SELCHANGE);
      Command(picker, IDOK);
    });
    Command(dialog, kIdSpecialEdit);
    EXPECT_EQ(certificate.Value, u"") << "no certificate";
    EXPECT_EQ(Node(dialog, certificate), u"Certificate ()");
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
}

// The printer branch of a run: the set-up dialog alone on the
// description's printer, its choice in the result document.
TEST_F(ElementEditorsTest, ThePrinterBranch) {
  const std::u16string description =
      u"<Config ModuleType=\"Printer\"><DTD><Element Name=\"Printer\" Type=\"printer\"/></DTD>"
      u"<Data><Item Element=\"Printer\" Value=\"\"/></Data></Config>";
  std::u16string output(4096, u'\0');
  // The backend's queue is still empty, so the set-up is cancelled and the call says so by its
  // result.
  EXPECT_EQ(RunPrinterConfig(description, Owner(), output.data(), output.size()), 2) << "cancelled";
  answers_.queue = u"queue-b";
  // Here the user's choice succeeds but the result document does not fit 8 characters, which gives
  // a result different from that of Cancel.
  EXPECT_EQ(RunPrinterConfig(description, Owner(), output.data(), 8), 160) << "too small";
  // Asserted, because the lines below read the output buffer and would be meaningless without a
  // finished document.
  ASSERT_EQ(RunPrinterConfig(description, Owner(), output.data(), output.size()), 0);
  TConfigRunner result;
  result.LoadXmlText(View(output.data()));
  result.AddMissingElements();
  const TConfigElement* printer = result.FindElement(u"Printer");
  ASSERT_NE(printer, nullptr);
  // Compares only the first 11 characters, 7 for the queue, 3 bars and a 0; what follows them in
  // the value is left open.
  EXPECT_EQ(printer->Value.substr(0, 11), u"queue-b|||0") << Utf16ToUtf8(printer->Value);
}

}  // namespace
}  // namespace ql::cfg::test
