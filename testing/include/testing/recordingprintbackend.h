// A print back end that keeps what is printed: every document with its
// pages, each page's text runs with their positions and font, and every
// raw job's bytes. Its device has a fixed page and a monospace font of
// fixed metrics, so that tests know the columns and lines of a page.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "print/printdevice.h"

namespace ql::testing {

struct RecordedRun {
  int x = 0;
  int y = 0;
  std::u16string text;
  std::u16string face;
  LONG height = 0;
  LONG weight = 0;
  bool underline = false;
};

struct RecordedPage {
  std::vector<RecordedRun> runs;
};

struct RecordedDocument {
  std::u16string device;
  std::u16string name;
  std::vector<RecordedPage> pages;
  bool ended = false;
  bool aborted = false;
  // The spooler was asked for its separator pages around the document.
  bool separatorPages = true;
  // The device-mode bytes of the last ResetDCW, if any.
  std::vector<uint8_t> resetDevMode;
};

struct RecordedRawJob {
  std::u16string device;
  std::u16string name;
  std::u16string outputFile;
  std::string bytes;
  bool ended = false;
};

class RecordingPrintBackEnd final : public ql::print::PrintBackEnd {
 public:
  // The page and font of the recording device, in device units.
  struct Geometry {
    int horzRes = 2000;
    int vertRes = 3200;
    int offset = 75;
    LONG charWidth = 25;
    LONG charHeight = 50;
    int dpi = 300;
  };

  // Installs itself as the back end in use until it goes.
  RecordingPrintBackEnd();
  ~RecordingPrintBackEnd() override;
  RecordingPrintBackEnd(const RecordingPrintBackEnd&) = delete;
  RecordingPrintBackEnd& operator=(const RecordingPrintBackEnd&) = delete;

  // The printers that exist (none: every name but the empty one) and the
  // default printer's name.
  void SetPrinters(std::set<std::u16string> printers, std::u16string defaultPrinter);
  Geometry& PageGeometry() { return geometry_; }

  const std::vector<RecordedDocument>& Documents() const { return documents_; }
  // From now on the documents' output fails when they end: the abort
  // procedure hears SP_OUTOFDISK and EndDocW fails.
  void FailOutput(bool fail) { failOutput_ = fail; }
  bool OutputFails() const { return failOutput_; }
  // A document ended on a printer is the spooler's job of its number (its
  // place in Documents() + 1); its state is Pending until set.
  void SetJobState(int jobId, ql::print::SpoolerJobState state) { jobStates_[jobId] = state; }
  // How often GetJobState was asked.
  int JobStateQueries() const { return jobStateQueries_; }
  const std::vector<RecordedRawJob>& RawJobs() const { return rawJobs_; }
  // Every run of every page of the documents, in order, for failure texts.
  std::string Describe() const;

  std::u16string DefaultPrinter() override { return defaultPrinter_; }
  std::unique_ptr<ql::print::PrinterHandle> OpenPrinterW(const ql::print::PrinterChoice& printer) override;
  std::unique_ptr<ql::print::PrintDevice> CreateDCW(const ql::print::PrinterChoice& printer) override;
  ql::print::SpoolerJobState GetJobState(const std::u16string& printer, int jobId) override;

 private:
  bool Exists(const ql::print::PrinterChoice& printer) const;

  Geometry geometry_;
  std::set<std::u16string> printers_;
  std::u16string defaultPrinter_ = u"Recorder";
  std::vector<RecordedDocument> documents_;
  std::vector<RecordedRawJob> rawJobs_;
  bool failOutput_ = false;
  std::map<int, ql::print::SpoolerJobState> jobStates_;
  int jobStateQueries_ = 0;
};

}  // namespace ql::testing
