// The same print jobs of a scripted TN3270E printer host on 127.0.0.1 to
// prt3287 (printing into a PDF file, whose text pdftotext lays out) and to
// an independent 3287 printer client, pr3287 (printing into a text file):
// the text of each page must be the same, line for line and column for
// column.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "api/telnetcodes.h"
#include "prt3287kernel.h"
#include "testing/childprocess.h"
#include "testing/inetdspawner.h"
#include "testing/pdftext.h"
#include "testing/temphome.h"

namespace ql::ibm3270::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn3270;

// The functions each client asks for, in its order.
constexpr std::initializer_list<uint8_t> kOurFunctions = {kTn3270eResponses, kTn3270eBindImage,
                                                          kTn3270eScsCtlCodes, kTn3270eDataStreamCtl};
constexpr std::initializer_list<uint8_t> kPeerFunctions = {kTn3270eBindImage, kTn3270eDataStreamCtl,
                                                           kTn3270eResponses, kTn3270eScsCtlCodes,
                                                           kTn3270eSysreq};

// Every job's last line, so that the peer's file is known to be whole.
const std::string kLastLine = "END OF JOB";

struct HostRecord {
  uint8_t dataType;
  std::string bytes;
};

// The host's side for one client: the negotiation, the bind, the job's
// records and its end.
std::vector<HostStep> JobScript(std::initializer_list<uint8_t> functions, const std::vector<HostRecord>& job) {
  std::vector<HostStep> steps = tn::Tn3270eNegotiation("IBM-3287-1", "PRT01", functions);
  uint16_t sequence = 0;
  steps.push_back(SendRecord(tn::kDataTypeBindImage, sequence++, std::string("\x31\x01\x03\x03", 4)));
  for (const HostRecord& record : job) steps.push_back(SendRecord(record.dataType, sequence++, record.bytes));
  steps.push_back(SendRecord(kDataTypePrintEoj, sequence, ""));
  return steps;
}

// Pages of lines: the text split at form feeds and line ends, each line
// without trailing blanks, each page without the empty lines at its
// start and end, and every line without the blanks that all the job's
// lines start with (the PDF's margins; the text file has none).
std::vector<std::vector<std::string>> Pages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  const auto endLine = [&] {
    line.erase(line.find_last_not_of(' ') + 1);
    pages.back().push_back(line);
    line.clear();
  };
  for (const char c : text) {
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      endLine();
      pages.emplace_back();
    } else {
      line += c;
    }
  }
  endLine();
  std::vector<std::vector<std::string>> trimmed;
  for (std::vector<std::string>& page : pages) {
    while (!page.empty() && page.back().empty()) page.pop_back();
    size_t first = 0;
    while (first < page.size() && page[first].empty()) ++first;
    page.erase(page.begin(), page.begin() + static_cast<ptrdiff_t>(first));
    if (!page.empty()) trimmed.push_back(std::move(page));
  }
  size_t margin = std::string::npos;
  for (const auto& page : trimmed) {
    for (const std::string& line : page) {
      if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
    }
  }
  for (auto& page : trimmed) {
    for (std::string& line : page) line.erase(0, std::min(margin, line.size()));
  }
  return trimmed;
}

std::string Show(const std::vector<std::vector<std::string>>& pages) {
  std::string shown;
  for (size_t i = 0; i < pages.size(); ++i) {
    shown += "--- page " + std::to_string(i + 1) + "\n";
    for (const std::string& line : pages[i]) shown += "|" + line + "|\n";
  }
  return shown;
}

class PeerPrinter : public Prt3287Kernel {
 protected:
  // The job printed by prt3287 into a PDF file: its text.
  std::string OurPrint(const std::vector<HostRecord>& job) {
    const std::string pdf = Home().Path("printout.pdf");
    ScriptedHost host(JobScript(kOurFunctions, job));
    EXPECT_TRUE(host.Started());
    if (!host.Started() || !Connect(host.Port(), PdfPrinter(pdf))) return {};
    EXPECT_TRUE(WaitForLine(6, "Total jobs spooled:                1")) << host.Transcript() << Line(6);
    EXPECT_TRUE(host.WaitDone()) << host.Transcript();
    return ql::testing::PdfFixedPitchText(pdf);
  }

