// The terminal control: a child window that holds one kernel session. It
// loads the kernel with terminal window (qln4gui) from the program's
// directory, binds its exports by name, initialises it once per process,
// creates a session and lends the kernel its window: the kernel paints into
// it and receives its keyboard, mouse, focus, size and scroll messages.
// Every other part of the desktop reaches the kernel through a control's
// table.
#pragma once

#include <wx/control.h>

#include <array>
#include <string>
#include <vector>

#include "api/events.h"
#include "desktop/kernelapitable.h"
#include "platform/messages.h"

namespace ql::desktop {

class TSessionPanel;

// Result codes of the control's own operations.
inline constexpr int32_t kKernelFunctionUnbound = 190;
inline constexpr int32_t kNoSession = 20000;
// The control's window id.
inline constexpr wxWindowID kTerminalControlId = 1001;

class wxQuillonCtrl : public wxControl {
 public:
  // The id, position and size are not used: the control is always window
  // 1001 at the default position and size. Problems are collected in the
  // error texts (GetErrorMessages); the constructor does not fail.
  wxQuillonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                const std::u16string& iniFile, const std::u16string& kernelDir);
  // Shuts the session down and destroys it; the last control that loaded
  // the kernel finalises it.
  ~wxQuillonCtrl() override;

  // The collected error texts joined by line feeds.
  std::u16string GetErrorMessages() const;
  // Lends the kernel the window and starts the session with the file.
  int32_t StartSession(const std::u16string& configFile);
  // The kernel's can-close query answers 0 or 910.
  virtual bool CanCloseSession();
  // A session property as text.
  int32_t GetPropertyText(const std::u16string& name, std::u16string& text);
  int32_t SaveSessionConfig();
  // The kernel's text of an error code; the second form empty on failure.
  int32_t GetErrorText(int32_t code, std::u16string& text);
  std::u16string GetErrorText(int32_t code);
  // The session's configuration XML for a module id, in a buffer of its
  // own length (64000 characters, or the size the kernel asked for).
  int32_t GetConfigXml(int32_t module, std::u16string& buffer);
  // The kernel draws the session's screen into the rectangle of the
  // context.
  int32_t DrawScreen(wxDC& dc, const wxRect& rect);
  // How often the kernel changed what the control's window shows (its
  // drawing and the repaints it asked for): the screen is as it was while
  // the count stays.
  uint64_t ScreenChanges() const;
  // The session's host list, comma separated; empty on failure.
  std::u16string GetHostList();
  // The session's version report (product, kernel and module versions):
  // asked into 2000 characters, and once more at the length the kernel
  // says it needs. 0, else the kernel's answer (190 unbound, 20000 without
  // a session); the report is left as it was on failure.
  int32_t GetVersionReport(std::u16string& report);
  // Reports an error to the session (kernel message 2060, level 2), which
  // shows it as its own; nothing without a session or the entry point.
  void PostErrorRecord(int32_t errorId, const std::u16string& text);
  // The control's window as the kernel knows it.
  HWND Handle() const { return window_; }

  // Public for the session panel and the kernel's event callback.
  uint64_t Session = 0;
  KernelApiTable Kernel;
  std::array<uint64_t, kEventIdLimit> EventRegistrations{};
  bool SessionStarted = false;
  std::u16string LastTransferError;

  // Controls that loaded the kernel and live: the first initialises it, the
  // last finalises it.
  static int64_t ControlCount();
  // Where a control created without a kernel directory loads the kernel
  // from; empty (the default): the program's own directory. Programs that
  // host the desktop's windows beside another build tree (tests) set it.
  static void SetDefaultKernelDir(const std::u16string& directory);

 protected:
  // The control states no preferred size: its parent's layout sizes it.
  wxSize DoGetBestSize() const override { return wxSize(-1, -1); }
  // The default window procedure: the toolkit handles the event itself.
  LRESULT DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // The procedure of the control's window: what the kernel hears of it.
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message to the kernel's terminal window: its result, or 0 without
  // a session.
  LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam);

  void LoadKernel();
  void BindKernelExports();
  void CheckKernelInterface();

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  std::u16string iniFile_;
  std::u16string kernelDir_;
  std::vector<std::u16string> errors_;
  HMODULE kernelModule_ = nullptr;
  HWND window_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// The control of a session panel: it knows its panel and whether the
// configuration dialogs are open (then its session may not close).
class wxQuillonAppCtrl : public wxQuillonCtrl {
 public:
  wxQuillonAppCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                   const std::u16string& iniFile, const std::u16string& kernelDir);

  // False while the configuration dialogs are open.
  bool CanCloseSession() override;

  // Edits a key macro with the configuration module's macro assistant,
  // given the emulation's key names and the kernel's terminal window. 0
  // when the user accepted (the text replaced) or the module could not be
  // loaded (reported, the text kept); else the module's answer, or 130
  // when it lacks the assistant.
  int32_t RunMacroAssist(std::u16string& macro);
  // Runs the configuration module's dialogs on the settings of one module
  // id (0 session, 1 comms, 2 emulation, 3 file transfer, 100 keyboard
  // map, 101 colours, 102 printer, 103 hotspots, 104 mouse map) and
  // applies what the user accepted, again for as long as the user switches
  // the module. 0 when applied, cancelled or when the module could not be
  // started (reported); else the code of reading or applying the settings.
  int32_t RunConfigDialogs(int32_t module);

  TSessionPanel* OwnerPanel = nullptr;
  bool ConfigDialogsOpen = false;

 private:
  // The panel's character probe sees every left click first; the click
  // then goes on to the kernel.
  void OnLeftDown(wxMouseEvent& event);
};

}  // namespace ql::desktop
