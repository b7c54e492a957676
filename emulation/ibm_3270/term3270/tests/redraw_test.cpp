// The screen a record leaves: for records whose fields wrap a row or the
// screen, are changed by later orders, start at the last cell, split or
// overwrite a field, carry modified data tags, or run over several rows
// (with fields and without, outlined or not), the cells of the display
// (characters and attributes), the display's fields and the field messages
// to the kernel are those the display has always shown for them, each case
// held as a digest of the whole screen; also a partition narrower than the
// screen and the widest screen. The screen each case leaves, and the one a
// redraw of the whole viewport then draws, are also compared with a
// reference redraw worked out one cell at a time, which shows the rows that
// differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "ibm3270/datastream.h"
#include "referenceredraw.h"
#include "term3270/term3270module.h"
#include "term3270session.h"
#include "testing/tn3270host.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::tn3270::Record;

// A six-bit value in its 3270 code form, as a host sends field attribute
// bytes and write control characters.
uint8_t CodeForm(uint8_t bits) { return static_cast<uint8_t>(ql::testing::tn3270::Address12(bits)[1]); }

// The write control characters: the keyboard restored with the modified
// data tags reset, and without.
const uint8_t kWccRestore = CodeForm(kWccKeyboardRestore | kWccResetMdt);
const uint8_t kWccRestoreKeepingTags = CodeForm(kWccKeyboardRestore);
const uint8_t kUnprotected = CodeForm(0);
const uint8_t kUnprotectedModified = CodeForm(kFaMdt);
const uint8_t kProtected = CodeForm(kFaProtected);
const uint8_t kIntensified = CodeForm(kFaIntensified);
const uint8_t kNondisplay = CodeForm(kFaNondisplay);
const uint8_t kNumeric = CodeForm(kFaNumeric);
// The Personality settings of the 24 x 80 and the 62 x 160 models.
constexpr int32_t kModel2 = 4;
constexpr int32_t kModelDynamic = 8;

// A term3270 session on the display kernel that has taken some records.
class Screen {
 public:
  // On the model of that Personality setting.
  explicit Screen(const std::vector<std::string>& records, int32_t model = kModel2) {
    auto& display = static_cast<Em3270Ex&>(harness_.Emulation());
    if (model != kModel2) {
      display.Settings3270().Personality = model;
      display.ApplyProperties();
    }
    Packet(HexBytes("40 04"), 3);
    for (const std::string& record : records) Packet(record, 2);
  }

  // FNV-1a over every cell of the screen, the display's field list and the
  // counts of field messages the kernel had.
  uint64_t Digest() {
    uint64_t digest = 14695981039346656037ull;
    const auto add = [&](uint64_t value) {
      for (int i = 0; i < 8; ++i) {
        digest ^= (value >> (8 * i)) & 0xFF;
        digest *= 1099511628211ull;
      }
    };
    const auto& display = static_cast<Em3270Ex&>(harness_.Emulation());
    for (int32_t row = 0; row < display.ScreenRows(); ++row) {
      for (int32_t column = 0; column < display.ScreenColumns(); ++column) {
        const CellAttr attribute = harness_.Attr(row, column);
        add(harness_.Char(row, column));
        add(uint64_t{attribute.flags} << 16 | uint64_t{attribute.colour1} << 8 | attribute.colour2);
      }
    }
    for (const FieldRecord& field : display.CurrentPartition()->fields) {
      add(static_cast<uint64_t>(field.address) << 40 | uint64_t{field.attribute} << 32 | field.flags);
    }
    for (const uint32_t id :
         {kDispMsgInsertField, kDispMsgDeleteField, kDispMsgModifyField, kDispMsgClearFieldRegion}) {
      uint64_t count = 0;
      for (const auto& message : harness_.KernelMessages()) count += message.first == id ? 1 : 0;
      add(count);
    }
    return digest;
  }

  // The rows where the screen differs from the reference redraw; with
  // whole, after a redraw of the whole viewport.
  std::string DifferencesFromReference(bool whole) {
    auto& display = static_cast<Em3270Ex&>(harness_.Emulation());
    if (whole) display.RefreshDisplay(true);
    return DifferencesFromReferenceRedraw(display, harness_);
  }

