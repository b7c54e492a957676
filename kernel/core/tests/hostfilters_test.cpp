// Filters on a session's four data streams, as a host program registers
// them: the chain's order and moves, what GetFilterChain reports, and what a
// filter does to the data it sees on its way to the host, the emulation and
// the key processing.
#include <functional>
#include <string>
#include <vector>

#include "api/events.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"

namespace ql::kernel::test {
namespace {

using HostFilters = DataPathTest;

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// A filter's user data: its name goes to the shared call log, then it acts
// on the block's data pointer, length and tag.
struct Filter {
  std::vector<std::string>* calls;
  std::string name;
  std::function<void(const void*& data, uint64_t& length, int32_t& tag)> act;

  static int32_t Call(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t* tag) {
    auto* filter = reinterpret_cast<Filter*>(userData);
    filter->calls->push_back(filter->name);
    if (filter->act) filter->act(*data, *length, *tag);
    return 0;
  }
  static int32_t CallWithStatus(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                int32_t* /*status*/, int32_t* tag) {
    return Call(session, userData, data, length, tag);
  }
  uint64_t UserData() { return reinterpret_cast<uint64_t>(this); }
};

const FilterProc kHostInputFilter = reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&Filter::CallWithStatus));

TEST_F(HostFilters, RegistrationOrderAndMoves) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  std::vector<std::string> calls;
  Filter filter{&calls, "f", {}};
  int32_t id = -1;
  EXPECT_EQ(registerFilter(session, 5, filter.UserData(), &Filter::Call, u"x", &id), TE_UNKNOWN_DATA_STREAM);
  EXPECT_EQ(registerFilter(session, 0, filter.UserData(), &Filter::Call, u"x", &id), TE_UNKNOWN_DATA_STREAM);
  EXPECT_EQ(registerFilter(session, 2, filter.UserData(), &Filter::Call, u"x", nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(registerFilter(session, 2, filter.UserData(), nullptr, u"x", &id), TE_OK);
  EXPECT_EQ(id, 0) << "a null procedure registers nothing";

  const std::u16string longText(150, u'd');
  std::vector<int32_t> ids;
  for (const char16_t* description : {u"first", u"second", longText.c_str()}) {
    ASSERT_EQ(registerFilter(session, 2, filter.UserData(), &Filter::Call, description, &id), TE_OK);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));

  const auto chain = [&] {
    FilterInfoRecord records[4] = {};
    uint64_t written = 0;
    EXPECT_EQ(getFilterChain(session, 2, records, 4, &written), TE_OK);
    std::vector<int32_t> order;
    for (uint64_t i = 0; i < written; ++i) order.push_back(records[i].id);
    return order;
  };
  EXPECT_EQ(moveFilter(session, 2, 3, 1), TE_OK);
  EXPECT_EQ(chain(), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(moveFilter(session, 2, 1, 0), TE_OK);
  EXPECT_EQ(chain(), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(moveFilter(session, 2, 2, 2), TE_OK);
  EXPECT_EQ(chain(), (std::vector<int32_t>{3, 2, 1})) << "in front of itself it stays";
  EXPECT_EQ(moveFilter(session, 2, 9, 0), TE_INVALID_HANDLE);
  EXPECT_EQ(moveFilter(session, 2, 1, 9), TE_INVALID_HANDLE);
  EXPECT_EQ(chain(), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(moveFilter(session, 7, 1, 0), TE_UNKNOWN_DATA_STREAM);

  FilterInfoRecord records[2] = {};
  uint64_t written = 0;
  EXPECT_EQ(getFilterChain(session, 2, records, 2, &written), TE_BUFFTOOSMALL);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(records[0].id, 3);
  EXPECT_EQ(std::u16string(records[0].description), longText.substr(0, 99)) << "cut to 99 characters";
  EXPECT_EQ(std::u16string(records[1].description), u"second");
  EXPECT_EQ(getFilterChain(session, 2, nullptr, 0, &written), TE_OK);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(getFilterChain(session, 4, nullptr, 0, &written), TE_OK);
  EXPECT_EQ(written, 0u) << "each stream has its own chain";
  EXPECT_EQ(getFilterChain(session, 5, nullptr, 0, &written), TE_UNKNOWN_DATA_STREAM);

  EXPECT_EQ(unregisterFilter(session, 2, 2), TE_OK);
  EXPECT_EQ(unregisterFilter(session, 2, 2), TE_INVALID_HANDLE);
  EXPECT_EQ(unregisterFilter(session, 5, 1), TE_UNKNOWN_DATA_STREAM);
  EXPECT_EQ(chain(), (std::vector<int32_t>{3, 1}));
}

TEST_F(HostFilters, OutputFiltersRunInOrderAndOneMaySwallowTheData) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<std::string> calls;
  Filter swallow{&calls, "swallow", [](const void*& data, uint64_t& length, int32_t&) {
                   if (std::string(static_cast<const char*>(data), length) == "drop") data = nullptr;
                 }};
  Filter later{&calls, "later", {}};
  int32_t id = 0;
  ASSERT_EQ(registerFilter(session, kStreamHostOutput, swallow.UserData(), &Filter::Call, u"swallow", &id), TE_OK);
  ASSERT_EQ(registerFilter(session, kStreamHostOutput, later.UserData(), &Filter::Call, u"later", &id), TE_OK);

  EXPECT_EQ(commSendData(session, Bytes("keep"), 4), TE_OK);
  EXPECT_EQ(calls, (std::vector<std::string>{"swallow", "later"}));
  calls.clear();
  EXPECT_EQ(commSendData(session, Bytes("drop"), 4), TE_FAIL);
  EXPECT_EQ(calls, std::vector<std::string>{"swallow"}) << "a swallowed block reaches no later filter";
  EXPECT_EQ(commSendData(session, Bytes("end"), 3), TE_OK);
  ASSERT_TRUE(HostReceives(7));
  EXPECT_EQ(host.Received(), "keepend");
}

// Filters on host input change what reaches the emulation: shortened in
// place, a longer length ignored, or replaced by a buffer of the filter's.
TEST_F(HostFilters, HostInputShortenedLengthenedAndReplaced) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  std::vector<std::string> calls;
  std::string replacement = "XYZ";
  std::vector<int32_t> tagsAfter;
  Filter change{&calls, "change", {}};
  Filter after{&calls, "after", [&](const void*&, uint64_t&, int32_t& tag) { tagsAfter.push_back(tag); }};
  int32_t id = 0;
  ASSERT_EQ(registerFilter(session, kStreamHostInput, change.UserData(), kHostInputFilter, u"change", &id), TE_OK);
  ASSERT_EQ(registerFilter(session, kStreamHostInput, after.UserData(), kHostInputFilter, u"after", &id), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());

  change.act = [](const void*&, uint64_t& length, int32_t&) { length = 4; };
  ASSERT_TRUE(host.Send("0123456789"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"0123"; }));

  change.act = [](const void*&, uint64_t& length, int32_t&) { length += 5; };
  ASSERT_TRUE(host.Send("abc"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"0123abc"; }));

  change.act = [&](const void*& data, uint64_t& length, int32_t& tag) {
    data = replacement.data();
    length = replacement.size();
    tag = 42;
  };
  ASSERT_TRUE(host.Send("ignored"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"0123abcXYZ"; }));
  EXPECT_EQ(tagsAfter, (std::vector<int32_t>{1, 1, 42})) << "the next filter sees the replacement's tag";
}

