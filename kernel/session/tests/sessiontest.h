// A session on its own, as the manager sets one up, with its trace lines
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/configdirs.h"
#include "session/session.h"
#include "testing/temphome.h"

namespace sessiontest {

class SessionTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A session with a handle, initialised.
  std::unique_ptr<TSession> MakeSession();
  // The texts of the trace lines of the session's log.
  std::vector<std::u16string> TraceTexts() const;
  bool Traced(const std::u16string& text) const;

  TConfigDirs dirs;
  std::unique_ptr<TSession> session;
  std::vector<std::u16string> traced;
};

}  // namespace sessiontest
