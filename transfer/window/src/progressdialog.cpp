#include "ftwindow/progressdialog.h"

#include <algorithm>

#include "ftwindow/filelistfiller.h"
#include "xfer/ftsession.h"

namespace ql::xfer {

namespace {

wxFont Bold() {
  return wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                wxEmptyString);
}

wxStaticText* Label(wxWindow* parent, const wxString& text, long style = 0, const wxSize& size = wxDefaultSize) {
  auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, size, style);
  label->Wrap(-1);
  return label;
}

wxString Number(uint64_t n) { return n == 0 ? wxString() : wxString::Format("%u", static_cast<unsigned>(n)); }
wxString Percent(uint32_t p) { return wxString::Format("%u", std::min(p, 100u)); }

}  // namespace

wxBoxSizer* xferProgress::ValueRow(wxStaticText*& label, const wxString& text, wxStaticText*& current,
                                   wxStaticText*& all, int proportion) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(0, 0, 1, wxEXPAND, 5);
  label = Label(this, text);
  label->SetFont(Bold());
  row->Add(label, 1, wxALL, 5);
  current = Label(this, "0", wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  row->Add(current, 1, wxALL, 5);
  all = Label(this, "0", wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  row->Add(all, 1, wxALL, 5);
  row->Add(0, 0, 1, wxEXPAND, 5);
  m_tableSizer->Add(row, proportion, wxEXPAND, 5);
  return row;
}

xferProgress::xferProgress(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  m_mainSizer = new wxBoxSizer(wxVERTICAL);
  m_mainSizer->Add(0, 20, 0, wxEXPAND, 5);
  m_fromRow = new wxBoxSizer(wxHORIZONTAL);
  m_fromLabel = Label(this, "From:", 0, wxSize(30, -1));
  m_fromRow->Add(m_fromLabel, 0, wxALL, 5);
  m_fromText = Label(this, wxEmptyString);
  m_fromRow->Add(m_fromText, 0, wxALL, 5);
  m_mainSizer->Add(m_fromRow, 0, wxEXPAND, 5);
  auto* toRow = new wxBoxSizer(wxHORIZONTAL);
  m_toLabel = Label(this, "To:", 0, wxSize(30, -1));
  toRow->Add(m_toLabel, 0, wxALL, 5);
  m_toText = Label(this, wxEmptyString);
  toRow->Add(m_toText, 0, wxALL, 5);
  m_mainSizer->Add(toRow, 0, wxEXPAND, 5);
  m_mainSizer->Add(0, 20, 0, wxEXPAND, 5);

  m_tableSizer = new wxBoxSizer(wxVERTICAL);
  m_headerRow = new wxBoxSizer(wxHORIZONTAL);
  m_headerRow->Add(0, 0, 1, wxEXPAND, 5);
  m_headerBlank = Label(this, wxEmptyString);
  m_headerRow->Add(m_headerBlank, 1, wxALL, 5);
  m_currentHeader = Label(this, "Current File", wxALIGN_RIGHT);
  m_currentHeader->SetFont(Bold());
  m_headerRow->Add(m_currentHeader, 1, wxALL, 5);
  m_allHeader = Label(this, "All Files", wxALIGN_RIGHT);
  m_allHeader->SetFont(Bold());
  m_headerRow->Add(m_allHeader, 1, wxALL, 5);
  m_headerRow->Add(0, 0, 1, wxEXPAND, 5);
  m_tableSizer->Add(m_headerRow, 0, wxEXPAND, 5);
  m_sizeRow = ValueRow(m_sizeLabel, "Size", m_sizeCurrent, m_sizeAll, 1);
  m_bytesRow = ValueRow(m_bytesLabel, "Bytes", m_bytesCurrent, m_bytesAll);
  m_blocksSentRow = ValueRow(m_blocksSentLabel, "Blocks Sent", m_blocksSentCurrent, m_blocksSentAll);
  m_blocksReceivedRow =
      ValueRow(m_blocksReceivedLabel, "Blocks Received", m_blocksReceivedCurrent, m_blocksReceivedAll);
  m_retriesRow = ValueRow(m_retriesLabel, "Retries", m_retriesCurrent, m_retriesAll);
  m_throughputRow = ValueRow(m_throughputLabel, "Throughput", m_throughputCurrent, m_throughputAll);
  m_durationRow = ValueRow(m_durationLabel, "Duration", m_durationCurrent, m_durationAll);
  m_percentRow = ValueRow(m_percentLabel, "Percent", m_percentCurrent, m_percentAll);
  m_tableSizer->Add(0, 20, 0, wxEXPAND, 5);
  m_mainSizer->Add(m_tableSizer, 0, wxEXPAND, 5);

  m_currentGaugeRow = new wxBoxSizer(wxVERTICAL);
  m_currentGaugeLabel = Label(this, "Current File", wxALIGN_CENTRE);
  m_currentGaugeLabel->SetFont(Bold());
  m_currentGaugeRow->Add(m_currentGaugeLabel, 0, wxEXPAND | wxALL, 5);
  m_currentGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
  m_currentGauge->SetValue(0);
  m_currentGaugeRow->Add(m_currentGauge, 0, wxEXPAND | wxALL, 5);
  m_mainSizer->Add(m_currentGaugeRow, 0, wxEXPAND, 5);
  m_allGaugeRow = new wxBoxSizer(wxVERTICAL);
  m_allGaugeLabel = Label(this, "All Files", wxALIGN_CENTRE);
  m_allGaugeLabel->SetFont(Bold());
  m_allGaugeRow->Add(m_allGaugeLabel, 0, wxEXPAND | wxALL, 5);
  m_allGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
  m_allGauge->SetValue(0);
  m_allGaugeRow->Add(m_allGauge, 0, wxEXPAND | wxALL, 5);
  m_mainSizer->Add(m_allGaugeRow, 0, wxEXPAND, 5);
  m_mainSizer->Add(0, 20, 0, wxEXPAND, 5);
  m_cancelButton = new wxButton(this, wxID_ANY, "Cancel");
  m_mainSizer->Add(m_cancelButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

  SetSizer(m_mainSizer);
  Layout();
  Centre(wxBOTH);
  Bind(wxEVT_CLOSE_WINDOW, &xferProgress::OnClose, this);
  m_cancelButton->Bind(wxEVT_BUTTON, &xferProgress::OnCancel, this);
}

xferProgress::~xferProgress() {
  Unbind(wxEVT_CLOSE_WINDOW, &xferProgress::OnClose, this);
  m_cancelButton->Unbind(wxEVT_BUTTON, &xferProgress::OnCancel, this);
}

SimpleXferProgress::SimpleXferProgress(wxWindow* window, XferMonitor& owner, SessionProtocol& protocol,
                                       const XferTotals& totals, TFtSession& session, const ProgressRows& rows,
                                       Clock clock)
    : DialogedXferProgress(protocol, owner, rows, std::move(clock)),
      xferProgress(window, wxID_ANY, "File Transfer", wxDefaultPosition, wxSize(581, 557), wxCAPTION) {
  auto translate = [&](const char* key, const char16_t* text) { return ToWxText(session.Translate(key, text)); };
  m_fromLabel->SetLabel(translate("transfer_cpp_477", u"From:"));
  m_toLabel->SetLabel(translate("transfer_cpp_490", u"To:"));
  m_currentHeader->SetLabel(translate("transfer_cpp_514", u"Current File"));
  m_allHeader->SetLabel(translate("transfer_cpp_520", u"All Files"));
  m_sizeLabel->SetLabel(translate("transfer_cpp_536", u"Size"));
  m_bytesLabel->SetLabel(translate("transfer_cpp_560", u"Bytes"));
  m_blocksSentLabel->SetLabel(translate("transfer_cpp_584", u"Blocks Sent"));
  m_blocksReceivedLabel->SetLabel(translate("transfer_cpp_608", u"Blocks Received"));
  m_retriesLabel->SetLabel(translate("transfer_cpp_632", u"Retries"));
  m_throughputLabel->SetLabel(translate("transfer_cpp_656", u"Throughput"));
  m_durationLabel->SetLabel(translate("transfer_cpp_680", u"Duration"));
  m_percentLabel->SetLabel(translate("transfer_cpp_704", u"Percent"));
  m_currentGaugeLabel->SetLabel(translate("transfer_cpp_730", u"Current File"));
  m_allGaugeLabel->SetLabel(translate("transfer_cpp_744", u"All Files"));
  m_cancelButton->SetLabel(translate("transfer_cpp_758", u"Cancel"));
  m_currentGauge->SetRange(100);
  m_allGauge->SetRange(100);

  if (totals.fileCount == 1) {
    for (wxStaticText* all : {m_allHeader, m_sizeAll, m_bytesAll, m_blocksSentAll, m_blocksReceivedAll, m_retriesAll,
                              m_throughputAll, m_durationAll, m_percentAll})
      all->SetLabel(wxString());
    m_mainSizer->Hide(m_allGaugeRow);
  }
  ProgressRows shown = rows;
  if (totals.totalSize == 0) {
    m_mainSizer->Hide(m_currentGaugeRow);
    shown.size = false;
    if (shown.percent && totals.fileCount == 1) {
      m_tableSizer->Hide(m_percentRow);
      shown.percent = false;
    } else {
      m_percentCurrent->SetLabel(wxString());
    }
  }
  const struct {
    bool show;
    wxBoxSizer* row;
  } valueRows[] = {{shown.size, m_sizeRow},
                   {shown.bytes, m_bytesRow},
                   {shown.blocksSent, m_blocksSentRow},
                   {shown.blocksReceived, m_blocksReceivedRow},
                   {shown.retries, m_retriesRow},
                   {shown.throughput, m_throughputRow},
                   {shown.duration, m_durationRow},
                   {shown.percent, m_percentRow}};
  for (const auto& entry : valueRows)
    if (!entry.show) m_tableSizer->Hide(entry.row);
  m_mainSizer->Layout();
  Layout();
  SetSize(wxSize(GetSize().GetWidth(), m_mainSizer->ComputeFittingWindowSize(this).GetHeight()));
}

void SimpleXferProgress::SetSourceName(const std::u16string& name) { m_fromText->SetLabel(ToWxText(name)); }
void SimpleXferProgress::SetTargetName(const std::u16string& name) { m_toText->SetLabel(ToWxText(name)); }

void SimpleXferProgress::ShowDialog() {
  if (!IsShown()) Show();
}

void SimpleXferProgress::SetFileSize(const std::u16string& text) { m_sizeCurrent->SetLabel(ToWxText(text)); }
void SimpleXferProgress::SetFileBytes(const std::u16string& text) { m_bytesCurrent->SetLabel(ToWxText(text)); }
void SimpleXferProgress::SetFileBlocksSent(uint64_t n) { m_blocksSentCurrent->SetLabel(Number(n)); }
void SimpleXferProgress::SetFileBlocksReceived(uint64_t n) { m_blocksReceivedCurrent->SetLabel(Number(n)); }
void SimpleXferProgress::SetFileRetries(uint64_t n) { m_retriesCurrent->SetLabel(Number(n)); }
void SimpleXferProgress::SetFileThroughput(uint64_t n) { m_throughputCurrent->SetLabel(Number(n)); }
void SimpleXferProgress::SetFileDuration(const std::u16string& text) { m_durationCurrent->SetLabel(ToWxText(text)); }
void SimpleXferProgress::SetFilePercent(uint32_t percent) { m_percentCurrent->SetLabel(Percent(percent)); }
void SimpleXferProgress::SetFileGauge(uint32_t percent) {
  m_currentGauge->SetValue(static_cast<int>(std::min(percent, 100u)));
}
void SimpleXferProgress::SetAllSize(const std::u16string& text) { m_sizeAll->SetLabel(ToWxText(text)); }
void SimpleXferProgress::SetAllBytes(const std::u16string& text) { m_bytesAll->SetLabel(ToWxText(text)); }
void SimpleXferProgress::SetAllBlocksSent(uint64_t n) { m_blocksSentAll->SetLabel(Number(n)); }
void SimpleXferProgress::SetAllBlocksReceived(uint64_t n) { m_blocksReceivedAll->SetLabel(Number(n)); }
void SimpleXferProgress::SetAllRetries(uint64_t n) { m_retriesAll->SetLabel(Number(n)); }
void SimpleXferProgress::SetAllThroughput(uint64_t n) { m_throughputAll->SetLabel(Number(n)); }
void SimpleXferProgress::SetAllDuration(const std::u16string& text) { m_durationAll->SetLabel(ToWxText(text)); }
void SimpleXferProgress::SetAllPercent(uint32_t percent) { m_percentAll->SetLabel(Percent(percent)); }
void SimpleXferProgress::SetAllGauge(uint32_t percent) {
  m_allGauge->SetValue(static_cast<int>(std::min(percent, 100u)));
}

void SimpleXferProgress::OnCancel(wxCommandEvent& /*event*/) { Cancel(); }

void SimpleXferProgress::OnClose(wxCloseEvent& event) {
  // The dialog stays until the window deletes it after the batch.
  RequestCancel();
  if (event.CanVeto()) event.Veto();
}

}  // namespace ql::xfer
