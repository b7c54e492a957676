// Text and whole orders taken at once against the same records taken unit
// by unit (as they are while the data-stream trace is on): the cells, the
// character attributes, the fields, the buffer address and the program
// check agree after every record, whatever order ends the record or is cut
// short by its end.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// A field's address, flags and what its pairs set.
using FieldValues = std::tuple<int32_t, uint32_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t>;

struct Outcome {
  std::vector<uint16_t> cells;
  std::vector<CharAttr> charAttrs;
  std::vector<FieldValues> fields;
  int32_t bufferAddress;
  std::string programCheck;
  bool operator==(const Outcome&) const = default;
};

// The records fed in turn, unit by unit or not, in the FDS mode or not;
// the outcome after each.
std::vector<Outcome> Outcomes(const std::vector<std::string>& records, bool unitByUnit, bool fdsMode) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().dataStreamTrace = unitByUnit;
  engine.Settings().fdsMode = fdsMode;
  std::vector<Outcome> outcomes;
  for (const std::string& record : records) {
    session.Feed(record);
    const Partition& partition = session.Current();
    std::vector<FieldValues> fields;
    for (const FieldRecord& f : partition.fields) {
      fields.emplace_back(f.address, f.flags, f.attribute, f.validation, f.outlining, f.highlighting, f.foreground,
                          f.background, f.characterSet);
    }
    outcomes.push_back({partition.cells, partition.charAttrs, fields, engine.BufferAddress(), engine.ProgramCheck()});
  }
  return outcomes;
}

// Both ways record by record, told by name and record.
void ExpectTheSame(const char* name, const std::vector<std::string>& records, bool fdsMode = false) {
  const std::vector<Outcome> whole = Outcomes(records, false, fdsMode);
  const std::vector<Outcome> unitByUnit = Outcomes(records, true, fdsMode);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_TRUE(whole[i] == unitByUnit[i]) << name << ": after " << records[i];
  }
}

struct RecordsCase {
  const char* name;
  std::vector<std::string> records;
  bool fdsMode = false;
};

TEST(WholeOrders, AgreeWithTheUnitByUnitStates) {
  // Address 1918 is "5D 7E", 1919 (the last position) "5D 7F".
  const RecordsCase cases[] = {
      {"fields and addresses", {"F5 C3 11 40 40 1D 60 C1 C2 11 40 50 1D E8 C3", "F1 C3 11 40 41 C4"}},
      {"SBA cut by the record's end", {"F5 C3 C1 11 40", "F1 C3 C2", "F1 C3 C1 11", "F1 C3 C3"}},
      {"SBA that does not decode", {"F5 C3 11 80 40 C1", "F1 C3 11 5E 41 C2"}},
      {"SF cut by the record's end", {"F5 C3 C1 1D", "F1 C3 C2"}},
      {"SF at the last position, its text wrapping", {"F5 C3 11 5D 7F 1D 60 C1 C2", "F1 C3 11 5D 7E C3 C4 C5"}},
      {"SFE with pairs, none, cut", {"F5 C3 29 02 C0 60 42 F2 C1 C2 29 00 C3", "F1 C3 29 02 C0 60 42", "F1 C3 C4 29"}},
      {"SFE at the last position", {"F5 C3 11 5D 7F 29 03 C0 E8 41 F4 42 F6 C1 C2"}},
      {"SA set, reset and cut", {"F5 C3 28 42 F2 C1 28 41 F1 C2 28 00 00 C3", "F1 C3 C4 28 42"}},
      {"RA, wrapping RA, RA that does not decode, cut RA",
       {"F5 C3 3C 40 4A C1 C2", "F1 C3 11 5D 7E 3C 40 42 C4 C5", "F1 C3 3C 80 40 C1 C2", "F1 C3 3C 40 4A"}},
      {"RA over a field", {"F5 C3 11 40 45 1D 60 11 40 40 3C 40 4A C6 C7"}},
      {"graphic escape and one cut", {"F5 C3 08 AD C1 08 C5", "F1 C3 C1 08"}},
      {"text over field attributes", {"F5 C3 11 40 45 1D 60 11 40 4A 1D 40 11 40 40 C1 C2 C3 C4 C5 C6 C7 C8 C9 D1 D2"}},
      {"a long run wrapping over the end onto a field attribute",
       {"F5 C3 11 40 42 1D 60 11 5D 70 C1 C2 C3 C4 C5 C6 C7 C8 C9 D1 D2 D3 D4 D5 D6 D7 D8 D9 E2 E3 E4 E5 E6 E7"}},
      {"program tabs after text, an SBA and an SF",
       {"F5 C3 1D 40 C1 C2 C3 05 C4 11 40 50 05 C5 1D 40 05 C6 11 40 4A 1D 40 C7 C8 05 C9"}},
      {"modify field among whole orders", {"F5 C3 1D 40 C1 11 40 40 2C 01 41 F2 C2"}},
      {"the FDS mode takes SA and SFE as one byte", {"F5 C3 28 42 F2 C1 29 01 C0 60 C2"}, true},
  };
  for (const RecordsCase& c : cases) ExpectTheSame(c.name, c.records, c.fdsMode);
}

TEST(WholeOrders, TextRunsOfEveryLengthStopAtTheFirstOrder) {
  // Runs from empty to past two blocks of eight, each ended by Eight Ones,
  // Substitute, a format control or the record's end.
  std::vector<std::string> records;
  for (int length = 0; length <= 18; ++length) {
    std::string run;
    for (int i = 0; i < length; ++i) run += i % 2 ? " C1" : " 40";
    for (const char* end : {" FF C2", " 3F C3", " 0D C4", ""}) records.push_back("F1 C3" + run + end + run);
  }
  ExpectTheSame("text runs", records);
}

}  // namespace
}  // namespace ql::ibm3270::test