 private:
  void Packet(const std::string& bytes, int32_t status) {
    harness_.Session().ReceivePacket(reinterpret_cast<const uint8_t*>(bytes.data()),
                                     static_cast<uint32_t>(bytes.size()), status);
  }

  ql::testing::EmulationHarness harness_{Term3270Descriptor()};
};

std::string Letters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

struct RedrawCase {
  const char* name;
  std::vector<std::string> records;
  uint64_t digest;
};

TEST(Redraw, RecordsLeaveTheScreenTheyAlwaysLeft) {
  // Modify Field with one pair, the field attribute.
  const std::string modifyToIntensified = HexBytes("2C 01 C0 E8");
  const RedrawCase cases[] = {
      {"a field wrapping a row end",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(70).Sf(kProtected).Text(Letters(30)).Bytes()},
       0xbc1c5d7a08e36699ull},
      {"a field wrapping the screen end",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(1900).Sf(kIntensified).Text(Letters(40)).Bytes()},
       0x841153af0512388bull},
      {"a field starting at the last cell",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(1919).Sf(kUnprotected).Text("ABC").Bytes()},
       0x6fc8c65423f938ecull},
      {"a field attribute changed by a later order",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(100).Sf(kUnprotected).Text("HELLO").Sba(100)
            .Raw(modifyToIntensified).Sf(kProtected).Text("WORLD").Bytes()},
       0xdad73096475aa53dull},
      {"a field started again over another",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(300)
            .Sfe({{kAttrField, kUnprotected}, {kAttrForeground, 0xF2}}).Text(Letters(20)).Sba(300).Sf(kProtected)
            .Bytes()},
       0x8ab6e2fc1ebe01feull},
      {"a write into the middle of a field and a field splitting another",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(200).Sf(kUnprotected).Text(Letters(60)).Sba(300)
            .Sf(kProtected).Bytes(),
        Record().Command(kCmdWrite).Wcc(kWccRestore).Sba(215).Text("XYZ").Sba(230).Sf(kIntensified).Text("Q").Bytes()},
       0x38c69e50f634b4b2ull},
      {"a write over an attribute cell",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(400).Sf(kProtected).Text("ONE").Sf(kUnprotected)
            .Text("TWO").Bytes(),
        Record().Command(kCmdWrite).Wcc(kWccRestore).Sba(404).Text("X").Bytes()},
       0x1cd93ec97a9159bfull},
      {"a run of text over several fields",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(400).Sf(kProtected).Text("AB").Sf(kUnprotected)
            .Text("CDEFGHIJKLMN").Sf(kIntensified).Text("O").Sf(kNumeric).Sba(440).Sf(kProtected).Text("TAIL").Bytes(),
        Record().Command(kCmdWrite).Wcc(kWccRestore).Sba(398).Text(Letters(45)).Bytes()},
       0xb88c4b88dcbb90b9ull},
      {"modified data tags kept and reset",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(500).Sf(kUnprotectedModified).Text("TAGGED").Sba(600)
            .Sf(kUnprotected).Text("PLAIN").Bytes(),
        Record().Command(kCmdWrite).Wcc(kWccRestoreKeepingTags).Bytes()},
       0x099c65203b8ea4adull},
      {"every kind of field attribute",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(800).Sf(kNondisplay).Text("SECRET").Sf(kNumeric)
            .Text("123").Sf(0xE8).Text("BRIGHT").Sf(0x64).Text("PEN").Bytes()},
       0x78353692572a5a2dull},
      {"extended attributes, outlining and a graphic character",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(1000)
            .Sfe({{kAttrField, kUnprotected}, {kAttrHighlighting, 0xF4}, {kAttrForeground, 0xF6},
                  {kAttrOutlining, 0x0F}})
            .Text("BOXED").Raw(HexBytes("08 C5")).Text(Letters(90)).Sfe({{kAttrBackground, 0xF1}}).Text("COLOUR")
            .Bytes()},
       0xa24fdad914a86181ull},
      {"a partition narrower than the screen",
       {Record().Command(kCmdWriteStructuredField)
            .Wsf(kSfCreatePartition, std::string{1, 0, 0, 0, 10, 0, 40, 0, 5, 0, 20, 0, 10, 0, 40, 0, 0, 0, 0})
            .Wsf(kSfActivatePartition, std::string{1})
            .Wsf(kSfOutbound3270Ds, std::string{1, static_cast<char>(kCmdEraseWrite), static_cast<char>(kWccRestore)} +
                                        Record().Sf(kProtected).Text(Letters(50)).Sba(100).Sf(kIntensified)
                                            .Text(Letters(30)).Sba(398).Sf(kUnprotected).Text("WRAP").Bytes())
            .Bytes()},
       0xb3924e0cfeea3283ull},
      {"text without fields over the whole screen and a graphic character",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Text(Letters(1000)).Raw(HexBytes("08 C5"))
            .Text(Letters(919)).Bytes()},
       0x7afe5791061563a2ull},
      {"fields over several rows, one ending a row, one outlined from a row's last cell",
       {Record().Command(kCmdEraseWrite).Wcc(kWccRestore).Sba(85).Sf(kUnprotected).Text(Letters(400)).Sba(559)
            .Sf(kIntensified).Sba(639)
            .Sfe({{kAttrField, kUnprotected}, {kAttrOutlining, 0x0F}, {kAttrHighlighting, 0xF4}})
            .Text(Letters(250)).Sf(kProtected).Text(Letters(170)).Bytes()},
       0x80c1693ed283e605ull},
      {"a full screen of fields",
       {[] {
         Record record;
         record.Command(kCmdEraseWrite).Wcc(kWccRestore);
         for (int field = 0; field * 48 < 1920; ++field) {
           record.Sba(field * 48).Sf(field % 3 == 0 ? kUnprotected : field % 3 == 1 ? kProtected : kIntensified)
               .Text(Letters(47));
         }
         return record.Bytes();
       }()},
       0x1c03c535d14fce5dull},
  };
  for (const RedrawCase& c : cases) {
    Screen screen(c.records);
    const uint64_t digest = screen.Digest();
    EXPECT_EQ(digest, c.digest) << c.name << ": 0x" << std::hex << digest;
    EXPECT_EQ(screen.DifferencesFromReference(false), "") << c.name;
    EXPECT_EQ(screen.DifferencesFromReference(true), "") << c.name << ", redrawn whole";
  }
}

