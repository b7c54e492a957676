#include "cfgrunner/certificatedialog.h"
#include "platform/controls.h"
#include "platform/editwindows.h"

namespace ql::cfg {
namespace {

using namespace certificatedlg;

constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kLabel = SS_RIGHT;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// The store list and the file controls share one place; the dialog shows
// one group at a time.
constexpr DialogItem kItems[] = {
    {kStoreTypeLabel, kStaticClass, kLabel, u"Store Type:", 7, 10, 50, 8},
    {kStoreType, kComboBoxClass, kDropList, u"", 60, 7, 160, 80},
    {kStoreLabel, kStaticClass, kLabel, u"Store:", 7, 32, 50, 8},
    {kStore, kComboBoxClass, kDropList, u"", 60, 29, 160, 80},
    {kFile, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 60, 30, 136, 12},
    {kBrowse, kButtonClass, kButton, u"...", 200, 29, 20, 14},
    {kFileLabel, kStaticClass, kLabel, u"File:", 7, 32, 50, 8},
    {kPassword, kEditClass, WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, u"", 60, 52, 160, 12},
    {kPasswordLabel, kStaticClass, kLabel, u"Password:", 7, 54, 50, 8},
    {kCertificate, kComboBoxClass, kDropList, u"", 60, 73, 160, 80},
    {kCertificateLabel, kStaticClass, kLabel, u"Certificate:", 7, 76, 50, 8},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"&Ok", 62, 98, 50, 14},
    {IDCANCEL, kButtonClass, kButton, u"&Cancel", 116, 98, 50, 14},
    {IDHELP, kButtonClass, kButton, u"&Help", 170, 98, 50, 14},
};

constexpr DialogTable kTable{.id = kCertificateDialogId,
                             .caption = u"SSL Certificate",
                             .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             .width = 227,
                             .height = 119,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

}  // namespace

const DialogTable& CertificateDialogTable() { return kTable; }

std::span<const SharedPlace> CertificateSharedPlaces() {
  static constexpr SharedPlace kShared[] = {
      {kStoreLabel, kFileLabel}, {kStore, kFile}, {kStore, kBrowse}};
  return kShared;
}

}  // namespace ql::cfg
