// Data packets and the filter chains that run over them: registration,
// order, moves, the chain as GetFilterChain reports it, and what each kind
// of filter does to a packet.
#include "session/filterchain.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"

namespace ql::session::test {

namespace {

constexpr uint64_t kSession = 0x5E55;

// Each filter's user data is the address of one of these: what it does to
// the packet, and a record of the calls of every filter.
struct Filter {
  std::vector<int>* calls;
  int name;
  std::function<void(const void*& data, uint64_t& length, int32_t& status, int32_t& tag)> act;
};

int32_t Call(uint64_t session, uint64_t userData, const void** data, uint64_t* length, int32_t* tag) {
  EXPECT_EQ(session, kSession);
  auto* filter = reinterpret_cast<Filter*>(userData);
  filter->calls->push_back(filter->name);
  int32_t status = 0;
  if (filter->act) filter->act(*data, *length, status, *tag);
  return 0;
}

int32_t CallWithStatus(uint64_t session, uint64_t userData, const void** data, uint64_t* length, int32_t* status,
                       int32_t* tag) {
  EXPECT_EQ(session, kSession);
  auto* filter = reinterpret_cast<Filter*>(userData);
  filter->calls->push_back(filter->name);
  if (filter->act) filter->act(*data, *length, *status, *tag);
  return 0;
}

// Registered as every chain registers them; the host-input chain calls
// them with the status.
FilterProc AsFilterProc(bool withStatus) {
  return withStatus ? reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&CallWithStatus)) : &Call;
}

std::vector<int32_t> Ids(const FilterChain& chain) {
  FilterInfoRecord records[8] = {};
  uint64_t count = 0;
  EXPECT_EQ(chain.GetChain(records, 8, &count), TE_OK);
  std::vector<int32_t> ids;
  for (uint64_t i = 0; i < count; ++i) ids.push_back(records[i].id);
  return ids;
}

std::string Bytes(const DataPacket<uint8_t>& packet) {
  return std::string(reinterpret_cast<const char*>(packet.Data()), packet.Length());
}

DataPacket<uint8_t>::Ptr BytePacket(const std::string& text, int32_t tag = 0) {
  return DataPacket<uint8_t>::Make(reinterpret_cast<const uint8_t*>(text.data()), text.size(), tag);
}

TEST(DataPacket, MadeAppendedConsumedAndReset) {
  const uint8_t data[] = {'a', 'b', 'c'};
  DataPacket<uint8_t>::Ptr packet = DataPacket<uint8_t>::Make(data, 3, 7, 5, 4);
  EXPECT_EQ(packet->Capacity(), 5u) << "the larger of length and capacity";
  EXPECT_EQ(Bytes(*packet), "abc");
  EXPECT_EQ(packet->Tag(), 7);
  EXPECT_EQ(packet->Status(), 4);
  EXPECT_EQ(packet->AppendWithStatus(data, 3, 9), 2u) << "what fits";
  EXPECT_EQ(Bytes(*packet), "abcab");
  EXPECT_EQ(packet->Status(), 9);
  packet->Consume(2);
  EXPECT_EQ(Bytes(*packet), "cab");
  packet->Consume(10);
  EXPECT_TRUE(packet->Empty());
  EXPECT_EQ(packet->FreeSpace(), 0u) << "consuming frees no room";
  packet->Reset(9, 3);
  EXPECT_EQ(Bytes(*packet), "abcab") << "at most the buffer, from its start";
  EXPECT_EQ(packet->Tag(), 3);
  packet->Rewind();
  EXPECT_TRUE(packet->Empty());
  EXPECT_EQ(packet->Status(), 9) << "rewinding keeps the status";
  EXPECT_EQ(packet->Append(data, 1), 1u);
  EXPECT_EQ(Bytes(*packet), "a");
}

TEST(DataPacket, TheSessionsOwnBlockIsEmptiedNotFreed) {
  DataPacket<uint8_t> block(16, 1);
  block.AppendWithStatus(reinterpret_cast<const uint8_t*>("host"), 4, 2);
  { DataPacket<uint8_t>::Ptr held(&block); }
  EXPECT_TRUE(block.Empty());
  EXPECT_EQ(block.Status(), 0);
  EXPECT_EQ(block.Tag(), 1);
  EXPECT_EQ(block.FreeSpace(), 16u);
}

