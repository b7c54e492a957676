/*
 * Sets up what a host program would have around the control: a directory with its libraries, the
 * loaded library, a window to embed in, and a sink for its events. ControlLibrary owns the loaded
 * library and hands out controls, and these must be released before it goes, because its
 * destructor asks whether the library can unload and then closes it. SessionKernel opens the
 * kernel of the same directory by path and so reaches the sessions of the control that loaded it.
 * ControlHostTest makes the host window, and Embed has the control create its own window inside
 * it. Messages to the host window are counted in one map for the whole process, which SetUp
 * empties.
 */
#include "controltesting.h"

#include "scripthost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "api/exports.h"
#include "platformgui/hostwindow.h"
#include "scripthost.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/wxtestapp.h"

namespace ql::qln4ax::test {
namespace {

std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

template <typename Function>
Function Bound(void* library, const char* name) {
  // dlsym must not see a null handle: with glibc that is RTLD_DEFAULT, which searches the whole
  // program and could find the name in another library.
  return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

// A window procedure is a plain function without a test object, so the counts live outside the
// fixture. As a local static the map is built on first use.
std::map<UINT, int>& HostMessages() {
  static std::map<UINT, int> messages;
  return messages;
}

LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // operator[] starts a new message at 0, so the first one counts as 1. The message then takes its
  // default course, so counting changes nothing for the window.
  ++HostMessages()[message];
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::string ControlDirectory(const ql::testing::TempHome& home, const std::string& name, const std::string& variant) {
  namespace fs = std::filesystem;
  const fs::path directory = home.Path(name);
  fs::create_directories(directory);
  // Copies, not links: each directory's libraries are libraries of their own.
  fs::copy_file(BinDirectory() + "/qln4ax.so", directory / "qln4ax.so", fs::copy_options::overwrite_existing);
  // An empty variant leaves the directory without a kernel, for tests of a control that finds
  // none.
  if (!variant.empty())
    fs::copy_file(std::string(QL_API_KERNEL_DIR) + "/" + variant + ".so", directory / "qln4gui.so",
                  fs::copy_options::overwrite_existing);
  return directory.string();
}

std::string FakeModulesControlDirectory(const ql::testing::TempHome& home, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path directory = home.Path(name);
  // A directory name serves once per home here: create_symlink below throws when the link is
  // already there, unlike the copy, which overwrites.
  fs::create_directories(directory);
  fs::copy_file(BinDirectory() + "/qln4ax.so", directory / "qln4ax.so", fs::copy_options::overwrite_existing);
  // Links: the kernel names its directory by the path it was loaded from.
  for (const auto& entry : fs::directory_iterator(QL_MODULE_KERNEL_DIR))
    if (entry.path().extension() == ".so" && entry.path().filename() != "qln4core.so")
      fs::create_symlink(entry.path(), directory / entry.path().filename());
  return directory.string();
}

// A failed load is reported with EXPECT because googletest's ASSERT cannot be used in a
// constructor. The members then stay null and NewControl gives an empty result.
ControlLibrary::ControlLibrary(const std::string& directory) {
  library_ = dlopen((directory + "/qln4ax.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library_, nullptr) << dlerror();
  getClassObject_ = Bound<DllGetClassObjectFunction>(library_, "DllGetClassObject");
  canUnloadNow_ = Bound<DllCanUnloadNowFunction>(library_, "DllCanUnloadNow");
}

ControlLibrary::~ControlLibrary() {
  if (!library_) return;
  // Controls, factories and whatever else counts must be gone by now: a pointer that outlives
  // dlclose may call into code no longer mapped.
  EXPECT_EQ(CanUnloadNow(), S_OK) << "a control, class object or lock of the library left";
  dlclose(library_);
}

Held<IQuillon4> ControlLibrary::NewControl() {
  if (!getClassObject_) return {};
  IClassFactory* factory = nullptr;
  if (getClassObject_(&CLSID_Quillon4, &IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK) return {};
  // Stays null when CreateInstance fails, so its answer needs no separate check: the caller gets
  // an empty Held.
  void* made = nullptr;
  factory->lpVtbl->CreateInstance(factory, nullptr, &IID_IQuillon4, &made);
  factory->lpVtbl->Release(factory);
  // The Held takes over the reference CreateInstance gave; none is added or released here.
  return Held<IQuillon4>(static_cast<IQuillon4*>(made));
}

HRESULT ControlLibrary::CanUnloadNow() { return canUnloadNow_ ? canUnloadNow_() : E_FAIL; }

// dlopen of a file already loaded returns the same library with its count raised. The sessions
// seen here are therefore the control's, and closing it later drops just this reference.
SessionKernel::SessionKernel(const std::string& directory)
    : library_(dlopen((directory + "/qln4gui.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
  EXPECT_NE(library_, nullptr) << dlerror();
}

SessionKernel::~SessionKernel() {
  if (library_) dlclose(library_);
}

void* SessionKernel::Symbol(const char* name) const { return library_ ? dlsym(library_, name) : nullptr; }

// Probes the handles 1 to 255, and an answer of 0 marks a live session. With sessions 1 and 3, the
// loop finds 1, meets 3 and returns nullopt, so a test never reads a session it did not mean.
// Without the export the loop does not run.
std::optional<uint64_t> SessionKernel::OnlySession() const {
  const auto info = Export<decltype(&::DispGetImageInfo)>("DispGetImageInfo");
  std::optional<uint64_t> found;
  for (uint64_t handle = 1; info && handle < 256; ++handle) {
    DispImageInfoRecord record{};
    record.Size = sizeof record;
    // The size is set anew for each call, in a cleared record.
    if (info(handle, &record) != 0) continue;
    if (found) return std::nullopt;
    found = handle;
  }
  return found;
}

int32_t SessionKernel::Rows(uint64_t session) const {
  const auto info = Export<decltype(&::DispGetImageInfo)>("DispGetImageInfo");
  DispImageInfoRecord record{};
  record.Size = sizeof record;
  // 0 also stands for a missing export or a handle that is refused.
  return info && info(session, &record) == 0 ? record.rows : 0;
}

std::u16string SessionKernel::Row(uint64_t session, int32_t row) const {
  const auto read = Export<decltype(&::DispReadDataW)>("DispReadDataW");
  // Room for 80 characters: a longer row is read up to its 80th column.
  std::u16string text(80, u'\0');
  uint64_t count = 0;
  if (!read || read(session, row, 0, text.data(), nullptr, text.size(), &count) != 0) return {};
  text.resize(static_cast<size_t>(count));
  // For "ab  " the last non-blank is at 1, so two characters stay. A row of blanks gives npos, and
  // npos + 1 is 0, which leaves an empty text.
  return text.substr(0, text.find_last_not_of(u' ') + 1);
}

bool ShowsPicture(HWND window) {
  const wxImage surface = ql::testing::CaptureWindow(window);
  // The size check keeps the sample points below inside the picture: the farthest are at x 250 and
  // y 50.
  if (!surface.IsOk() || surface.GetWidth() <= 260 || surface.GetHeight() < 60) return false;
  const uint32_t frame = ql::testing::PixelAt(surface, 0, 0);
  return frame == ql::testing::PixelAt(surface, 250, 0) && frame == ql::testing::PixelAt(surface, 0, 50) &&
         frame != ql::testing::PixelAt(surface, 100, 50);
}

bool OnScreen(HWND window) {
  const wxImage surface = ql::testing::CaptureWindow(window);
  wxWindow* shown = ql::gui::HostWindowOf(window);
  if (!surface.IsOk() || !shown || !shown->IsShownOnScreen()) return false;
  const wxImage screen = ql::testing::ScreenImage();
  if (!screen.IsOk()) return false;
  // Turns surface coordinates into screen ones: with the window at 10,10 and a surface of 640 x
  // 400, the corner 639,399 is looked up at 649,409.
  const wxPoint origin = shown->ClientToScreen(wxPoint(0, 0));
  const int right = surface.GetWidth() - 1;
  const int bottom = surface.GetHeight() - 1;
  for (const wxPoint corner : {wxPoint(0, 0), wxPoint(right, 0), wxPoint(0, bottom), wxPoint(right, bottom)}) {
    const wxPoint at = origin + corner;
    // A corner beyond the screen's right or bottom edge counts as not shown, and is caught before
    // the pixel is read.
    if (at.x >= screen.GetWidth() || at.y >= screen.GetHeight()) return false;
    if (ql::testing::PixelAt(screen, at.x, at.y) != ql::testing::PixelAt(surface, corner.x, corner.y)) return false;
  }
  return true;
}

std::string HandleText(HWND window) {
  char text[32];
  // Upper-case digits without padding; tests compare this text with the log, so both must keep one
  // format.
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // getline drops the line ends and also yields a last line that has none. The search is
  // case-sensitive: "Register" does not match "UnregisterEvent".
  for (std::string line; std::getline(stream, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

std::vector<std::string> MessageBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes_) texts.push_back(box.text);
  return texts;
}

int MessageBoxes::Enter(wxDialog* dialog) {
  auto* box = dynamic_cast<wxMessageDialog*>(dialog);
  // wxID_NONE lets wxWidgets show the dialog as usual. Any other value becomes ShowModal's result
  // without the dialog appearing, so dialogs of other kinds are left alone.
  if (!box) return wxID_NONE;
  boxes_.push_back({box->GetMessage().utf8_string(), box->GetTitle().utf8_string()});
  return wxID_OK;
}

DWORD ControlEvents::Connect(const Held<IQuillon4>& control) {
  Held<IConnectionPointContainer> container = Ask<IConnectionPointContainer>(control, IID_IConnectionPointContainer);
  IConnectionPoint* point = nullptr;
  // A cookie of 0 tells the caller that nothing was connected, whether the container, the point or
  // Advise failed.
  if (!container || container->lpVtbl->FindConnectionPoint(container.get(), &DIID__IQuillon4Events, &point) != S_OK)
    return 0;
  DWORD cookie = 0;
  point->lpVtbl->Advise(point, Unknown(), &cookie);
  // Drops the reference FindConnectionPoint gave. The connection itself stays until it is
  // unadvised or the control goes.
  point->lpVtbl->Release(point);
  return cookie;
}

HRESULT ControlEvents::Received(DISPID member, DISPPARAMS* arguments) {
  // InitEvent is handled here alone and does not reach the base, so it appears neither in `seen`
  // nor at the handler, and tests can compare `seen` without it.
  if (member != QL_DISPID_INITEVENT) return EventSink::Received(member, arguments);
  ++initEvents;
  // The name goes back through the sink's by-reference string. SysReAllocString frees the old
  // string and stores the new one in its place; with no name set, the control's own value stays.
  if (arguments->cArgs == 1 && arguments->rgvarg[0].vt == (VT_BYREF | VT_BSTR) && !iniFile.empty())
    SysReAllocString(arguments->rgvarg[0].pbstrVal, iniFile.c_str());
  return S_OK;
}

Held<IQuillon4> ControlNamingIniFile(ControlLibrary& library, const std::u16string& iniFile, Held<IUnknown>& sink,
                                     ControlEvents** events) {
  auto* made = new ControlEvents;
  // The Held below takes over this reference, so the sink lives as long as `sink` does. The
  // pointer given through `events` is a borrowed one.
  made->AddRef();
  sink = Held<IUnknown>(made->Unknown());
  made->iniFile = iniFile;
  if (events) *events = made;
  Held<IQuillon4> control = library.NewControl();
  if (control) {
    // The first connection of a new control gets cookie 1; 0 would mean that connecting failed.
    EXPECT_EQ(made->Connect(control), 1u);
  }
  return control;
}

void ControlHostTest::SetUp() {
  GuiTest::SetUp();
  // Counts of earlier tests in the same process would otherwise be added to this one's.
  HostMessages().clear();
  // The manager has to run before the frame is shown, or the frame would be mapped without it.
  if (withWindowManager_) {
    manager_.emplace(Home());
    ASSERT_TRUE(manager_->Running()) << manager_->Output();
  }
  // wxWidgets owns both windows: the frame deletes its child, and is itself removed by Destroy, so
  // neither is deleted here.
  frame_ = new wxFrame(nullptr, wxID_ANY, "Control host", wxPoint(0, 0), wxSize(900, 640));
  hostWindow_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  frame_->Show();
  // Shown, and laid out: the host window fills the frame.
  ASSERT_TRUE(ql::testing::RunUntil([&] {
    return frame_->IsShownOnScreen() && hostWindow_->GetClientSize().x > 400 &&
           hostWindow_->GetSize() == frame_->GetClientSize();
  }));
  host_ = ql::gui::RegisterHostWindow(hostWindow_, &HostProcedure);
  ASSERT_NE(host_, nullptr);
}

void ControlHostTest::TearDown() {
  // Taken first, while the windows are still up to be seen.
  KeepScreenOfFailure();
  if (frame_) frame_->Destroy();
  // Destroy on a frame only schedules its deletion; running the pending work carries it out before
  // the manager and the base fixture go.
  ql::testing::RunPending();
  manager_.reset();
  GuiTest::TearDown();
}

HWND ControlHostTest::Embed(const Held<IQuillon4>& control, const RECT& rect) {
  Held<IQuillonEmbed> embed = Ask<IQuillonEmbed>(control, IID_IQuillonEmbed);
  HWND window = nullptr;
  if (!embed || embed->lpVtbl->CreateControlWindow(embed.get(), host_, &rect, &window) != S_OK) return nullptr;
  return window;
}

int ControlHostTest::HostHeard(UINT message) {
  // find() rather than operator[], so that asking about a message does not add an entry for it.
  const auto found = HostMessages().find(message);
  return found == HostMessages().end() ? 0 : found->second;
}

}  // namespace ql::qln4ax::test
