// The progress dialog of the transfer window's batches: the layout
// (xferProgress: names, a table of current-file and all-files values, two
// gauges, Cancel) and SimpleXferProgress, which writes the monitor's values
// into it, hides the rows that do not apply and keeps itself open until
// the window deletes it.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ftwindow/dialogedprogress.h"

namespace ql::xfer {

class TFtSession;

class xferProgress : public wxDialog {
 public:
  xferProgress(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style);
  ~xferProgress() override;

 protected:
  virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
  virtual void OnCancel(wxCommandEvent& event) { event.Skip(); }

  wxBoxSizer* m_mainSizer;
  wxBoxSizer* m_fromRow;
  wxStaticText* m_fromLabel;
  wxStaticText* m_fromText;
  wxStaticText* m_toLabel;
  wxStaticText* m_toText;
  wxBoxSizer* m_tableSizer;
  wxBoxSizer* m_headerRow;
  wxStaticText* m_headerBlank;
  wxStaticText* m_currentHeader;
  wxStaticText* m_allHeader;
  wxBoxSizer* m_sizeRow;
  wxStaticText* m_sizeLabel;
  wxStaticText* m_sizeCurrent;
  wxStaticText* m_sizeAll;
  wxBoxSizer* m_bytesRow;
  wxStaticText* m_bytesLabel;
  wxStaticText* m_bytesCurrent;
  wxStaticText* m_bytesAll;
  wxBoxSizer* m_blocksSentRow;
  wxStaticText* m_blocksSentLabel;
  wxStaticText* m_blocksSentCurrent;
  wxStaticText* m_blocksSentAll;
  wxBoxSizer* m_blocksReceivedRow;
  wxStaticText* m_blocksReceivedLabel;
  wxStaticText* m_blocksReceivedCurrent;
  wxStaticText* m_blocksReceivedAll;
  wxBoxSizer* m_retriesRow;
  wxStaticText* m_retriesLabel;
  wxStaticText* m_retriesCurrent;
  wxStaticText* m_retriesAll;
  wxBoxSizer* m_throughputRow;
  wxStaticText* m_throughputLabel;
  wxStaticText* m_throughputCurrent;
  wxStaticText* m_throughputAll;
  wxBoxSizer* m_durationRow;
  wxStaticText* m_durationLabel;
  wxStaticText* m_durationCurrent;
  wxStaticText* m_durationAll;
  wxBoxSizer* m_percentRow;
  wxStaticText* m_percentLabel;
  wxStaticText* m_percentCurrent;
  wxStaticText* m_percentAll;
  wxBoxSizer* m_currentGaugeRow;
  wxStaticText* m_currentGaugeLabel;
  wxGauge* m_currentGauge;
  wxBoxSizer* m_allGaugeRow;
  wxStaticText* m_allGaugeLabel;
  wxGauge* m_allGauge;
  wxButton* m_cancelButton;

 private:
  // One row of the table: a stretch, the label and the two values.
  wxBoxSizer* ValueRow(wxStaticText*& label, const wxString& text, wxStaticText*& current, wxStaticText*& all,
                       int proportion = 0);
};

class SimpleXferProgress : public DialogedXferProgress, public xferProgress {
 public:
  // Over the window (its protocol, totals and cancel flag), the rows
  // asked for; not shown before the first progress report.
  SimpleXferProgress(wxWindow* window, XferMonitor& owner, SessionProtocol& protocol, const XferTotals& totals,
                     TFtSession& session, const ProgressRows& rows, Clock clock = {});

  void SetSourceName(const std::u16string& name) override;
  void SetTargetName(const std::u16string& name) override;
  void ShowDialog() override;
  void SetFileSize(const std::u16string& text) override;
  void SetFileBytes(const std::u16string& text) override;
  void SetFileBlocksSent(uint64_t n) override;
  void SetFileBlocksReceived(uint64_t n) override;
  void SetFileRetries(uint64_t n) override;
  void SetFileThroughput(uint64_t n) override;
  void SetFileDuration(const std::u16string& text) override;
  void SetFilePercent(uint32_t percent) override;
  void SetFileGauge(uint32_t percent) override;
  void SetAllSize(const std::u16string& text) override;
  void SetAllBytes(const std::u16string& text) override;
  void SetAllBlocksSent(uint64_t n) override;
  void SetAllBlocksReceived(uint64_t n) override;
  void SetAllRetries(uint64_t n) override;
  void SetAllThroughput(uint64_t n) override;
  void SetAllDuration(const std::u16string& text) override;
  void SetAllPercent(uint32_t percent) override;
  void SetAllGauge(uint32_t percent) override;

 protected:
  friend class ProgressDialogProbe;
  void OnClose(wxCloseEvent& event) override;
  void OnCancel(wxCommandEvent& event) override;
};

}  // namespace ql::xfer
