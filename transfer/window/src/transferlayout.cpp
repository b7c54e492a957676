/*
 * Builds the transfer window's controls in code and connects their events to the frame's handlers.
 * The constructor creates two nested splitters, fills their panes through the Build methods, adds
 * menus and toolbar, and then calls BindEvents. Each pane is a child of the splitter it belongs
 * to, so the splitter has to exist first and is split only once both panes are ready. The sash
 * positions are set again in the first idle event. The destructor calls BindEvents too, so one
 * list serves both connecting and disconnecting.
 */
#include "ftwindow/transferlayout.h"

#include <wx/bitmap.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "toolimages.h"

namespace ql::xfer {
namespace {

// The folder picker's width where the toolkit's button fits in it.
constexpr int kPickerWidth = 75;

// A static text that does not wrap, as every label of the layout.
wxStaticText* Label(wxWindow* parent, const wxString& text, const wxSize& size = wxDefaultSize) {
  auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, size, 0);
  label->Wrap(-1);
  return label;
}

// The style decides what the control can send: without wxTE_PROCESS_ENTER it never raises
// wxEVT_TEXT_ENTER, on which the remote folder field and the command field depend.
wxTextCtrl* Text(wxWindow* parent, long style, const wxSize& size = wxDefaultSize) {
  auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, size, style);
  // No limit on the length; a multi-line control has none to lift.
  if (!(style & wxTE_MULTILINE)) text->SetMaxLength(0);
  return text;
}

// Set the sizer, lay out, fit: how every pane and page is closed.
void FinishPane(wxWindow* panel, wxSizer* sizer) {
  // SetSizer hands the sizer over to the panel, which deletes it later. Call this once the sizer
  // has its items, since Fit resizes the panel to the minimum they need.
  panel->SetSizer(sizer);
  panel->Layout();
  sizer->Fit(panel);
}

wxFont HeadingFont() {
  return wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                wxEmptyString);
}

// Binds or unbinds one handler, so that the constructor and the destructor
// walk the same list.
template <typename Event, typename Tag>
void Route(bool bind, wxEvtHandler* source, const Tag& type, void (transfer::*handler)(Event&), transfer* frame,
           int id = wxID_ANY) {
  // Unbind removes a connection only if the event type, handler, sink and id equal those given to
  // Bind, so both branches must pass the same arguments.
  if (bind)
    source->Bind(type, handler, frame, id);
  else
    source->Unbind(type, handler, frame, id);
}

}  // namespace

// The order matters: the controls must exist before BindEvents dereferences their pointers, and
// binding last keeps whatever they raise while being set up away from the handlers.
transfer::transfer(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxFrame(parent, id, title, pos, size, style) {
  SetSizeHints(wxDefaultSize, wxDefaultSize);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME));
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);

  m_mainSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  // Bound here and not in BindEvents, because this handler removes itself after its first run.
  m_mainSplitter->Bind(wxEVT_IDLE, &transfer::OnMainSplitterIdle, this);

  m_browserPanel = new wxPanel(m_mainSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* browserSizer = new wxBoxSizer(wxVERTICAL);
  m_filesSplitter = new wxSplitterWindow(m_browserPanel, ID_FILES_SPLITTER, wxDefaultPosition, wxDefaultSize, 0);
  m_filesSplitter->Bind(wxEVT_IDLE, &transfer::OnFilesSplitterIdle, this);
  // Without a minimum, dragging the sash to an edge would close a pane; 20 pixels keep part of
  // both visible.
  m_filesSplitter->SetMinimumPaneSize(20);

  BuildLocalPane();
  BuildRemotePane();
  m_filesSplitter->SplitVertically(m_localPanel, m_remotePanel, kFilesSashPosition);
  browserSizer->Add(m_filesSplitter, 1, wxEXPAND, 5);
  FinishPane(m_browserPanel, browserSizer);

  BuildConsolePane();
  m_mainSplitter->SplitHorizontally(m_browserPanel, m_consolePanel, kMainSashPosition);
  frameSizer->Add(m_mainSplitter, 1, wxEXPAND, 5);
  SetSizer(frameSizer);
  Layout();

  BuildMenus();
  BuildToolBar();
  // The frame receives the timer's events, which BindEvents routes to OnTimer; setting the owner
  // does not start the timer.
  m_timer.SetOwner(this, wxID_ANY);
  Centre(wxBOTH);
  BindEvents(true);
}

