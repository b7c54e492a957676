// The program's help, as the main frame serves it: the settings HelpFile,
// HelpTopicsFile and HelpDiagnostics read from the first session that has
// a terminal control, the help book and the topics file loaded on the
// first request (again after a failure), and every request of the program
// shown: the Help menu's commands, a dialog's Help button ("quillon4." and
// the dialog's name) and topics a session asks for. In diagnostics mode
// each topic is first shown in a small dialog, the topics file is read
// again on every request and a topic without a page is reported.
//
// The frame owns one object, calls LoadHelpSettings from OpenSession with
// the new session's control, ShowHelp from its own ShowHelp, and
// RunCommand for the Help menu's commands (letting their events continue).
#pragma once

#include <wx/html/helpctrl.h>

#include <memory>
#include <string>

#include "desktop/helptopics.h"

namespace ql::desktop {

class wxQuillonCtrl;

class TProgramHelp {
 public:
  // Message boxes and the diagnostics dialog are parented to the frame;
  // the help window is the controller's own.
  explicit TProgramHelp(wxWindow* frame);
  ~TProgramHelp();
  TProgramHelp(const TProgramHelp&) = delete;
  TProgramHelp& operator=(const TProgramHelp&) = delete;

  // Reads the three settings once, from the first control that has a
  // session; a null control, or one without a session, leaves them to a
  // later call.
  void LoadHelpSettings(wxQuillonCtrl* control);
  // Initialises the controller with the book on the first call (again after
  // the book was missing) and reads the topics file then, or on every call
  // in diagnostics mode; problems are shown. Always true.
  bool EnsureHelpLoaded();
  // Help for a topic: its page, else the contents; in diagnostics mode the
  // topic shown first and a missing page reported.
  void ShowHelp(const std::u16string& topic);
  // The book's contents, when a book is loaded.
  void ShowContents();
  // The Help menu's commands 2047 to 2050; false for any other id.
  bool RunCommand(int id);

  bool SettingsRead() const { return settingsRead_; }
  bool HelpLoaded() const { return helpLoaded_; }
  const std::u16string& HelpFile() const { return helpFile_; }
  const std::u16string& HelpTopicsFile() const { return helpTopicsFile_; }
  bool HelpDiagnostics() const { return helpDiagnostics_; }
  const THelpTopics& Topics() const { return topics_; }
  wxHtmlHelpController& Controller() { return *controller_; }
  // Settings as a test or a program without a session gives them.
  void SetSettings(const std::u16string& helpFile, const std::u16string& topicsFile, bool diagnostics);

 private:
  wxWindow* frame_;
  bool settingsRead_ = false;
  std::u16string helpFile_;
  std::u16string helpTopicsFile_;
  bool helpDiagnostics_ = false;
  bool helpLoaded_ = false;
  // Whether the controller holds the book (false for an empty HelpFile).
  bool bookLoaded_ = false;
  THelpTopics topics_;
  std::unique_ptr<wxHtmlHelpController> controller_;
};

}  // namespace ql::desktop