TEST(FilterChain, RegistersInOrderAndMoves) {
  FilterChain chain;
  std::vector<int> calls;
  Filter filters[3] = {{&calls, 1, {}}, {&calls, 2, {}}, {&calls, 3, {}}};
  for (Filter& filter : filters)
    EXPECT_EQ(chain.Register(&Call, reinterpret_cast<uint64_t>(&filter), u"f"), filter.name);
  EXPECT_EQ(chain.Register(nullptr, 0, u"none"), 0) << "a null callback registers nothing";
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{1, 2, 3}));

  chain.Run<uint8_t>(kSession, BytePacket("x"));
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

  EXPECT_EQ(chain.Move(3, 1), TE_OK);
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(chain.Move(1, 0), TE_OK);
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(chain.Move(2, 2), TE_OK);
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 2, 1})) << "in front of itself it stays";
  EXPECT_EQ(chain.Move(9, 0), TE_INVALID_HANDLE);
  EXPECT_EQ(chain.Move(2, 9), TE_INVALID_HANDLE);
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 2, 1})) << "nothing moved";

  calls.clear();
  chain.Run<uint8_t>(kSession, BytePacket("x"));
  EXPECT_EQ(calls, (std::vector<int>{3, 2, 1}));

  EXPECT_EQ(chain.Unregister(2), TE_OK);
  EXPECT_EQ(chain.Unregister(2), TE_INVALID_HANDLE);
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(chain.Register(&Call, reinterpret_cast<uint64_t>(&filters[1]), u"again"), 4) << "ids are not reused";
}

TEST(FilterChain, ReportsAsManyAsThereIsRoomFor) {
  FilterChain chain;
  const std::u16string longDescription(150, u'd');
  chain.Register(&Call, 0, longDescription);
  chain.Register(&Call, 0, u"second");
  chain.Register(&Call, 0, u"third");

  FilterInfoRecord records[3] = {};
  uint64_t count = 0;
  EXPECT_EQ(chain.GetChain(records, 2, &count), TE_BUFFTOOSMALL);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(records[0].id, 1);
  EXPECT_EQ(std::u16string(records[0].description), std::u16string(99, u'd')) << "99 characters kept";
  EXPECT_EQ(std::u16string(records[1].description), u"second");
  EXPECT_EQ(records[2].id, 0) << "no further record written";

  EXPECT_EQ(chain.GetChain(nullptr, 0, &count), TE_OK);
  EXPECT_EQ(count, 3u) << "without records, the number of filters";
  EXPECT_EQ(chain.GetChain(records, 3, &count), TE_OK);
  EXPECT_EQ(count, 3u);
}

TEST(FilterChain, WhatAFilterDoesToThePacket) {
  struct Case {
    const char* what;
    std::function<void(const void*&, uint64_t&, int32_t&, int32_t&)> act;
    const char* delivered;  // null: dropped
    int32_t tag;
    bool laterFilterCalled;
  };
  static const char kOwnBuffer[] = "XYZ";
  const Case cases[] = {
      {"passes it on", {}, "0123456789", 5, true},
      {"shortens it", [](auto&, uint64_t& length, auto&, auto&) { length = 4; }, "0123", 5, true},
      {"lengthens it in place: ignored", [](auto&, uint64_t& length, auto&, auto&) { length = 40; }, "0123456789", 5,
       true},
      {"lengthens it and changes the tag: no longer than the data",
       [](auto&, uint64_t& length, auto&, int32_t& tag) {
         length = 40;
         tag = 8;
       },
       "0123456789", 8, true},
      {"replaces it",
       [](const void*& data, uint64_t& length, auto&, int32_t& tag) {
         data = kOwnBuffer;
         length = 3;
         tag = 6;
       },
       "XYZ", 6, true},
      {"drops it", [](const void*& data, auto&, auto&, auto&) { data = nullptr; }, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    FilterChain chain;
    std::vector<int> calls;
    Filter first{&calls, 1, c.act};
    Filter second{&calls, 2, {}};
    chain.Register(&Call, reinterpret_cast<uint64_t>(&first), u"first");
    chain.Register(&Call, reinterpret_cast<uint64_t>(&second), u"second");
    const DataPacket<uint8_t>::Ptr out = chain.Run<uint8_t>(kSession, BytePacket("0123456789", 5));
    if (!c.delivered) {
      EXPECT_EQ(out, nullptr) << c.what;
    } else {
      ASSERT_NE(out, nullptr) << c.what;
      EXPECT_EQ(Bytes(*out), c.delivered) << c.what;
      EXPECT_EQ(out->Tag(), c.tag) << c.what;
    }
    EXPECT_EQ(calls.size() == 2, c.laterFilterCalled) << c.what;
  }
}

TEST(FilterChain, KeyTextReplacedWithTheFiltersTag) {
  FilterChain chain;
  std::vector<int> calls;
  static const char16_t kText[] = u"abc";
  Filter replace{&calls, 1, [](const void*& data, uint64_t& length, auto&, int32_t& tag) {
                   data = kText;
                   length = 3;
                   tag = 42;
                 }};
  chain.Register(&Call, reinterpret_cast<uint64_t>(&replace), u"replace");
  const std::u16string typed = u"typed text";
  const DataPacket<char16_t>::Ptr out =
      chain.Run<char16_t>(kSession, DataPacket<char16_t>::Make(typed.data(), typed.size(), 0));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::u16string(out->Data(), out->Length()), u"abc");
  EXPECT_NE(out->Data(), kText) << "a copy";
  EXPECT_EQ(out->Tag(), 42);
}

