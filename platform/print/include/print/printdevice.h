// The print device: one printer's device context (documents, pages, the
// printer font and text), and the spooler's handle of a printer for raw
// jobs. Everything that prints draws through these: the GUI's print
// manager, screen printing and the printer sessions. The system's back end
// draws pages with cairo into a PDF file or a CUPS job; tests put a
// recording back end in its place (SetPrintBackEnd).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/devmode.h"
#include "platform/gdi.h"
#include "platform/win32types.h"
#include "print/mapmode.h"

namespace ql::print {

// GetDeviceCaps of a print device: the printable area in millimetres
// (HORZSIZE, VERTSIZE) and in device units (HORZRES, VERTRES), the whole page (PHYSICALWIDTH, PHYSICALHEIGHT) and
// the printable area's offset from the page's corner (PHYSICALOFFSETX/Y);
// LOGPIXELSX and LOGPIXELSY as for every context.
enum : int {
  HORZSIZE = 4,
  VERTSIZE = 6,
  HORZRES = 8,
  VERTRES = 10,
  PHYSICALWIDTH = 110,
  PHYSICALHEIGHT = 111,
  PHYSICALOFFSETX = 112,
  PHYSICALOFFSETY = 113,
};

// SetTextAlign: text is drawn at the current position, which moves to
// the text's end; its top (TA_TOP) or its bottom (TA_BOTTOM, the cell's
// lowest point) stands at the position's y.
enum : UINT {
  TA_NOUPDATECP = 0,
  TA_TOP = 0,
  TA_UPDATECP = 1,
  TA_BOTTOM = 8,
};

// GetClipBox: the clip region is the printable area, a rectangle.
enum : int {
  NULLREGION = 1,
  SIMPLEREGION = 2,
};

class PrintDevice;

// The abort procedure of a device: called with 0 at every page and at the
// document's end while it goes on, and with SP_OUTOFDISK when the
// document's output cannot be written (a full disk, a queue that refuses
// it). Returning FALSE cancels the document.
inline constexpr int SP_OUTOFDISK = -3;
using ABORTPROC = BOOL (*)(PrintDevice* device, int code);

// A job's state in the spooler, as CUPS reports it; Gone when the spooler
// no longer knows the job (or cannot be asked).
enum class SpoolerJobState {
  Gone = 0,
  Pending = 3,
  Held = 4,
  Processing = 5,
  Stopped = 6,
  Canceled = 7,
  Aborted = 8,
  Completed = 9,
};


// What StartDocW is given.
struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;
  LPCWSTR lpszDatatype;
  DWORD fwType;
};

// What StartDocPrinterW is given (level 1).
struct DOC_INFO_1W {
  LPWSTR pDocName;
  LPWSTR pOutputFile;
  LPWSTR pDatatype;
};

// The printer a job goes to. An output of "FILE:" followed by an absolute
// path prints into that file (a PDF for drawn documents, the bytes
// themselves for raw ones, mode 0600); any other output prints to the
// CUPS queue the device names. The device-mode bytes (a DEVMODEW and its
// driver's bytes) stay opaque but for orientation, paper size and copies.
struct PrinterChoice {
  std::u16string device;
  std::u16string driver;
  std::u16string output;
  std::vector<uint8_t> devMode;
};

// The path of a "FILE:" output; empty for any other.
std::string OutputFilePath(const std::u16string& output);

// A printer's device context. Coordinates are logical units of its
// mapping mode: device units from the corner of the printable area until
// SetMapMode says otherwise (GetDeviceCaps answers in device units
// always). Calls that fail set the last error.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  // A positive job id, or 0 (SP_ERROR) when the document cannot start.
  virtual int StartDocW(const DOCINFOW& info) = 0;
  // Positive when done, 0 or less on failure.
  virtual int StartPage() = 0;
  virtual int EndPage() = 0;
  // Ends the document and hands it to its output.
  virtual int EndDocW() = 0;
  // Drops the document: nothing is printed.
  virtual int AbortDoc() = 0;

  // Makes a font of the logical font and selects it (CreateFontIndirectW
  // and SelectObject in one): its height in device units as for the
  // screen's fonts (a height of 0 with a width: characters that wide), the
  // face resolved through fontconfig.
  virtual BOOL CreateFontIndirectW(const LOGFONTW& font) = 0;
  virtual BOOL GetTextMetricsW(TEXTMETRICW* metrics) = 0;
  // The face the selected font resolved to.
  virtual std::u16string GetTextFaceW() = 0;
  virtual UINT SetTextAlign(UINT align) = 0;
  virtual BOOL MoveToEx(int x, int y, POINT* previous) = 0;
  virtual BOOL GetCurrentPositionEx(POINT* position) = 0;
  // Text with its top at (x, y), or at the current position with
  // TA_UPDATECP, which then moves past the text.
  virtual BOOL TextOutW(int x, int y, LPCWSTR text, int count) = 0;
  virtual int GetDeviceCaps(int index) = 0;
  // The printable area in logical units: (0, 0) to (HORZRES, VERTRES),
  // in twips to (width, -height); SIMPLEREGION.
  virtual int GetClipBox(RECT* rect) = 0;
  // MM_TEXT or MM_TWIPS; the previous mode, 0 for another mode. Fonts
  // made, metrics and positions are in the mode's units from then on.
  virtual int SetMapMode(int mode) = 0;
  virtual int GetMapMode() = 0;

  // The procedure StartPage, EndPage and EndDocW call; null for none.
  virtual int SetAbortProc(ABORTPROC procedure) = 0;
  // Takes the orientation and paper size of new device-mode bytes for the
  // pages that start from now on; FALSE inside a page.
  virtual BOOL ResetDCW(const std::vector<uint8_t>& devMode) = 0;
  // Whether the spooler puts its separator (banner) pages around the next
  // documents: off, a CUPS job asks for the job sheets "none". The printer's
  // own settings are never changed.
  virtual void SetSeparatorPages(bool print) = 0;
  // The spooler's id of the last document EndDocW handed to a queue; 0
  // when it went into a file or none was handed over.
  virtual int SpoolerJobId() = 0;
};

// The spooler's handle of one printer, for raw jobs: the bytes go to the
// printer unchanged.
class PrinterHandle {
 public:
  virtual ~PrinterHandle() = default;

  // The job id, or 0 on failure. An output file in the document info
  // receives the bytes in place of the printer (created or truncated, mode
  // 0600).
  virtual DWORD StartDocPrinterW(DWORD level, const DOC_INFO_1W& info) = 0;
  virtual BOOL WritePrinter(const void* bytes, DWORD count, DWORD* written) = 0;
  virtual BOOL EndDocPrinter() = 0;
  virtual BOOL ClosePrinter() = 0;
};

// Where printing goes.
class PrintBackEnd {
 public:
  virtual ~PrintBackEnd() = default;

  // The default printer's device name; empty when none is set up.
  virtual std::u16string DefaultPrinter() = 0;
  // Null when the printer does not exist (the last error says why).
  virtual std::unique_ptr<PrinterHandle> OpenPrinterW(const PrinterChoice& printer) = 0;
  // A device context on the printer; null on failure.
  virtual std::unique_ptr<PrintDevice> CreateDCW(const PrinterChoice& printer) = 0;
  // The state of a job on the printer's queue.
  virtual SpoolerJobState GetJobState(const std::u16string& printer, int jobId) = 0;
};

// The back end in use: the system's unless a test set another (null
// restores it).
PrintBackEnd& CurrentPrintBackEnd();
void SetPrintBackEnd(PrintBackEnd* backEnd);

}  // namespace ql::print
