// The property messages a module answers from its property-set list: each
// of the seven reaches its operation with the fields of its record, a
// missing record is refused, and other numbers are left to the module.
#include "kernelbinding/propertymessages.h"

#include <gtest/gtest.h>

#include <string>

#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"

namespace ql::binding::test {
namespace {

// Each property's table entry points at a plain member, so a test can look at port and host
// directly after a message has changed them.
class HostSet : public TPropertySet {
 public:
  // The body runs after the member initialiser port = 0, so the defaults set last here stand: a
  // fresh set holds port 23 and host localhost. The qualified call picks this class's SetDefaults
  // without virtual dispatch.
  HostSet() : TPropertySet(this, nullptr) {
    SetName(u"HostSet");
    InstallDefinitions(kDefinitions);
    static constexpr TPropertyGroupDef kGroups[] = {{u"Host", u"Host"}};
    InstallGroups(kGroups);
    HostSet::SetDefaults(-1);
  }
  void SetDefaults(int32_t) override {
    port = 23;
    host = u"localhost";
  }

  int32_t port = 0;
  std::u16string host;

  // The order of the entries shows in the answers: the list tests expect Host before Port.
  static constexpr TPropertyDef kDefinitions[] = {
      {.name = u"Host", .kind = kPropWideText, .id = 100, .member = PropertyMember<&HostSet::host>},
      {.name = u"Port", .kind = kPropInteger, .id = 101, .member = PropertyMember<&HostSet::port>},
      {},
  };
};

class PropertyMessages : public ::testing::Test {
 protected:
  PropertyMessages() { sets_.Add(&set_); }
  int32_t Answer(uint32_t id, void* record) { return AnswerPropertyMessage(sets_, id, record); }

  // Declared before sets_, so it is destroyed after the list that refers to it.
  HostSet set_;
  TPropertySetList sets_;
};

TEST_F(PropertyMessages, ValuesAreReadAndWrittenByName) {
  int32_t port = 0;
  // The lower-case name still finds Port, so names match without regard to case.
  PropertyValueRequest get{.name = u"port", .kind = kPropInteger, .value = &port, .valueSize = sizeof port};
  EXPECT_EQ(Answer(kModuleMsgPropGetValue, &get), TE_OK);
  EXPECT_EQ(port, 23);
  int32_t newPort = 992;
  PropertyValueRequest set{.name = u"Port", .kind = kPropInteger, .value = &newPort};
  EXPECT_EQ(Answer(kModuleMsgPropSetValue, &set), TE_OK);
  EXPECT_EQ(set_.port, 992);
  PropertyValueRequest unknown{.name = u"Colour", .kind = kPropInteger, .value = &newPort};
  EXPECT_EQ(Answer(kModuleMsgPropSetValue, &unknown), TE_UNKNOWN_PROPERTY);
}

TEST_F(PropertyMessages, TheKindOfAProperty) {
  TPropertyInfo info{sizeof(TPropertyInfo), -1};
  PropertyInfoRequest request{.name = u"Host", .info = &info};
  EXPECT_EQ(Answer(kModuleMsgPropGetInfo, &request), TE_OK);
  EXPECT_EQ(info.kind, kPropWideText);
}

TEST_F(PropertyMessages, ListsAreWrittenIntoTheBufferAndApplied) {
  char16_t names[64] = {};
  PropertyListRequest list{.buffer = names, .length = 64};
  EXPECT_EQ(Answer(kModuleMsgPropGetNames, &list), TE_OK);
  // The length counts each name's terminator and one closing null: 4 + 1 + 4 + 1 + 1 = 11. It has
  // to be given, as a string built from the bare literal would end at the first null.
  EXPECT_EQ(std::u16string(names, list.needed), std::u16string(u"Host\0Port\0\0", 11));

  // Two terminated entries of 16 + 1 and 9 + 1 characters make 27.
  const std::u16string entries(u"Host=example.org\0Port=2323\0", 27);
  PropertyListRequest apply{.buffer = const_cast<char16_t*>(entries.data()), .length = entries.size()};
  EXPECT_EQ(Answer(kModuleMsgPropSetStrings, &apply), TE_OK);
  EXPECT_EQ(set_.host, u"example.org");
  EXPECT_EQ(set_.port, 2323);

  char16_t strings[64] = {};
  PropertyListRequest read{.buffer = strings, .length = 64};
  EXPECT_EQ(Answer(kModuleMsgPropGetStrings, &read), TE_OK);
  // Here needed is 28: the 27 characters of the entries and a closing null, which the comparison
  // leaves out.
  EXPECT_EQ(std::u16string(strings, read.needed - 1), std::u16string(u"Host=example.org\0Port=2323\0", 27));

  char16_t metadata[512] = {};
  PropertyListRequest xml{.buffer = metadata, .length = 512};
  uint64_t needed = 0;
  // The list's own GetMetadataXML supplies the expected status and length, so the test fixes no
  // document size.
  EXPECT_EQ(Answer(kModuleMsgPropGetMetadata, &xml), sets_.GetMetadataXML(metadata, 512, &needed));
  EXPECT_EQ(xml.needed, needed);
  EXPECT_NE(std::u16string(metadata).find(u"Port"), std::u16string::npos);
}

TEST_F(PropertyMessages, AMissingRecordIsRefusedAndOtherNumbersAreNoPropertyMessages) {
  for (const uint32_t id : {kModuleMsgPropGetValue, kModuleMsgPropSetValue, kModuleMsgPropGetInfo,
                            kModuleMsgPropGetNames, kModuleMsgPropGetStrings, kModuleMsgPropSetStrings,
                            kModuleMsgPropGetMetadata}) {
    EXPECT_TRUE(IsPropertyMessage(id)) << id;
    EXPECT_EQ(Answer(id, nullptr), TE_INVALID_PARAM) << id;
  }
  // A real address is passed, so the refusal comes from the number and not from a missing record.
  int32_t port = 0;
  for (const uint32_t id : {0u, 93u, 100u, 102u, kModuleMsgPreInitialise}) {
    EXPECT_FALSE(IsPropertyMessage(id)) << id;
    EXPECT_EQ(Answer(id, &port), TE_UNKNOWN_MSG) << id;
  }
}

}  // namespace
}  // namespace ql::binding::test
