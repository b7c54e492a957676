// The command ids of the desktop: the built-in commands of the menus and
// toolbars (their rows in the built-in command table), the frame's own
// commands, the dynamic menu items, and the requests that the session
// panels, the sessions and the transfer windows post to the frame. Every
// command id of the program is defined here, once.
#pragma once

namespace ql::desktop {

// The built-in commands, by their ids in the built-in command table; the
// frame and the session panels route the whole range.
inline constexpr int kFirstBuiltinCommandId = 2000;
inline constexpr int kLastBuiltinCommandId = 2999;

inline constexpr int kCmdFileNew = 2001;
inline constexpr int kCmdFileNewBrowse = 2002;
inline constexpr int kCmdFileOpen = 2003;
inline constexpr int kCmdFileSave = 2004;
inline constexpr int kCmdFileSaveAs = 2005;
inline constexpr int kCmdFileClose = 2006;
inline constexpr int kCmdFilePrint = 2007;
inline constexpr int kCmdFileClosePrint = 2008;
inline constexpr int kCmdFilePrintSetup = 2009;
inline constexpr int kCmdFileExit = 2010;
inline constexpr int kCmdEditCopy = 2011;
inline constexpr int kCmdEditCopyToFile = 2012;
inline constexpr int kCmdEditPaste = 2013;
inline constexpr int kCmdEditSelectDisplay = 2014;
inline constexpr int kCmdEditSelectAll = 2015;
inline constexpr int kCmdEditClearDisplay = 2016;
inline constexpr int kCmdEditClearAll = 2017;
inline constexpr int kCmdEditClearHistory = 2018;
inline constexpr int kCmdEditFind = 2019;
inline constexpr int kCmdEditFindNext = 2020;
inline constexpr int kCmdViewMainToolbar = 2021;
inline constexpr int kCmdViewStatusBar = 2022;
inline constexpr int kCmdViewSessionPanel = 2023;
inline constexpr int kCmdViewPageTabs = 2024;
inline constexpr int kCmdViewFullScreen = 2025;
inline constexpr int kCmdActionConnect = 2026;
inline constexpr int kCmdActionFileTransfer = 2027;
inline constexpr int kCmdActionFileSend = 2028;
inline constexpr int kCmdActionFileReceive = 2029;
inline constexpr int kCmdActionCaptureToggle = 2030;
inline constexpr int kCmdActionBreak = 2031;
inline constexpr int kCmdActionUnlockFlow = 2032;
inline constexpr int kCmdActionResetTerminal = 2033;
inline constexpr int kCmdConfigGeneral = 2035;
inline constexpr int kCmdConfigComms = 2036;
inline constexpr int kCmdConfigEmulation = 2037;
inline constexpr int kCmdConfigFileTransfer = 2038;
inline constexpr int kCmdConfigColours = 2039;
inline constexpr int kCmdConfigKeyboard = 2040;
inline constexpr int kCmdConfigHotspots = 2041;
inline constexpr int kCmdConfigMouse = 2042;
inline constexpr int kCmdConfigMenus = 2043;
inline constexpr int kCmdScriptsRunEdit = 2045;
inline constexpr int kCmdScriptsCancel = 2046;
inline constexpr int kCmdHelpIndex = 2047;
inline constexpr int kCmdHelpComms = 2048;
inline constexpr int kCmdHelpEmulation = 2049;
inline constexpr int kCmdHelpFileTransfer = 2050;
inline constexpr int kCmdHelpAbout = 2051;
inline constexpr int kCmdActionConnectToggle = 2053;
inline constexpr int kCmdActionDisconnect = 2054;
inline constexpr int kCmdActionCaptureStart = 2055;
inline constexpr int kCmdActionCaptureStop = 2056;
inline constexpr int kCmdWindowNext = 2058;
inline constexpr int kCmdWindowPrev = 2059;
inline constexpr int kCmdScriptsStartRecording = 2060;
inline constexpr int kCmdScriptsStopRecording = 2061;
inline constexpr int kCmdEditCut = 2062;
inline constexpr int kCmdWindowTiledHoriz = 2063;
inline constexpr int kCmdWindowTiledVert = 2064;
inline constexpr int kCmdWindowTabbed = 2065;
inline constexpr int kCmdEditUndo = 2068;
// The frame's own commands in that range, which the table does not list:
// arming (or disarming) the character probe, and the file associations.
inline constexpr int kCmdCharacterProbe = 2057;
inline constexpr int kCmdAssociate = 2067;

// The dynamic items: the scripts of the Scripts menu (7000 + the script's
// index), "Windows..." and the first nine sessions of the Window menu, the
// user toolbars of the View menu, and the full-screen state applied after
// the frame is shown.
inline constexpr int kFirstScriptItemId = 7000;
inline constexpr int kLastScriptItemId = 7099;
inline constexpr int kWindowListItemId = 7100;
inline constexpr int kFirstWindowItemId = 7101;
inline constexpr int kLastWindowItemId = 7109;
inline constexpr int kFirstToolbarItemId = 7200;
inline constexpr int kLastToolbarItemId = 7219;
inline constexpr int kCmdApplyFullScreen = 7300;

// Requests to the frame and the panels: the stop at the transfer progress
// window, a session's request that the program exit, a session to close
// when the frame is free to, the popup menu, a session's request for the
// show state and for the help topic it left in the frame, what a
// switching key sends when switching is off, a file send and receive, and
// the transfer progress window shown again.
inline constexpr int kCmdStoppedAtProgress = 9001;
inline constexpr int kCmdSessionExit = 9002;
inline constexpr int kCmdSessionCommand = 9003;
inline constexpr int kCmdPopupMenu = 9004;
inline constexpr int kCmdSessionShowState = 9005;
inline constexpr int kCmdSessionHelp = 9006;
inline constexpr int kCmdNoAction = 9007;
inline constexpr int kCmdSendFile = 9008;
inline constexpr int kCmdReceiveFile = 9009;
inline constexpr int kCmdShowTransferProgress = 9010;

}  // namespace ql::desktop