// The child controls are destroyed later, in the base class destructor, when this class's members
// are already gone. Unbinding now keeps a late event from calling a handler on the half-destroyed
// frame.
transfer::~transfer() { BindEvents(false); }

// Stacks heading, name row, folder field and list. The list alone has a nonzero proportion, so it
// takes the whole spare height when the pane grows, and any positive number in place of 9 would
// give the same result.
void transfer::BuildLocalPane() {
  m_localPanel = new wxPanel(m_filesSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_localLabel = Label(m_localPanel, "Local");
  m_localLabel->SetFont(HeadingFont());
  sizer->Add(m_localLabel, 0, wxALL | wxEXPAND, 5);

  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_localNameText = Text(m_localPanel, wxTE_CHARWRAP);
  nameRow->Add(m_localNameText, 1, wxALL | wxEXPAND, 5);
  m_localDirPicker = new wxDirPickerCtrl(m_localPanel, wxID_ANY, wxEmptyString, "Select a folder", wxDefaultPosition,
                                         wxSize(kPickerWidth, -1), wxDIRP_DIR_MUST_EXIST);
  // A fixed width, at least what the toolkit's own button needs: the GTK
  // button shows the folder's name beside an icon and cannot be drawn
  // narrower without negative allocations.
  const int pickerWidth = std::max(kPickerWidth, m_localDirPicker->GetPickerCtrl()->GetBestSize().x);
  // A fixed minimum size is the size at the time the row takes it.
  m_localDirPicker->SetSize(wxSize(pickerWidth, -1));
  // Equal minimum and maximum pin the width, while -1 leaves the height to the toolkit. A best
  // width of 60 gives max(75, 60) = 75, and one of 110 gives 110.
  m_localDirPicker->SetMinSize(wxSize(pickerWidth, -1));
  m_localDirPicker->SetMaxSize(wxSize(pickerWidth, -1));
  // The picker is the last item of its row, so it sits at the right: a
  // horizontal row takes no horizontal alignment flag.
  nameRow->Add(m_localDirPicker, 0, wxALIGN_CENTER_VERTICAL | wxFIXED_MINSIZE, 5);
  sizer->Add(nameRow, 0, wxEXPAND, 5);

  m_localDirText = Text(m_localPanel, 0);
  sizer->Add(m_localDirText, 0, wxALL | wxEXPAND, 5);
  m_localList = new wxListCtrl(m_localPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  sizer->Add(m_localList, 9, wxALL | wxEXPAND, 6);
  FinishPane(m_localPanel, sizer);
}

// Builds one notebook with the file list at index 0, a single name field at 1, the connection
// fields at 2 and the data set entry at 3. The indexes follow from the order of the AddPage calls,
// so code that selects a page by number depends on that order.
void transfer::BuildRemotePane() {
  m_remotePanel = new wxPanel(m_filesSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_remoteLabel = Label(m_remotePanel, "Remote");
  m_remoteLabel->SetFont(HeadingFont());
  sizer->Add(m_remoteLabel, 0, wxALL | wxEXPAND, 5);
  m_remoteNotebook = new wxAuiNotebook(m_remotePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);

  m_remoteFilesPage = new wxPanel(m_remoteNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
  auto* filesSizer = new wxBoxSizer(wxVERTICAL);
  m_remoteNameText = Text(m_remoteFilesPage, 0, wxSize(270, -1));
  filesSizer->Add(m_remoteNameText, 0, wxALL | wxEXPAND, 5);
  m_remoteDirText = Text(m_remoteFilesPage, wxTE_PROCESS_ENTER);
  filesSizer->Add(m_remoteDirText, 0, wxALL | wxEXPAND, 5);
  m_remoteList = new wxListCtrl(m_remoteFilesPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
  filesSizer->Add(m_remoteList, 9, wxALL | wxEXPAND, 5);
  FinishPane(m_remoteFilesPage, filesSizer);
  m_remoteNotebook->AddPage(m_remoteFilesPage, "a page", false, wxNullBitmap);

  m_remoteAltPage = new wxPanel(m_remoteNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* altSizer = new wxBoxSizer(wxVERTICAL);
  m_remoteAltNameText = Text(m_remoteAltPage, 0, wxSize(290, -1));
  altSizer->Add(m_remoteAltNameText, 0, wxALL, 5);
  FinishPane(m_remoteAltPage, altSizer);
  // The true selects this page, so the notebook starts on it and not on the first one.
  m_remoteNotebook->AddPage(m_remoteAltPage, "a page", true, wxNullBitmap);

  m_connectionPage = new wxPanel(m_remoteNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* connectionSizer = new wxBoxSizer(wxVERTICAL);
  // Four rows of a label and a field. Column indexes start at 0, so spare width goes to the column
  // of the fields; with a horizontal flexible direction the columns may differ in width while the
  // rows share one height.
  auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
  grid->AddGrowableCol(1);
  grid->SetFlexibleDirection(wxHORIZONTAL);
  grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
  // Takes the members by reference so that it can store the new controls in them. The grid fills
  // from left to right, so a label followed by its field makes one row, and the order of the calls
  // below is both the order of the rows and the tab order.
  const auto cell = [&](wxStaticText*& label, const char* caption, wxTextCtrl*& text, long style) {
    label = Label(m_connectionPage, caption);
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    text = Text(m_connectionPage, style);
    grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 20);
  };
  cell(m_hostLabel, "Host:", m_hostText, 0);
  cell(m_portLabel, "Port:", m_portText, 0);
  cell(m_usernameLabel, "Username:", m_usernameText, 0);
  cell(m_passwordLabel, "Password:", m_passwordText, wxTE_PASSWORD);
  connectionSizer->Add(grid, 0, wxALL | wxEXPAND, 5);
  FinishPane(m_connectionPage, connectionSizer);
  m_remoteNotebook->AddPage(m_connectionPage, "a page", false, wxNullBitmap);

  m_dataSetPage = new wxPanel(m_remoteNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* dataSetSizer = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_dataSetNameText = Text(m_dataSetPage, 0);
  nameRow->Add(m_dataSetNameText, 1, wxALL | wxEXPAND, 5);
  m_modeLabel = Label(m_dataSetPage, "Mode:");
  nameRow->Add(m_modeLabel, 0, wxALL, 5);
  const wxString modes[] = {"Text", "Binary", "Append"};
  // The 3 must equal the length of modes. Selection indexes follow the array: 0 is Text, 1 Binary
  // and 2 Append.
  m_modeChoice = new wxChoice(m_dataSetPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, modes, 0);
  m_modeChoice->SetSelection(0);
  nameRow->Add(m_modeChoice, 0, wxALL, 5);
  dataSetSizer->Add(nameRow, 0, wxEXPAND, 5);

  // Headings and entries are two separate rows, aligned by giving both the same widths and
  // borders. With 5 on either side of a 90 wide control a column takes 100, so the columns start
  // at 5, 105, 205 and 305 in both rows. Changing a width in one row means changing it in the
  // other.
  auto* headingRow = new wxBoxSizer(wxHORIZONTAL);
  m_levelLabel = Label(m_dataSetPage, "Level", wxSize(90, -1));
  headingRow->Add(m_levelLabel, 0, wxALL, 5);
  m_hostDataSetLabel = Label(m_dataSetPage, "Host Data Set");
  m_hostDataSetLabel->SetMinSize(wxSize(90, -1));
  headingRow->Add(m_hostDataSetLabel, 0, wxALL, 5);
  m_memberLabel = Label(m_dataSetPage, "Member", wxSize(90, -1));
  headingRow->Add(m_memberLabel, 0, wxALL, 5);
  m_dataSetPasswordLabel = Label(m_dataSetPage, "Password");
  headingRow->Add(m_dataSetPasswordLabel, 0, wxALL, 5);
  dataSetSizer->Add(headingRow, 0, wxEXPAND, 5);

  auto* entryRow = new wxBoxSizer(wxHORIZONTAL);
  m_levelText = Text(m_dataSetPage, 0, wxSize(90, -1));
  entryRow->Add(m_levelText, 0, wxALL, 5);
  m_hostDataSetText = Text(m_dataSetPage, 0);
  m_hostDataSetText->SetMinSize(wxSize(90, -1));
  entryRow->Add(m_hostDataSetText, 0, wxALL, 5);
  m_memberText = Text(m_dataSetPage, 0, wxSize(90, -1));
  entryRow->Add(m_memberText, 0, wxALL, 5);
  m_dataSetPasswordText = Text(m_dataSetPage, wxTE_PASSWORD, wxSize(70, -1));
  entryRow->Add(m_dataSetPasswordText, 0, wxALL, 5);
  dataSetSizer->Add(entryRow, 0, wxEXPAND, 5);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  m_dataSetList = new wxListBox(m_dataSetPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0);
  listRow->Add(m_dataSetList, 1, wxALL | wxEXPAND, 5);
  m_memberList = new wxListBox(m_dataSetPage, wxID_ANY, wxDefaultPosition, wxSize(90, -1), 0, nullptr, 0);
  listRow->Add(m_memberList, 0, wxALL | wxEXPAND, 5);
  m_browseButton = new wxButton(m_dataSetPage, wxID_ANY, "Browse", wxDefaultPosition, wxSize(70, -1), 0);
  listRow->Add(m_browseButton, 0, wxALIGN_BOTTOM | wxALL, 5);
  // This row has the only nonzero proportion on the page, so the lists grow with the window while
  // the rows above keep their height.
  dataSetSizer->Add(listRow, 1, wxEXPAND, 5);
  FinishPane(m_dataSetPage, dataSetSizer);
  m_remoteNotebook->AddPage(m_dataSetPage, "a page", false, wxNullBitmap);

  sizer->Add(m_remoteNotebook, 1, wxEXPAND, 5);
  FinishPane(m_remotePanel, sizer);
}

void transfer::BuildConsolePane() {
  m_consolePanel = new wxPanel(m_mainSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  m_consolePanel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // wxTE_RICH matters on Windows, where a plain multi-line control holds less text and cannot
  // colour parts of it.
  m_logText = Text(m_consolePanel, wxTE_MULTILINE | wxTE_RICH);
  m_logText->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Courier New"));
  sizer->Add(m_logText, 1, wxALL | wxEXPAND, 5);
  auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
  m_commandLabel = Label(m_consolePanel, "command");
  commandRow->Add(m_commandLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_commandText = Text(m_consolePanel, wxTE_PROCESS_ENTER);
  m_commandText->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  commandRow->Add(m_commandText, 1, wxALL | wxEXPAND, 5);
  sizer->Add(commandRow, 0, wxEXPAND, 5);
  FinishPane(m_consolePanel, sizer);
}

// Ownership passes down a chain: a menu owns its items, the menu bar its menus and, after
// SetMenuBar, the frame the bar. The member pointers only refer to them and must not be deleted.
void transfer::BuildMenus() {
  m_menuBar = new wxMenuBar(0);
  m_fileMenu = new wxMenu();
  const auto item = [](wxMenu* menu, int id, const char* label, wxItemKind kind = wxITEM_NORMAL) {
    return menu->Append(new wxMenuItem(menu, id, label, wxEmptyString, kind));
  };
  m_sendFileItem = item(m_fileMenu, ID_SEND_FILE, "Send file");
  m_receiveFileItem = item(m_fileMenu, ID_RECEIVE_FILE, "Receive file");
  m_openFileItem = item(m_fileMenu, ID_OPEN_FILE, "Open file");
  m_openFileItem->Enable(false);
  m_deleteFileItem = item(m_fileMenu, ID_DELETE_FILE, "Delete file");
  m_deleteFileItem->Enable(false);
  m_createDirItem = item(m_fileMenu, ID_CREATE_DIRECTORY, "Create directory");
  m_createDirItem->Enable(false);
  m_fileMenu->AppendSeparator();
  m_refreshItem = item(m_fileMenu, ID_REFRESH, "Refresh");
  m_disconnectItem = item(m_fileMenu, ID_DISCONNECT, "Disconnect");
  m_fileMenu->AppendSeparator();
  m_exitItem = item(m_fileMenu, ID_EXIT, "Exit");
  m_menuBar->Append(m_fileMenu, "&File");

  m_configureMenu = new wxMenu();
  // Adjacent radio items form one group, so a separator or a normal item between them would split
  // it. Checking auto detect clears ASCII, which as the first of the group starts out checked.
  m_asciiItem = item(m_configureMenu, ID_MODE_ASCII, "ASCII", wxITEM_RADIO);
  m_binaryItem = item(m_configureMenu, ID_MODE_BINARY, "Binary", wxITEM_RADIO);
  m_autoDetectItem = item(m_configureMenu, ID_MODE_AUTO, "auto detect", wxITEM_RADIO);
  m_autoDetectItem->Check(true);
  m_menuBar->Append(m_configureMenu, "&Configure");
  SetMenuBar(m_menuBar);
}

// wxTB_TEXT shows the labels along with the bitmaps. Tools added after Realize would not appear
// until it is called again, so it comes last.
void transfer::BuildToolBar() {
  m_toolBar = CreateToolBar(wxTB_TEXT, wxID_ANY);
  const auto tool = [this](int id, const char* label, const char* const* xpm) {
    return m_toolBar->AddTool(id, label, wxBitmap(xpm), wxNullBitmap, wxITEM_NORMAL, wxEmptyString, wxEmptyString,
                              nullptr);
  };
  m_openTool = tool(ID_TOOL_OPEN, "Open", kOpenToolXpm);
  m_makeDirTool = tool(ID_TOOL_MAKE_DIR, "Make dir.", kMakeDirToolXpm);
  m_deleteTool = tool(ID_TOOL_DELETE, "Delete", kDeleteToolXpm);
  m_sendTool = tool(ID_TOOL_SEND, "Send", kSendToolXpm);
  m_receiveTool = tool(ID_TOOL_RECEIVE, "Receive", kReceiveToolXpm);
  m_refreshTool = tool(ID_TOOL_REFRESH, "Refresh", kRefreshToolXpm);
  m_disconnectTool = tool(ID_TOOL_DISCONNECT, "Disconnect", kDisconnectToolXpm);
  m_helpTool = tool(ID_TOOL_HELP, "Help", kHelpToolXpm);
  m_toolBar->Realize();
}

// A connection added to this list is undone by the destructor without further code. Fields of the
// same kind share a handler: four name fields use OnNameText, three login fields OnLoginText and
// three data set fields OnDataSetText, so a handler can tell from the event's source alone which
// field changed.
void transfer::BindEvents(bool bind) {
  Route(bind, this, wxEVT_CLOSE_WINDOW, &transfer::OnClose, this);
  Route(bind, m_localNameText, wxEVT_TEXT, &transfer::OnNameText, this);
  Route(bind, m_localDirPicker, wxEVT_DIRPICKER_CHANGED, &transfer::OnLocalDirChanged, this);
  Route(bind, m_localList, wxEVT_LIST_ITEM_ACTIVATED, &transfer::OnLocalItemActivated, this);
  Route(bind, m_localList, wxEVT_LIST_ITEM_SELECTED, &transfer::OnLocalItemSelected, this);
  Route(bind, m_remoteNameText, wxEVT_TEXT, &transfer::OnNameText, this);
  Route(bind, m_remoteDirText, wxEVT_TEXT_ENTER, &transfer::OnRemoteDirEnter, this);
  Route(bind, m_remoteList, wxEVT_LIST_ITEM_ACTIVATED, &transfer::OnRemoteItemActivated, this);
  Route(bind, m_remoteList, wxEVT_LIST_ITEM_SELECTED, &transfer::OnRemoteItemSelected, this);
  Route(bind, m_remoteAltNameText, wxEVT_TEXT, &transfer::OnNameText, this);
  Route(bind, m_hostText, wxEVT_TEXT, &transfer::OnLoginText, this);
  Route(bind, m_usernameText, wxEVT_TEXT, &transfer::OnLoginText, this);
  Route(bind, m_passwordText, wxEVT_TEXT, &transfer::OnLoginText, this);
  Route(bind, m_dataSetNameText, wxEVT_TEXT, &transfer::OnNameText, this);
  Route(bind, m_modeChoice, wxEVT_CHOICE, &transfer::OnModeChoice, this);
  Route(bind, m_levelText, wxEVT_TEXT, &transfer::OnDataSetText, this);
  Route(bind, m_hostDataSetText, wxEVT_TEXT, &transfer::OnDataSetText, this);
  Route(bind, m_memberText, wxEVT_TEXT, &transfer::OnDataSetText, this);
  Route(bind, m_dataSetList, wxEVT_LISTBOX, &transfer::OnDataSetSelected, this);
  Route(bind, m_dataSetList, wxEVT_LISTBOX_DCLICK, &transfer::OnDataSetDClick, this);
  Route(bind, m_memberList, wxEVT_LISTBOX, &transfer::OnMemberSelected, this);
  Route(bind, m_browseButton, wxEVT_BUTTON, &transfer::OnBrowse, this);
  Route(bind, m_commandText, wxEVT_TEXT_ENTER, &transfer::OnCommandEnter, this);

  using Handler = void (transfer::*)(wxCommandEvent&);
  // Handlers are matched to ids by position, starting at ID_SEND_FILE and adding one each time.
  // The ids must therefore be consecutive and in this order: OnRefresh is sixth, so ID_REFRESH has
  // to equal ID_SEND_FILE + 5.
  const Handler menuHandlers[] = {&transfer::OnSendFile,  &transfer::OnReceiveFile,     &transfer::OnOpenFile,
                                  &transfer::OnDeleteFile, &transfer::OnCreateDirectory, &transfer::OnRefresh,
                                  &transfer::OnDisconnect, &transfer::OnExit,            &transfer::OnModeAscii,
                                  &transfer::OnModeBinary, &transfer::OnModeAuto};
  int id = ID_SEND_FILE;
  for (Handler handler : menuHandlers) Route(bind, this, wxEVT_MENU, handler, this, id++);
  // Toolbar clicks arrive as wxEVT_MENU too, so the same pairing works from ID_TOOL_OPEN on. Seven
  // of the eight handlers are shared with the menu, but the order is the toolbar's: OnDeleteFile
  // is third here and fourth above.
  const Handler toolHandlers[] = {&transfer::OnOpenFile, &transfer::OnCreateDirectory, &transfer::OnDeleteFile,
                                  &transfer::OnSendFile, &transfer::OnReceiveFile,     &transfer::OnRefresh,
                                  &transfer::OnDisconnect, &transfer::OnHelp};
  id = ID_TOOL_OPEN;
  for (Handler handler : toolHandlers) Route(bind, this, wxEVT_MENU, handler, this, id++);
  Route(bind, this, wxEVT_TIMER, &transfer::OnTimer, this);
}

// Waits for the first idle event, when the splitter has its laid-out size; a position set earlier
// may have been limited by a smaller one. Unbinding afterwards is essential, as otherwise every
// idle event would move the sash back from where the user dragged it.
void transfer::OnMainSplitterIdle(wxIdleEvent&) {
  m_mainSplitter->SetSashPosition(mainSash_, true);
  m_mainSplitter->Unbind(wxEVT_IDLE, &transfer::OnMainSplitterIdle, this);
}

// Does the same for the inner splitter from filesSash_, independently of the outer one.
void transfer::OnFilesSplitterIdle(wxIdleEvent&) {
  m_filesSplitter->SetSashPosition(filesSash_, true);
  m_filesSplitter->Unbind(wxEVT_IDLE, &transfer::OnFilesSplitterIdle, this);
}

}  // namespace ql::xfer