TEST(Redraw, TheWidestScreenIsLeftAsItAlwaysWas) {
  const RedrawCase cases[] = {
      {"a full screen of fields",
       {[] {
         Record record;
         record.Command(kCmdEraseWrite).Wcc(kWccRestore);
         for (int field = 0; field * 48 < 62 * 160; ++field) {
           record.Sba(field * 48).Sf(field % 2 == 0 ? kUnprotected : kIntensified).Text(Letters(47));
         }
         return record.Bytes();
       }()},
       0xfdfd64ede12a3ab8ull},
      {"a field at the last cell and text wrapping the screen end",
       {Record()
            .Command(kCmdEraseWrite)
            .Wcc(kWccRestore)
            .Sba(9900)
            .Sf(kProtected)
            .Text(Letters(18))
            .Sf(kUnprotected)
            .Text(Letters(50))
            .Sba(160 * 61 - 3)
            .Text(Letters(7))
            .Bytes()},
       0x3d3c1efbc785bad9ull},
  };
  for (const RedrawCase& c : cases) {
    Screen screen(c.records, kModelDynamic);
    const uint64_t digest = screen.Digest();
    EXPECT_EQ(digest, c.digest) << c.name << ": 0x" << std::hex << digest;
    EXPECT_EQ(screen.DifferencesFromReference(false), "") << c.name;
    EXPECT_EQ(screen.DifferencesFromReference(true), "") << c.name << ", redrawn whole";
  }
}

}  // namespace
}  // namespace ql::ibm3270::test
