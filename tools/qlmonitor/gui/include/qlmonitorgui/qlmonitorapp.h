// The program: wx with the platform's GUI backend (so the receiving
// window's messages are served by wx's loop), and the main window; the
// program ends when that window closes.
#pragma once

#include <wx/app.h>

namespace ql::monitor {

class CqlmonitorApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  bool attached_ = false;
};

// main(): advises and fails without a display, else runs the program.
int RunMonitor(int argc, char** argv);

}  // namespace ql::monitor
