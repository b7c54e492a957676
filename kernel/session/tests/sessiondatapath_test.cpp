// The data path of a session without modules: the pause word, inserted host
// input waiting for an emulation, and data for the host or the emulation
// refused or delivered without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"
#include "sessiontest.h"

namespace ql::session::test {
namespace {

// A filter's user data counts its calls.
int32_t Count(uint64_t, uint64_t userData, const void**, uint64_t*, int32_t*) {
  ++*reinterpret_cast<int*>(userData);
  return 0;
}

int32_t Swallow(uint64_t, uint64_t, const void** data, uint64_t*, int32_t*) {
  *data = nullptr;
  return 0;
}

using SessionDataPath = ListeningSessionTest;

TEST_F(SessionDataPath, ThePauseWordChangesBitByBit) {
  Start();
  ListenTo(NEV_PAUSE);
  session->SetPauseFlags(0);
  session->AddPauseFlags(1);
  session->AddPauseFlags(4);
  session->AddPauseFlags(4);
  session->TogglePauseFlags(4);
  session->TogglePauseFlags(2);
  session->RemovePauseFlags(2);
  EXPECT_EQ(session->PauseFlags(), 1u);
  session->AddPauseFlags(6);
  session->RemovePauseFlags(0xFFFFFFFFu);
  EXPECT_EQ(session->PauseFlags(), 0u) << "all bits";
  session->RemovePauseFlags(0xFFFFFFFFu);
  EXPECT_EQ(Delivered(NEV_PAUSE), (std::vector<uint64_t>{1, 5, 1, 3, 1, 7, 0})) << "only changes are reported";
}

// Without an emulation module nothing takes the inserted block: it waits,
// and only data of its tag that fits joins it.
TEST_F(SessionDataPath, InsertedInputWaitsForAnEmulation) {
  Start();
  ListenTo(NEV_COMMSINPUTEMPTIED);
  const std::string big(5000, 'b');
  const auto* bytes = reinterpret_cast<const uint8_t*>(big.data());
  EXPECT_EQ(session->InsertCommsInput(bytes, 5000, 0, 7), TE_QUEUED) << "a block as large as the data";
  EXPECT_EQ(session->InsertCommsInput(bytes, 1, 0, 7), TE_FAIL) << "no room left";
  for (int i = 0; i < 5; ++i) session->Poll();
  EXPECT_TRUE(Delivered(NEV_COMMSINPUTEMPTIED).empty()) << "still waiting";
  EXPECT_EQ(session->InsertCommsInput(bytes, 1, 0, 8), TE_FAIL);
  EXPECT_EQ(session->InsertCommsInput(nullptr, 1, 0, 7), TE_INVALID_PARAM);
}

TEST_F(SessionDataPath, NothingForTheHostWithoutAConnection) {
  Start();
  int filtered = 0;
  int32_t id = 0;
  ASSERT_EQ(session->RegisterFilter(kStreamHostOutput, reinterpret_cast<uint64_t>(&filtered), &Count, u"count", &id),
            TE_OK);
  const uint8_t data[] = {'x'};
  EXPECT_EQ(session->InsertCommsOutput(data, 1, 0), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(filtered, 0) << "refused before any filter sees it";
}

// Key presses are released whether or not an emulation took them; a block a
// filter swallows leaves nothing pending.
TEST_F(SessionDataPath, KeyPressBlocksAreReleasedWithoutAnEmulation) {
  Start();
  ListenTo(NEV_KEYPRESSEMPTIED);
  const KeyPressRecord keys[] = {{'A', 'a', 0, 1, 0}, {'B', 'b', 0, 1, 0}};
  EXPECT_EQ(session->InsertKbdPress(keys, 2, 0), TE_OK);
  EXPECT_EQ(Delivered(NEV_KEYPRESSEMPTIED).size(), 1u);
  int32_t id = 0;
  ASSERT_EQ(session->RegisterFilter(kStreamKeyPressInput, 0, &Swallow, u"swallow", &id), TE_OK);
  EXPECT_EQ(session->InsertKbdPress(keys, 2, 0), TE_OK);
  EXPECT_EQ(session->InsertKbdPress(keys, 1, 0), TE_OK) << "nothing was left pending";
  EXPECT_EQ(Delivered(NEV_KEYPRESSEMPTIED).size(), 1u) << "no block, nothing emptied";
  EXPECT_EQ(session->InsertKbdPress(nullptr, 1, 0), TE_INVALID_PARAM);
}

}  // namespace
}  // namespace ql::session::test