TEST(FilterChain, HostInputFiltersSeeAndSetTheStatus) {
  FilterChain chain(true);
  std::vector<int> calls;
  int32_t seen = -1;
  Filter status{&calls, 1, [&](auto&, auto&, int32_t& s, auto&) {
                  seen = s;
                  s = 3;
                }};
  chain.Register(AsFilterProc(true), reinterpret_cast<uint64_t>(&status), u"status");
  DataPacket<uint8_t> block(16, 1);
  block.AppendWithStatus(reinterpret_cast<const uint8_t*>("data"), 4, 2);
  const DataPacket<uint8_t>::Ptr out = chain.Run<uint8_t>(kSession, DataPacket<uint8_t>::Ptr(&block));
  EXPECT_EQ(seen, 2);
  ASSERT_EQ(out.get(), &block) << "changed in place";
  EXPECT_EQ(out->Status(), 3);
  EXPECT_EQ(Bytes(*out), "data");
}

// A filter may change its own chain while a packet passes: the packet goes
// through the filters the chain had when it entered, as long as each is
// still registered when its turn comes.
TEST(FilterChain, AFilterChangingItsChainDuringARun) {
  FilterChain chain;
  std::vector<int> calls;
  Filter late{&calls, 9, {}};
  Filter third{&calls, 3, {}};
  Filter second{&calls, 2, {}};
  Filter first{&calls, 1, [&](auto&, auto&, auto&, auto&) {
                 chain.Unregister(2);
                 chain.Move(3, 1);
                 chain.Register(&Call, reinterpret_cast<uint64_t>(&late), u"late");
               }};
  chain.Register(&Call, reinterpret_cast<uint64_t>(&first), u"first");
  chain.Register(&Call, reinterpret_cast<uint64_t>(&second), u"second");
  chain.Register(&Call, reinterpret_cast<uint64_t>(&third), u"third");

  ASSERT_NE(chain.Run<uint8_t>(kSession, BytePacket("x")), nullptr);
  EXPECT_EQ(calls, (std::vector<int>{1, 3})) << "the unregistered one is skipped, the new one waits";
  EXPECT_EQ(Ids(chain), (std::vector<int32_t>{3, 1, 4}));

  first.act = {};
  calls.clear();
  chain.Run<uint8_t>(kSession, BytePacket("x"));
  EXPECT_EQ(calls, (std::vector<int>{3, 1, 9}));

  // A filter that unregisters itself is not called again.
  third.act = [&](auto&, auto&, auto&, auto&) { chain.Unregister(3); };
  calls.clear();
  chain.Run<uint8_t>(kSession, BytePacket("x"));
  chain.Run<uint8_t>(kSession, BytePacket("x"));
  EXPECT_EQ(calls, (std::vector<int>{3, 1, 9, 1, 9}));
}

}  // namespace

}  // namespace ql::session::test
