// The print engine in the test process: a session's services record with
// the three callbacks a display module gives (an EBCDIC translation, the
// sense codes and alerts kept), the engine's pages into a page recorder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "emulbase/sessionservices.h"
#include "platform/globalmemory.h"
#include "printing/pagerecorder.h"
#include "prt5250/scsprinter.h"
#include "testing/pdftext.h"

namespace ql::ibm5250::test {

using ql::testing::PdfText;

// One calling session as the engine sees it.
class EngineSession {
 public:
  EngineSession();
  ~EngineSession();

  void* Key() { return &record_; }
  // The session's engine, made on first use with the callbacks (without
  // SendHostStatus when `withStatus` is false) and the recorder.
  SCSPrinter& Printer(bool withStatus = true);
  // Host bytes in hex as one ProcessPrint block.
  void Feed(std::string_view hex, uint32_t flags = 0);
  // Each page record's text, UTF-8.
  std::vector<std::string> Records() const;
  // A row of the session's screen as the engine wrote it, UTF-8.
  std::string Row(int32_t row) const;
  // The printer kernel message 4 answers with (an output "FILE:/path"
  // prints into a PDF file); none answers no printer. Set before the first
  // Printer(): with it the engine prints on its own device, not into the
  // recorder.
  void UsePrinter(std::u16string device, std::vector<uint8_t> devMode = {}, std::u16string output = {});
  // One cell's attribute as last written.
  const CellAttr& Attribute(int32_t row, int32_t column) const { return attrs_[row][column]; }
  int writes = 0;

  printing::test::PageRecorder pages;
  std::vector<std::array<uint8_t, 4>> senses;
  std::vector<uint16_t> translated;
  int notifies = 0;
  std::vector<std::pair<uint32_t, int32_t>> events;

 private:
  static EngineSession& Of(void* key);
  static uint16_t Translate(void* key, uint16_t code);
  static int32_t SendStatus(void* key, const uint8_t* sense);
  static void Notify(void* key);
  static int32_t KernelMessage(const EmSessionServices* services, uint32_t id, WPARAM, LPARAM record);
  static int32_t EventEnable(const EmSessionServices* services, uint32_t event, int32_t on);
  static int32_t WriteString(const EmSessionServices* services, int32_t row, int32_t column, const char16_t* text,
                             int32_t count, const CellAttr* attribute, const CellAttr* mask);
  static const char16_t* TranslateText(const EmSessionServices*, const char*, const char16_t* english) {
    return english;
  }

  EmSessionServices record_;
  std::function<HGLOBAL()> printerDetails_;
  std::array<std::u16string, 24> screen_;
  std::array<std::array<CellAttr, 80>, 24> attrs_{};
};

// A printer-details block (kernel message 4) naming the device and the
// output, with the device mode.
HGLOBAL MakePrinterDetails(std::u16string_view device, const std::vector<uint8_t>& devMode,
                           std::u16string_view output = {});
// A device mode that sets only the orientation (1 portrait, 2 landscape).
std::vector<uint8_t> OrientationDevMode(int16_t orientation);

// The EBCDIC of a sense code's first two bytes.
std::array<uint8_t, 4> Sense(uint8_t b0, uint8_t b1);

}  // namespace ql::ibm5250::test
