#include "guikerneltesting.h"

#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "platformgui/hostwindow.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

GuiKernel LoadKernel() {
  GuiKernel kernel;
  const std::string directory = GuiKernelDirectory();
  void* library =
      directory.empty() ? nullptr : dlopen((directory + "/qln4gui.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return kernel;
#define QL_GUI_KERNEL_BIND(name) kernel.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));
  QL_GUI_KERNEL_EXPORTS(QL_GUI_KERNEL_BIND)
#undef QL_GUI_KERNEL_BIND
  return kernel;
}

}  // namespace

std::string GuiKernelDirectory() {
#ifdef QL_GUI_KERNEL_DIR
  // The program's sessions run on modules that lie beside a copy of the
  // kernel: it loads modules from its own directory only.
  return QL_GUI_KERNEL_DIR;
#else
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
#endif
}

void* LoadedExport(const char* library, const char* name) {
  const std::string directory = GuiKernelDirectory();
  if (directory.empty()) return nullptr;
  void* loaded = dlopen((directory + "/" + library).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!loaded) return nullptr;
  void* address = dlsym(loaded, name);
  // The kernel keeps the library loaded; this reference is not needed.
  dlclose(loaded);
  return address;
}

int64_t FakeEmulationMessageCount(uint32_t id) {
  // The fake module hook FakeModuleTakeMessageCount, by name.
  const auto take = LoadedExport<uint32_t (*)(uint32_t)>("fakeemul.so", "FakeModuleTakeMessageCount");
  return take ? take(id) : -1;
}

namespace {

// The session whose window the host window is, for its procedure.
uint64_t hostedSession = 0;

std::vector<HostMessage>& Forwarded() {
  static std::vector<HostMessage> messages;
  return messages;
}

// The host window's procedure, as the desktop's terminal control forwards.
LRESULT Forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Forwarded().push_back({message, wParam, lParam});
  return Kernel().ProcessWindowsMessage(hostedSession, window, message, wParam, static_cast<uint64_t>(lParam));
}

constexpr char kSessionFile[] =
    "[Session]\n"
    "Emulation=termvt.dll\n"
    "Communications=\n"
    "AutoConnect=0\n"
    "[Colours]\n"
    "Scheme=Terminal\n";
// The cell is the base font's, 20 by 10 pixels: the drawn symbol face has
// exactly the cell it is asked for. No scroll bar takes room from the grid.
// The session has no host: the disconnect screen is off, so that the cells
// show.
constexpr char kFixedCellDisplay[] =
    "[Display]\n"
    "DisconScreenMode=0\n"
    "AutoScale=0\n"
    "VScrollMode=0\n"
    "HScrollMode=0\n"
    "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n";

}  // namespace

const std::vector<HostMessage>& ForwardedMessages() { return Forwarded(); }

void ClearForwardedMessages() { Forwarded().clear(); }

const GuiKernel& Kernel() {
  static const GuiKernel kernel = LoadKernel();
  return kernel;
}

void GuiKernelTest::SetUp() {
  GuiTest::SetUp();
  const GuiKernel& kernel = Kernel();
  ASSERT_NE(kernel.QuillonInitialiseW, nullptr) << "qln4gui.so cannot be loaded";
  Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\n" + ExtraGlobalIni());
  ASSERT_EQ(kernel.QuillonInitialiseW(Home().WidePath("quillon.ini").c_str(), nullptr), 0);
  ASSERT_EQ(kernel.SessionCreate(&session_), 0);
  hostedSession = session_;
  frame_ = new wxFrame(nullptr, wxID_ANY, "Kernel window test", wxPoint(0, 0), wxSize(840, 560));
  window_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, HostWindowStyle());
  frame_->Show();
  ASSERT_TRUE(ql::testing::RunUntil([&] { return frame_->IsShownOnScreen() && window_->GetClientSize().x > 0; }));
  handle_ = RegisterHostWindow(window_, &Forward);
  ASSERT_NE(handle_, nullptr);
  ASSERT_EQ(kernel.SetRemoteWindow(session_, handle_), 0);
  const std::u16string file = Home().WidePath("vt.qlc");
  BeforeSessionStart();
  Home().WriteFile("vt.qlc", SessionFile());
  ASSERT_EQ(kernel.SessionStartW(session_, file.c_str()), 0);
}

void GuiKernelTest::TearDown() {
  // While the host window still shows the session.
  KeepScreenOfFailure();
  const GuiKernel& kernel = Kernel();
  if (session_) {
    ql::testing::RunUntil([&] { return kernel.SessionShutdown(session_) != 910; });
    kernel.SessionDestroy(session_);
    ql::testing::RunUntil([&] {
      uint64_t count = 1;
      return kernel.SessionGetCount(&count) != 0 || count == 0;
    });
  }
  if (frame_) frame_->Destroy();
  ql::testing::RunPending();
  if (kernel.QuillonFinalise) kernel.QuillonFinalise();
  hostedSession = 0;
  GuiTest::TearDown();
}

std::string GuiKernelTest::SessionFile() const { return std::string(kSessionFile) + kFixedCellDisplay; }

std::string GuiKernelTest::DefaultDisplaySessionFile() { return kSessionFile; }

long GuiKernelTest::HostWindowStyle() const { return wxWANTS_CHARS; }

std::u16string GuiKernelTest::ReadRow(int32_t row, int32_t count) const {
  std::u16string text(static_cast<size_t>(count), u'\0');
  uint64_t read = 0;
  if (Kernel().DispReadDataW(session_, row, 0, text.data(), nullptr, text.size(), &read) != 0) return {};
  text.resize(static_cast<size_t>(read));
  return text;
}

bool GuiKernelTest::Focus() const {
  const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(frame_->GetHandle()));
  if (!ql::testing::XDoTool::Run({"search", "--sync", "--onlyvisible", "--name", "Kernel window test"}) ||
      !ql::testing::XDoTool::Focus(xid))
    return false;
  window_->SetFocus();
  return ql::testing::RunUntil([&] { return wxWindow::FindFocus() == window_; });
}

void GuiKernelTest::HostSends(const std::string& bytes) const {
  Kernel().InsertCommsInput(session_, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                            0, 0);
}

}  // namespace ql::gui::test