// A key-text filter hands back text of its own; a key-press filter swallows
// the keys.
TEST_F(HostFilters, KeyTextReplacedAndKeyPressesSwallowed) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<std::string> calls;
  const std::u16string own = u"xyz";
  Filter text{&calls, "text", [&](const void*& data, uint64_t& length, int32_t& tag) {
                data = own.data();
                length = own.size();
                tag = 9;
              }};
  Filter keys{&calls, "keys", [](const void*& data, uint64_t&, int32_t&) { data = nullptr; }};
  int32_t id = 0;
  ASSERT_EQ(registerFilter(session, kStreamKeyTextInput, text.UserData(), &Filter::Call, u"text", &id), TE_OK);
  ASSERT_EQ(registerFilter(session, kStreamKeyPressInput, keys.UserData(), &Filter::Call, u"keys", &id), TE_OK);
  EventRecorder keyEvents;
  uint32_t registration = 0;
  for (int32_t event : {NEV_KEYSTRING, NEV_KEYPRESS})
    ASSERT_EQ(keyEvents.Listen(api, session, event), TE_OK);
  std::u16string announced;
  int32_t announcedTag = -1;
  struct Seen {
    std::u16string* text;
    int32_t* tag;
    static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
      auto* seen = reinterpret_cast<Seen*>(userData);
      const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
      seen->text->assign(static_cast<const char16_t*>(info->data), info->length);
      *seen->tag = info->value1;
      return 0;
    }
  } seen{&announced, &announcedTag};
  ASSERT_EQ(api.RegisterEvent(session, NEV_KEYSTRING, reinterpret_cast<uint64_t>(&seen), Seen::Handler,
                              &registration),
            TE_OK);

  EXPECT_EQ(kbdTextW(session, u"abc", 0), TE_OK);
  EXPECT_TRUE(calls.empty()) << "an empty text is not processed";
  EXPECT_EQ(kbdTextW(session, u"abc", 3), TE_OK);
  EXPECT_EQ(announced, u"xyz");
  EXPECT_EQ(announcedTag, 9);
  ASSERT_TRUE(HostReceives(3));
  EXPECT_EQ(host.Received(), "xyz");

  const KeyPressRecord key{'Q', 'q', 0, 1, 0};
  EXPECT_EQ(kbdKeyPress(session, &key, 1), TE_OK);
  EXPECT_EQ(kbdKeyPress(session, &key, 1), TE_OK) << "a swallowed block leaves nothing pending";
  EXPECT_EQ(calls, (std::vector<std::string>{"text", "keys", "keys"}));
  PumpFor(std::chrono::milliseconds(200));
  host.Drain();
  EXPECT_EQ(host.Received(), "xyz");
  for (const DeliveredEvent& event : keyEvents.events) EXPECT_NE(event.id, static_cast<uint32_t>(NEV_KEYPRESS));
}

}  // namespace
}  // namespace ql::kernel::test