  // The job printed by pr3287 into a text file, with the form feeds of the
  // data passed through.
  std::string PeerPrint(const std::vector<HostRecord>& job) {
    const std::string file = Home().Path("peer.txt");
    ScriptedHost host(JobScript(kPeerFunctions, job));
    EXPECT_TRUE(host.Started());
    if (!host.Started()) return {};
    ChildProcess peer(ql::testing::FindProgram("pr3287"),
                      {"-ffthru", "-command", "cat > '" + file + "'", "127.0.0.1:" + std::to_string(host.Port())},
                      true);
    EXPECT_TRUE(peer.Started());
    EXPECT_TRUE(host.WaitDone()) << host.Transcript();
    // The peer writes the job when it ends: its last line closes the file.
    std::string text;
    EXPECT_TRUE(kernel::test::PumpUntil([&] {
      text = ql::testing::TempHome::ReadFile(file);
      return text.find(kLastLine + "\n") != std::string::npos;
    })) << text << host.Transcript();
    return text;
  }

  void ExpectSamePages(const std::vector<HostRecord>& job) {
    const auto peer = Pages(PeerPrint(job));
    const auto ours = Pages(OurPrint(job));
    ASSERT_FALSE(peer.empty());
    EXPECT_EQ(ours, peer) << "prt3287:\n" << Show(ours) << "pr3287:\n" << Show(peer);
  }
};

std::string Scs(const std::string& text) { return tn::Ebcdic(text); }
constexpr char kNl = '\x15';
constexpr char kFf = '\x0C';
constexpr char kHt = '\x05';
constexpr char kVt = '\x0B';

TEST_F(PeerPrinter, AnScsJobPrintsTheSamePages) {
  std::string data;
  // Lines longer than the default maximum print position of 132 go on.
  data += Scs(std::string(150, 'L')) + kNl + Scs(std::string(132, 'M')) + kNl + Scs("SHORT") + kNl + kFf;
  // Set Horizontal Format: maximum 132, margin 1, right 132, stops at 11
  // and 21; text tabbed to them.
  data += std::string("\x2B\xC1\x06\x84\x01\x84\x0B\x15", 8);
  data += Scs("NAME") + kHt + Scs("CITY") + kHt + Scs("AMOUNT") + kNl;
  data += kHt + Scs("SMITH") + kHt + Scs("YORK") + kNl + kFf;
  // Set Vertical Format: maximum 66, top 1, bottom 66, channel stops at
  // lines 5 and 10. The peer takes every stop but the last one of the
  // list, so the list ends with its last stop twice.
  data += std::string("\x2B\xC2\x07\x42\x01\x42\x05\x0A\x0A", 9);
  data += Scs("TOP") + kVt + Scs("FIFTH") + kVt + Scs("TENTH") + kNl + kFf;
  data += Scs(kLastLine) + kNl;
  ExpectSamePages({{tn::kDataTypeScs, data}});
}

TEST_F(PeerPrinter, AnLu3JobFormattedByNewLineOrdersPrintsTheSamePages) {
  // Erase/Write with a WCC that starts the printer, lines formatted by the
  // NL orders of the buffer, a form feed and the end of the message.
  std::string data("\xF5\x48", 2);
  data += Scs("FIRST LINE") + kNl + Scs("SECOND LINE") + kNl + kNl + Scs("AFTER AN EMPTY LINE") + kNl + kFf;
  data += Scs("NEXT PAGE") + kNl + Scs(kLastLine) + kNl + '\x19';
  ExpectSamePages({{tn::kDataType3270, data}});
}

}  // namespace
}  // namespace ql::ibm3270::test
