/*
 * Keeps an openbox process running for the object's lifetime, and the constructor waits until it
 * is up or the wait times out. WxTestApp::Start must come first, because RunUntil works through
 * wxTheApp.
 */
#include "testing/gui/windowmanager.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"

namespace ql::testing {

WindowManager::WindowManager(const TempHome& home) {
  const std::string started = home.Path("openbox.started");
  process_ = std::make_unique<ChildProcess>(FindProgram("openbox"),
                                            std::vector<std::string>{"--sm-disable", "--startup", "touch " + started},
                                            true);
  // openbox creates this file through its startup command, so its presence shows that the manager
  // got that far.
  running_ = process_->Started() && RunUntil([&] { return std::ifstream(started).good(); });
}

WindowManager::~WindowManager() {
  if (!process_->Started()) return;
  EXPECT_EQ(kill(process_->Pid(), SIGTERM), 0);
  EXPECT_TRUE(process_->WaitForExit(60000)) << "openbox did not end: " << process_->Unread();
}

std::string WindowManager::Output() const { return process_->Unread(); }

}  // namespace ql::testing
