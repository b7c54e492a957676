// A session on its own, as the manager sets one up, with its trace lines
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "session/session.h"
#include "testing/temphome.h"

namespace ql::session::test {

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

// An event a test heard: its id and wParam; for key strings, messages and
// questions also their text and value.
struct Heard {
  uint32_t id;
  uint64_t wParam;
  std::u16string text;
  int32_t value;
};

// A session test that records the events it listens to. Questions the
// session puts to the user are answered 2 (cancel).
class ListeningSessionTest : public SessionTest {
 protected:
  void Start() { ASSERT_EQ(session->SessionStart(nullptr), TE_OK); }
  void ListenTo(int32_t id);
  // The wParams the queued events of that id delivered.
  std::vector<uint64_t> Delivered(int32_t id);

  std::vector<Heard> heard;
};

}  // namespace ql::session::test
