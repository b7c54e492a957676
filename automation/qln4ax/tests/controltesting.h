// The terminal control in a test program as a host program has it: copies
// of qln4ax.so in directories of the test's home, each with the kernel it
// is to find beside it (a stand-in host-API kernel copied as qln4gui.so, or
// none), loaded by path; controls made through the class object and
// embedded in a wx frame of the test's own; the message boxes they show
// answered and written down.
#pragma once

#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/automation.h"
#include "automationcommon/comobject.h"
#include "automationcommon/eventconnections.h"
#include "testing/gui/guitest.h"
#include "testing/apikernelstandin.h"
#include "testing/comreferences.h"
#include "testing/eventsink.h"
#include "testing/gui/windowmanager.h"
#include "testing/temphome.h"

namespace ql::qln4ax::test {

using ql::testing::Ask;
using ql::testing::Held;

// A directory of the home holding a copy of qln4ax.so and, unless the
// variant is empty, the stand-in kernel built as that variant ("apikernel",
// "apikernel_noprintscreen" …) copied as qln4gui.so.
std::string ControlDirectory(const ql::testing::TempHome& home, const std::string& name, const std::string& variant);

// A directory of the home holding a copy of qln4ax.so beside the real
// qln4gui.so and the fake modules of testing/fakemodules (links to them):
// the control's kernel loads its modules from there.
std::string FakeModulesControlDirectory(const ql::testing::TempHome& home, const std::string& name);

// The copy of qln4ax.so in a directory, loaded as a host loads it.
class ControlLibrary {
 public:
  explicit ControlLibrary(const std::string& directory);
  ~ControlLibrary();
  ControlLibrary(const ControlLibrary&) = delete;
  ControlLibrary& operator=(const ControlLibrary&) = delete;

  bool Loaded() const { return library_ != nullptr; }
  // A new control; null when it cannot be made.
  Held<IQuillon4> NewControl();
  HRESULT CanUnloadNow();

 private:
  void* library_ = nullptr;
  DllGetClassObjectFunction getClassObject_ = nullptr;
  DllCanUnloadNowFunction canUnloadNow_ = nullptr;
};

// The stand-in kernel of a directory, copied there as qln4gui.so: the very
// library the controls of that directory load.
class StandIn : public ql::testing::ApiKernelStandIn {
 public:
  explicit StandIn(const std::string& directory) : ApiKernelStandIn(directory + "/qln4gui.so") {}
};

// The real kernel of a directory, as the test reaches it beside the control
// that loaded it: the same library, its exports bound by name, and the
// control's session found among the process's.
class SessionKernel {
 public:
  explicit SessionKernel(const std::string& directory);
  ~SessionKernel();
  SessionKernel(const SessionKernel&) = delete;
  SessionKernel& operator=(const SessionKernel&) = delete;

  template <typename Function>
  Function Export(const char* name) const {
    return reinterpret_cast<Function>(Symbol(name));
  }
  // The process's one session: the control's; none while there is not
  // exactly one.
  std::optional<uint64_t> OnlySession() const;
  int32_t Rows(uint64_t session) const;
  // A screen row without its trailing blanks.
  std::u16string Row(uint64_t session, int32_t row) const;

 private:
  void* Symbol(const char* name) const;

  void* library_;
};

// Whether the window's surface shows the control's picture: the same frame
// pixel at the left of the first tile and of the second, another colour
// inside.
bool ShowsPicture(HWND window);
// Whether the X server shows what the window's surface holds, at its four
// corners: the window is on the screen, where the pointer finds it.
bool OnScreen(HWND window);
// A window handle as the stand-in's argument log writes it.
std::string HandleText(HWND window);

// The lines of the text that hold the part, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part);

// The message boxes opened while it lives, answered OK without being shown.
class MessageBoxes : public wxModalDialogHook {
 public:
  struct Box {
    std::string text;
    std::string caption;
  };
  MessageBoxes() { Register(); }
  ~MessageBoxes() override { Unregister(); }
  const std::vector<Box>& Seen() const { return boxes_; }
  void Clear() { boxes_.clear(); }
  std::vector<std::string> Texts() const;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  std::vector<Box> boxes_;
};

// A sink of the control's events: it counts InitEvent and, when told a
// name, names the global INI file with it; it writes every other event
// down as it arrived ("eb bstr \"hi\" i4 1 i4 3", the DISPID in hex, a
// value by reference after "&"), and then hands it to the handler, when
// there is one.
class ControlEvents final : public ql::testing::EventSink {
 public:
  ControlEvents() : EventSink(DIID__IQuillon4Events) {}
  int initEvents = 0;
  std::u16string iniFile;

  // Connects the sink to the control's events; its cookie.
  DWORD Connect(const Held<IQuillon4>& control);
  HRESULT Received(DISPID member, DISPPARAMS* arguments) override;
};

// A new control of the library with a sink of its events connected that
// names the global INI file (held by `sink`; `events` it, when asked).
Held<IQuillon4> ControlNamingIniFile(ControlLibrary& library, const std::u16string& iniFile, Held<IUnknown>& sink,
                                     ControlEvents** events = nullptr);

// A host program's window: a frame of 900 x 640 at the screen's origin
// with a host window filling it, into which the tests embed controls.
class ControlHostTest : public ql::testing::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Host() const { return host_; }
  wxWindow* HostWindow() const { return hostWindow_; }
  wxFrame* Frame() const { return frame_; }
  // Makes the control's window in the host; null when that fails.
  HWND Embed(const Held<IQuillon4>& control, const RECT& rect = {10, 10, 650, 410});
  // How many of the message the host window's procedure heard.
  static int HostHeard(UINT message);

  MessageBoxes boxes_;
  // The frame is framed by openbox.
  bool withWindowManager_ = false;

 private:
  std::optional<ql::testing::WindowManager> manager_;
  wxFrame* frame_ = nullptr;
  wxWindow* hostWindow_ = nullptr;
  HWND host_ = nullptr;
};

}  // namespace ql::qln4ax::test
