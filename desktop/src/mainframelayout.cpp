#include "desktop/mainframelayout.h"

#include <initializer_list>

#include "desktop/commandpictures.h"

namespace ql::desktop {
namespace {

// One entry of a layout menu: an id and label, a separator (id 0), or a
// check item.
struct LayoutItem {
  int id;
  const char* label;
  bool check = false;
};

wxMenu* LayoutMenu(std::initializer_list<LayoutItem> items) {
  auto* menu = new wxMenu;
  for (const LayoutItem& item : items) {
    if (item.id == 0) {
      menu->AppendSeparator();
    } else {
      menu->Append(item.id, item.label, wxEmptyString, item.check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
  }
  return menu;
}

constexpr LayoutItem kSeparator{0, nullptr};

wxAuiToolBarItem* LayoutTool(wxAuiToolBar* toolbar, int id, const char* const* picture) {
  return toolbar->AddTool(id, "tool", wxBitmap(picture), wxNullBitmap, wxITEM_NORMAL, wxEmptyString, wxEmptyString,
                          nullptr);
}

}  // namespace

fbcMainFrame::fbcMainFrame(const wxString& title, const wxSize& size)
    : wxFrame(nullptr, kMainFrameId, title, wxDefaultPosition, size, kMainFrameStyle, "frame"),
      m_mgr(nullptr, wxAUI_MGR_DEFAULT) {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  SetExtraStyle(wxWS_EX_PROCESS_UI_UPDATES);
  m_mgr.SetManagedWindow(this);
  m_mgr.SetFlags(wxAUI_MGR_DEFAULT);

  m_menubar = new wxMenuBar(0);
  m_menuFile = LayoutMenu({{1001, "New session"}, {1002, "New session..."}, {1003, "Open configuration..."},
                           {1004, "Save configuration"}, {1005, "Save configuration as..."}, {1006, "Close session"},
                           kSeparator, {1007, "Print..."}, {1008, "Close print run"}, {1009, "Print setup..."},
                           kSeparator, {1010, "Exit Quillon4"}});
  m_menubar->Append(m_menuFile, "&File");
  m_menuEdit = LayoutMenu({{1011, "Cut"}, {1012, "Copy"}, {1013, "Copy to file..."}, {1014, "Paste"}, kSeparator,
                           {1015, "Select display"}, {1016, "Select all"}, kSeparator, {1017, "Clear display"},
                           {1018, "Clear all"}, {1019, "Clear history"}, kSeparator, {1020, "Find..."},
                           {1021, "Find next"}});
  m_menubar->Append(m_menuEdit, "&Edit");
  m_menuView = LayoutMenu({{1022, "Toolbar", true}, {1023, "Status bar", true}, {1024, "Session panel", true},
                           {1025, "Page tabs", true}, kSeparator, {1026, "Full screen", true}});
  m_menubar->Append(m_menuView, "&View");
  m_menuActions = LayoutMenu({{1027, "Connect"}, {1028, "File transfer..."}, {1029, "Send a file..."},
                              {1030, "Receive a file..."}, {1031, "Capture..."}, kSeparator, {1032, "Break"},
                              {1033, "Unlock flow control"}, kSeparator, {1034, "Reset terminal"}});
  m_menubar->Append(m_menuActions, "&Actions");
  m_menuConfigure = LayoutMenu({{1035, "Session..."}, {1036, "General..."}, kSeparator, {1037, "Comms..."},
                                {1038, "Emulation..."}, {1039, "File transfer..."}, kSeparator, {1040, "Colours..."},
                                {1041, "Keyboard..."}, {1042, "Hotspots..."}, {1043, "Mouse..."}, kSeparator});
  m_menuMenusToolbars = LayoutMenu({{1044, "Customise..."}, {1045, "Custom actions..."}});
  m_menuConfigure->Append(wxID_ANY, "Menus and toolbars", m_menuMenusToolbars);
  m_menubar->Append(m_menuConfigure, "&Configure");
  m_menuScripts = LayoutMenu({{1046, "Run/edit..."}, {1047, "Cancel..."}, kSeparator});
  m_menubar->Append(m_menuScripts, "&Scripts");
  m_menuWindow = new wxMenu;
  m_menubar->Append(m_menuWindow, "&Window");
  m_menuHelp = LayoutMenu({{1048, "Index..."}, kSeparator, {1049, "Comms..."}, {1050, "Emulation..."},
                           {1051, "File transfer..."}, kSeparator, {1052, "About..."}});
  m_menubar->Append(m_menuHelp, "Help");
  SetMenuBar(m_menubar);

  m_toolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
  m_toolOpen = LayoutTool(m_toolBar, 1003, kOpenPicture);
  m_toolSave = LayoutTool(m_toolBar, 1004, kSavePicture);
  m_toolBar->AddSeparator();
  m_toolCopy = LayoutTool(m_toolBar, 1012, kCopyPicture);
  m_toolCut = LayoutTool(m_toolBar, wxID_ANY, kCutPicture);
  m_toolPaste = LayoutTool(m_toolBar, 1014, kPastePicture);
  m_toolBar->AddSeparator();
  m_toolConnect = LayoutTool(m_toolBar, 1027, kConnectPicture);
  m_toolGeneral = LayoutTool(m_toolBar, 1053, kGeneralSettingsPicture);
  m_toolBar->AddSeparator();
  m_toolHelpIndex = LayoutTool(m_toolBar, 1048, kHelpIndexPicture);
  m_toolBar->Realize();
  m_mgr.AddPane(m_toolBar, wxAuiPaneInfo()
                               .Top()
                               .Layer(10)
                               .Row(0)
                               .Position(0)
                               .ToolbarPane()
                               .Gripper()
                               .PaneBorder(true)
                               .CaptionVisible(false)
                               .Resizable(false)
                               .Movable(true)
                               .Floatable(true)
                               .Dockable(true)
                               .FloatingSize(wxSize(200, 57)));

  m_statusBar = CreateStatusBar(1, wxSTB_SIZEGRIP | wxBORDER_STATIC | wxBORDER_SUNKEN, kMainStatusBarId, "status_line");

  m_mgr.Update();
  Centre(wxBOTH);
}

fbcMainFrame::~fbcMainFrame() { m_mgr.UnInit(); }

}  // namespace ql::desktop
