// Every built-in routine of the script language, once: the number the
// compiled code calls it by, the name a script calls it by (empty for the
// numbers the compiler emits for statements: element access, the file and
// dialog statements, Error, Err =), its signature for the compiler's
// catalogue, and the member of its owner that runs it. The compiler's
// catalogue, the names builtin::k… and each owner's table of handlers
// (script/builtintable.h) are made from these rows, so a built-in is added
// in one row and its handler.
//
// A row: X(Ident, "Name", number, "result", "parameters", Handler).
// Signatures are type letters: s String, i Integer, l Long, f Single,
// d Double, v Variant, a any type; a parameter's capital letter passes a
// variable by reference. The result is empty for a routine that gives
// none; the parameters "*" take any arguments, unchecked. One name has
// several rows where it has several signatures (overloads).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// TScriptTask: the array intrinsics, which the machine runs itself.
#define QL_TASK_BUILTINS(X)                                                                                          \
  X(LoadElement, "", 1, "", "", LoadElement)                                                                         \
  X(LoadLocalElement, "", 2, "", "", LoadElement)                                                                    \
  X(LoadParamElement, "", 3, "", "", LoadElement)                                                                    \
  X(StoreElement, "", 4, "", "", StoreElement)                                                                       \
  X(StoreLocalElement, "", 5, "", "", StoreElement)                                                                  \
  X(StoreParamElement, "", 6, "", "", StoreElement)                                                                  \
  X(ReDim, "", 7, "", "", ReDim)

// basic::BuiltinDispatch: errors, program control, message boxes, Shell and the bit operations.
#define QL_DISPATCH_BUILTINS(X)                                                                                      \
  X(SetErrorNumber, "", 11, "", "", SetErrorNumber)                                                                  \
  X(ErrorStatement, "", 1042, "", "", ErrorStatement)                                                                \
  X(Assert, "Assert", 1043, "", "i", Assert)                                                                         \
  X(Erl, "Erl", 1044, "i", "", Erl)                                                                                  \
  X(Err, "Err", 1045, "i", "", Err)                                                                                  \
  X(ErrorText, "Error$", 1046, "s", "", ErrorText)                                                                   \
  X(Stop, "Stop", 1125, "", "", Stop)                                                                                \
  X(Chain, "Chain", 1126, "", "s", Chain)                                                                            \
  X(Shell, "Shell", 2076, "", "s", Shell)                                                                            \
  X(ShellShow, "Shell", 2077, "", "si", Shell)                                                                       \
  X(SelectDefaultSession, "SelectDefaultSession", 2117, "", "", SelectDefaultSession)                                \
  X(BitAnd, "bitAnd", 2205, "i", "ii", BitOperation)                                                                 \
  X(BitOr, "bitOr", 2206, "i", "ii", BitOperation)                                                                   \
  X(BitXor, "bitXor", 2207, "i", "ii", BitOperation)                                                                 \
  X(FieldAttrToTerm3270, "FieldAttrToTerm3270", 2208, "i", "i", FieldAttribute)                                      \
  X(EndScript, "EndScript", 2213, "", "", EndScript)                                                                 \
  X(MsgBox, "MsgBox", 3001, "i", "s", MessageBox)                                                                    \
  X(MsgBoxStyle, "MsgBox", 3002, "i", "si", MessageBox)                                                              \
  X(MsgBoxTitle, "MsgBox", 3003, "i", "ss", MessageBox)                                                              \
  X(MsgBoxStyleTitle, "MsgBox", 3004, "i", "sis", MessageBox)                                                        \
  /* numbers without a routine here: the fatal "unknown function" */                                                 \
  X(InputKeyboard, "", 1055, "", "", UnknownFunction)                                                                \
  X(LineInputKeyboard, "", 1057, "", "", UnknownFunction)                                                            \
  X(GetSessionList, "", 2121, "", "", UnknownFunction)                                                               \
  X(GetDisplayData, "GetDisplayData", 2144, "", "SLiii", UnknownFunction)

// LanguageLibrary: text, numbers and dates.
#define QL_LIBRARY_BUILTINS(X)                                                                                       \
  /* text */                                                                                                         \
  X(Asc, "Asc", 1006, "i", "s", Asc)                                                                                 \
  X(Chr, "Chr", 1007, "v", "i", Chr)                                                                                 \
  X(ChrText, "Chr$", 1008, "s", "i", Chr)                                                                            \
  X(InStr, "InStr", 1009, "i", "ss", InStr)                                                                          \
  X(InStrFrom, "InStr", 1010, "i", "iss", InStr)                                                                     \
  X(InStrCompare, "InStr", 1011, "i", "ssi", InStr)                                                                  \
  X(InStrFromCompare, "InStr", 1012, "i", "issi", InStr)                                                             \
  X(LCase, "LCase", 1013, "v", "s", ChangeCase)                                                                      \
  X(LCaseText, "LCase$", 1014, "s", "s", ChangeCase)                                                                 \
  X(Left, "Left", 1015, "v", "si", LeftOrRight)                                                                      \
  X(LeftText, "Left$", 1016, "s", "si", LeftOrRight)                                                                 \
  X(Len, "Len", 1017, "i", "s", Length)                                                                              \
  X(Mid, "Mid", 1018, "v", "si", Mid)                                                                                \
  X(MidCount, "Mid", 1019, "v", "sii", Mid)                                                                          \
  X(MidText, "Mid$", 1020, "s", "si", Mid)                                                                           \
  X(MidCountText, "Mid$", 1021, "s", "sii", Mid)                                                                     \
  X(Right, "Right", 1022, "v", "si", LeftOrRight)                                                                    \
  X(RightText, "Right$", 1023, "s", "si", LeftOrRight)                                                               \
  X(StringOfText, "String", 1029, "v", "is", Repeat)                                                                 \
  X(StringOfCode, "String", 1030, "v", "ii", Repeat)                                                                 \
  X(StringOfTextText, "String$", 1031, "s", "is", Repeat)                                                            \
  X(StringOfCodeText, "String$", 1032, "s", "ii", Repeat)                                                            \
  X(UCase, "UCase", 1033, "v", "s", ChangeCase)                                                                      \
  X(UCaseText, "UCase$", 1034, "s", "s", ChangeCase)                                                                 \
  X(Trim, "Trim", 1036, "v", "s", Trim)                                                                              \
  X(TrimText, "Trim$", 1037, "s", "s", Trim)                                                                         \
  X(RTrim, "RTrim", 1038, "v", "s", Trim)                                                                            \
  X(RTrimText, "RTrim$", 1039, "s", "s", Trim)                                                                       \
  X(LTrim, "LTrim", 1040, "v", "s", Trim)                                                                            \
  X(LTrimText, "LTrim$", 1041, "s", "s", Trim)                                                                       \
  X(Space, "Space", 1115, "v", "i", Repeat)                                                                          \
  X(SpaceText, "Space$", 1116, "s", "i", Repeat)                                                                     \
  X(StrComp, "StrComp", 1119, "v", "vvi", StrComp)                                                                   \
  X(StrCompCase, "StrComp", 1120, "v", "vv", StrComp)                                                                \
  X(Environ, "Environ", 2078, "v", "s", Environ)                                                                     \
  X(EnvironText, "Environ$", 2079, "s", "s", Environ)                                                                \
  X(Replace, "Replace", 2095, "v", "sii", Replace)                                                                   \
  X(ReplaceText, "Replace$", 2096, "s", "sii", Replace)                                                              \
  X(GetArgs, "GetArgs", 2122, "s", "", GetArgs)                                                                      \
  X(StripVTSeq, "StripVTSeq", 2214, "s", "s", StripVTSeq)                                                            \
  X(MatchRegex, "MatchRegex", 2215, "i", "ss", MatchRegex)                                                           \
  /* numbers */                                                                                                      \
  X(AbsInteger, "Abs", 1001, "i", "i", AbsWhole)                                                                     \
  X(AbsLong, "Abs", 1002, "l", "l", AbsWhole)                                                                        \
  X(AbsSingle, "Abs", 1003, "f", "f", AbsSingle)                                                                     \
  X(AbsDouble, "Abs", 1004, "d", "d", AbsDouble)                                                                     \
  X(AbsVariant, "Abs", 1005, "v", "v", VariantAbsOrFix)                                                              \
  X(Sgn, "Sgn", 1024, "i", "i", Sgn)                                                                                 \
  X(StrSingle, "Str", 1025, "v", "f", StrSingle)                                                                     \
  X(StrDouble, "Str", 1026, "v", "d", StrDouble)                                                                     \
  X(StrSingleText, "Str$", 1027, "s", "f", StrSingle)                                                                \
  X(StrDoubleText, "Str$", 1028, "s", "d", StrDouble)                                                                \
  X(Val, "Val", 1035, "i", "s", Val)                                                                                 \
  X(AtnSingle, "Atn", 1070, "f", "f", Atn)                                                                           \
  X(AtnDouble, "Atn", 1071, "d", "d", Atn)                                                                           \
  X(CDbl, "CDbl", 1073, "d", "a", ToDouble)                                                                          \
  X(CInt, "CInt", 1074, "i", "a", ToInteger)                                                                         \
  X(CLng, "CLng", 1075, "l", "a", ToLong)                                                                            \
  X(CosSingle, "Cos", 1076, "f", "f", Cos)                                                                           \
  X(CosDouble, "Cos", 1077, "d", "d", Cos)                                                                           \
  X(CSng, "CSng", 1078, "f", "a", ToSingle)                                                                          \
  X(CStr, "CStr", 1079, "s", "a", ToString)                                                                          \
  X(CVar, "CVar", 1080, "v", "a", ToVariant)                                                                         \
  X(ExpSingle, "Exp", 1081, "f", "f", Exp)                                                                           \
  X(ExpDouble, "Exp", 1082, "d", "d", Exp)                                                                           \
  X(FixInteger, "Fix", 1083, "i", "i", WholeUnchanged)                                                               \
  X(FixLong, "Fix", 1084, "l", "l", WholeUnchanged)                                                                  \
  X(FixSingle, "Fix", 1085, "f", "f", TruncateSingle)                                                                \
  X(FixDouble, "Fix", 1086, "d", "d", TruncateDouble)                                                                \
  X(FixVariant, "Fix", 1087, "v", "v", VariantAbsOrFix)                                                              \
  X(Hex, "Hex", 1092, "v", "a", HexOrOct)                                                                            \
  X(HexText, "Hex$", 1093, "s", "a", HexOrOct)                                                                       \
  X(IntInteger, "Int", 1094, "i", "i", WholeUnchanged)                                                               \
  X(IntLong, "Int", 1095, "l", "l", WholeUnchanged)                                                                  \
  X(IntSingle, "Int", 1096, "f", "f", TruncateSingle)                                                                \
  X(IntDouble, "Int", 1097, "d", "d", TruncateDouble)                                                                \
  X(IntVariant, "Int", 1098, "v", "v", VariantAbsOrFix)                                                              \
  X(IsEmpty, "IsEmpty", 1099, "i", "v", VariantTest)                                                                 \
  X(IsNull, "IsNull", 1100, "i", "v", VariantTest)                                                                   \
  X(IsNumeric, "IsNumeric", 1101, "i", "v", VariantTest)                                                             \
  X(LBound, "LBound", 1102, "i", "A", Bound)                                                                         \
  X(LogSingle, "Log", 1103, "f", "f", Log)                                                                           \
  X(LogDouble, "Log", 1104, "d", "d", Log)                                                                           \
  X(Null, "Null", 1105, "v", "", Null)                                                                               \
  X(Oct, "Oct", 1106, "v", "a", HexOrOct)                                                                            \
  X(OctText, "Oct$", 1107, "s", "a", HexOrOct)                                                                       \
  X(RandomizeSeed, "Randomize", 1108, "", "l", RandomizeSeed)                                                        \
  X(Randomize, "Randomize", 1109, "", "", Randomize)                                                                 \
  X(Rnd, "Rnd", 1110, "f", "", Rnd)                                                                                  \
  X(SinSingle, "Sin", 1113, "f", "f", Sin)                                                                           \
  X(SinDouble, "Sin", 1114, "d", "d", Sin)                                                                           \
  X(SqrSingle, "Sqr", 1117, "f", "f", Sqr)                                                                           \
  X(SqrDouble, "Sqr", 1118, "d", "d", Sqr)                                                                           \
  X(TanSingle, "Tan", 1121, "f", "f", Tan)                                                                           \
  X(TanDouble, "Tan", 1122, "d", "d", Tan)                                                                           \
  X(UBound, "UBound", 1124, "", "A", Bound)                                                                          \
  /* dates */                                                                                                        \
  X(Timer, "Timer", 1123, "l", "", Timer)                                                                            \
  X(TimeString, "TimeString", 1127, "s", "", TimeString)                                                             \
  X(DateString, "DateString", 1128, "s", "i", DateString)                                                            \
  X(TimeStringFmt, "TimeStringFmt", 1129, "s", "s", FormatNow)                                                       \
  X(DateStringFmt, "DateStringFmt", 1130, "s", "s", FormatNow)                                                       \
  X(DateFormat, "DateFormat", 1132, "s", "iiii", DateFormat)                                                         \
  X(TodaysDate, "TodaysDate", 2180, "i", "", TodaysDate)                                                             \
  X(ConvDaysToDate, "ConvDaysToDate", 2181, "", "iIII", ConvDaysToDate)                                              \
  X(ConvDateToDays, "ConvDateToDays", 2182, "i", "iii", ConvDateToDays)                                              \
  X(SetBaseDate, "SetBaseDate", 2183, "", "iii", SetBaseDate)                                                        \
  X(MilliTimer, "MilliTimer", 2203, "l", "", MilliTimer)

// ChannelTable: the file channels, files and folders.
#define QL_CHANNEL_BUILTINS(X)                                                                                       \
  X(Open, "", 1047, "", "", Open)                                                                                    \
  X(FreeFile, "FreeFile", 1048, "i", "", FreeFile)                                                                   \
  X(Close, "", 1049, "", "", Close)                                                                                  \
  X(Reset, "Reset", 1050, "", "", CloseAll)                                                                          \
  X(Eof, "Eof", 1051, "i", "i", EndOfFile)                                                                           \
  X(InputVariant, "Input", 1052, "s", "ii", InputBytes)                                                              \
  X(InputString, "Input$", 1053, "s", "ii", InputBytes)                                                              \
  X(InputFile, "", 1054, "", "", InputItems)                                                                         \
  X(LineInputFile, "", 1056, "", "", LineInput)                                                                      \
  X(Seek, "Seek", 1058, "", "il", Seek)                                                                              \
  X(PrintFile, "", 1059, "", "", Print)                                                                              \
  X(WriteFile, "", 1061, "", "", Print)                                                                              \
  X(ChDir, "ChDir", 1062, "", "s", ChangeDirectory)                                                                  \
  X(ChDrive, "ChDrive", 1063, "", "s", ChangeDrive)                                                                  \
  X(FileAttr, "FileAttr", 1064, "i", "ii", FileAttr)                                                                 \
  X(Kill, "Kill", 1065, "", "s", Kill)                                                                               \
  X(Lof, "Lof", 1066, "l", "i", LengthOfFile)                                                                        \
  X(MkDir, "MkDir", 1067, "", "s", MakeDirectory)                                                                    \
  X(Name, "", 1068, "", "", Name)                                                                                    \
  X(RmDir, "RmDir", 1069, "", "s", RemoveDirectory)                                                                  \
  X(FileExists, "FileExists", 2169, "i", "s", FileExists)                                                            \
  X(FileRename, "FileRename", 2170, "", "ss", FileRename)                                                            \
  X(FileDelete, "FileDelete", 2171, "", "s", FileDelete)                                                             \
  X(FileCopy, "FileCopy", 2172, "", "ss", FileCopy)

// basic::SessionBuiltins: the session through the kernel.
#define QL_SESSION_BUILTINS(X)                                                                                       \
  X(Beep, "Beep", 1072, "", "", Bell)                                                                                \
  X(Bell, "Bell", 2001, "", "", Bell)                                                                                \
  X(Break, "Break", 2002, "", "", Break)                                                                             \
  X(BtnHideSet, "BtnHideSet", 2003, "", "s", BtnHideSet)                                                             \
  X(BtnShowSet, "BtnShowSet", 2004, "", "si", BtnShowSet)                                                            \
  X(CfgNew, "CfgNew", 2005, "", "", CfgNew)                                                                          \
  X(CfgOpen, "CfgOpen", 2006, "", "s", CfgOpen)                                                                      \
  X(CfgSave, "CfgSave", 2007, "", "", CfgSave)                                                                       \
  X(CfgSaveAs, "CfgSaveAs", 2008, "", "s", CfgSaveAs)                                                                \
  X(ClipboardCopy, "ClipboardCopy", 2009, "", "", ClipboardCopy)                                                     \
  X(Connect, "Connect", 2011, "", "", Connect)                                                                       \
  X(DialEntry, "DialEntry", 2012, "i", "s", Dial)                                                                    \
  X(DialManual, "DialManual", 2013, "i", "s", Dial)                                                                  \
  X(DialManualModem, "DialManual", 2014, "i", "ss", Dial)                                                            \
  X(Disconnect, "Disconnect", 2015, "", "", Disconnect)                                                              \
  X(DispClearAll, "DispClearAll", 2016, "", "", DispClearAll)                                                        \
  X(DispClearSelect, "DispClearSelect", 2017, "", "", DispClearSelect)                                               \
  X(DispReadAttr, "DispReadAttr", 2018, "", "Iiii", ReadAttributes)                                                  \
  X(DispReadText, "DispReadText", 2019, "", "Siii", ReadText)                                                        \
  X(DispSelectAll, "DispSelectAll", 2020, "", "", DispSelectAll)                                                     \
  X(DispSelectCont, "DispSelectCont", 2021, "", "iiii", SelectRegion)                                                \
  X(DispSelectRect, "DispSelectRect", 2022, "", "iiii", SelectRegion)                                                \
  X(EmReset, "EmReset", 2023, "", "", EmReset)                                                                       \
  X(FileGet, "FileGet", 2024, "i", "s", FileGet)                                                                     \
  X(FileGetAs, "FileGet", 2025, "i", "ss", FileGet)                                                                  \
  X(FileReceive, "FileReceive", 2026, "i", "", FileReceive)                                                          \
  X(FileReceiveAs, "FileReceive", 2027, "i", "s", FileReceive)                                                       \
  X(FileSend, "FileSend", 2028, "i", "s", FileSend)                                                                  \
  X(FileSendAs, "FileSend", 2029, "i", "ss", FileSend)                                                               \
  X(GetCursorCol, "GetCursorCol", 2030, "i", "", CursorPosition)                                                     \
  X(GetCursorRow, "GetCursorRow", 2031, "i", "", CursorPosition)                                                     \
  X(GetCursorStyle, "GetCursorStyle", 2032, "i", "", GetCursorStyle)                                                 \
  X(GetStatusMsg, "GetStatusMsg", 2033, "v", "", StatusText)                                                         \
  X(GetStatusMsgText, "GetStatusMsg$", 2034, "s", "", StatusText)                                                    \
  X(GetTitle, "GetTitle", 2035, "v", "", TitleText)                                                                  \
  X(GetTitleText, "GetTitle$", 2036, "s", "", TitleText)                                                             \
  X(Hangup, "Hangup", 2037, "", "", Hangup)                                                                          \
  X(IsConnected, "IsConnected", 2039, "i", "", IsConnected)                                                          \
  X(SendKeys, "SendKeys", 2040, "", "si", SendKeys)                                                                  \
  X(PhysicalKey, "PhysicalKey", 2042, "", "i", PhysicalKey)                                                          \
  X(SelectHost, "SelectHost", 2048, "", "s", SelectHost)                                                             \
  X(SelectModem, "SelectModem", 2049, "", "s", SelectModem)                                                          \
  X(SetCursorStyle, "SetCursorStyle", 2051, "", "i", SetCursorStyle)                                                 \
  X(SetMenuMode, "SetMenuMode", 2052, "", "ii", SetMenuMode)                                                         \
  X(SetStatusMsg, "SetStatusMsg", 2053, "", "s", SetStatusMsg)                                                       \
  X(SetTitle, "SetTitle", 2054, "", "s", SetTitle)                                                                   \
  X(SetWindowStyle, "SetWindowStyle", 2055, "", "i", SetWindowStyle)                                                 \
  X(ShowButtons, "ShowButtons", 2056, "", "i", ShowButtons)                                                          \
  X(ShowMenu, "ShowMenu", 2057, "", "i", ShowMenu)                                                                   \
  X(ShowModuleLabels, "ShowModuleLabels", 2058, "", "i", ShowModuleLabels)                                           \
  X(ShowStatus, "ShowStatus", 2059, "", "i", ShowStatus)                                                             \
  X(StartCapture, "StartCapture", 2060, "", "s", StartCapture)                                                       \
  X(StartCaptureWith, "StartCapture", 2061, "", "si", StartCapture)                                                  \
  X(StopCapture, "StopCapture", 2062, "", "", StopCapture)                                                           \
  X(UnlockFlow, "UnlockFlow", 2063, "", "", UnlockFlow)                                                              \
  X(VirtualKey, "VirtualKey", 2064, "", "i", VirtualKey)                                                             \
  X(QuillonExit, "QuillonExit", 2092, "", "", ExitProgram)                                                           \
  X(AppActivate, "AppActivate", 2093, "", "s", AppActivate)                                                          \
  X(AppActivateShow, "AppActivate", 2094, "", "si", AppActivate)                                                     \
  X(DispWidth, "DispWidth", 2097, "i", "", ImageSize)                                                                \
  X(DispHeight, "DispHeight", 2098, "i", "", ImageSize)                                                              \
  X(EmKeys, "EmKeys", 2100, "", "s", EmKeys)                                                                         \
  X(SetDDEServerName, "SetDDEServerName", 2101, "", "s", SetDDEServerName)                                           \
  X(StartDDEServer, "StartDDEServer", 2102, "", "", StartDDEServer)                                                  \
  X(StopDDEServer, "StopDDEServer", 2103, "", "", StopDDEServer)                                                     \
  X(CreateDDEItem, "CreateDDEItem", 2104, "", "ss", DdeItem)                                                         \
  X(DestroyDDEItem, "DestroyDDEItem", 2105, "", "ss", DdeItem)                                                       \
  X(SetDDEItem, "SetDDEItem", 2106, "", "sss", SetDDEItem)                                                           \
  X(GetDDEItem, "GetDDEItem$", 2107, "s", "ss", DdeItem)                                                             \
  X(IsDDEItemDefined, "IsDDEItemDefined", 2108, "i", "ss", DdeItem)                                                  \
  X(GetSessionFile, "GetSessionFile", 2109, "v", "", SettingsFileName)                                               \
  X(GetSessionFileText, "GetSessionFile$", 2110, "s", "", SettingsFileName)                                          \
  X(GetIniFile, "GetIniFile", 2111, "v", "", SettingsFileName)                                                       \
  X(GetIniFileText, "GetIniFile$", 2112, "s", "", SettingsFileName)                                                  \
  X(GetQuillonPath, "GetQuillonPath", 2113, "v", "", ProgramPath)                                                    \
  X(GetQuillonPathText, "GetQuillonPath$", 2114, "s", "", ProgramPath)                                               \
  X(GetSessionCount, "GetSessionCount", 2120, "i", "", GetSessionCount)                                              \
  X(KeyboardLocked, "KeyboardLocked", 2123, "i", "", KeyboardLocked)                                                 \
  X(GetQuillonCfgNames, "GetQuillonCfgNames", 2124, "i", "Si", ConfigurationString)                                  \
  X(GetQuillonCfgStrings, "GetQuillonCfgStrings", 2125, "i", "Si", ConfigurationString)                              \
  X(GetQuillonCfgString, "GetQuillonCfgString", 2126, "i", "Si", ConfigurationString)                                \
  X(SetQuillonCfgStrings, "SetQuillonCfgStrings", 2127, "i", "Si", ConfigurationString)                              \
  X(SetQuillonCfgString, "SetQuillonCfgString", 2128, "i", "Si", ConfigurationString)                                \
  X(GetEmulCfgNames, "GetEmulCfgNames", 2129, "i", "Si", ConfigurationString)                                        \
  X(GetEmulCfgStrings, "GetEmulCfgStrings", 2130, "i", "Si", ConfigurationString)                                    \
  X(GetEmulCfgString, "GetEmulCfgString", 2131, "i", "Si", ConfigurationString)                                      \
  X(SetEmulCfgStrings, "SetEmulCfgStrings", 2132, "i", "Si", ConfigurationString)                                    \
  X(SetEmulCfgString, "SetEmulCfgString", 2133, "i", "Si", ConfigurationString)                                      \
  X(GetComCfgNames, "GetComCfgNames", 2134, "i", "Si", ConfigurationString)                                          \
  X(GetComCfgStrings, "GetComCfgStrings", 2135, "i", "Si", ConfigurationString)                                      \
  X(GetComCfgString, "GetComCfgString", 2136, "i", "Si", ConfigurationString)                                        \
  X(SetComCfgStrings, "SetComCfgStrings", 2137, "i", "Si", ConfigurationString)                                      \
  X(SetComCfgString, "SetComCfgString", 2138, "i", "Si", ConfigurationString)                                        \
  X(GetFTCfgNames, "GetFTCfgNames", 2139, "i", "Si", ConfigurationString)                                            \
  X(GetFTCfgStrings, "GetFTCfgStrings", 2140, "i", "Si", ConfigurationString)                                        \
  X(GetFTCfgString, "GetFTCfgString", 2141, "i", "Si", ConfigurationString)                                          \
  X(SetFTCfgStrings, "SetFTCfgStrings", 2142, "i", "Si", ConfigurationString)                                        \
  X(SetFTCfgString, "SetFTCfgString", 2143, "i", "Si", ConfigurationString)                                          \
  X(PlaySoundFile, "PlaySoundFile", 2145, "", "s", PlaySoundFile)                                                    \
  X(CreateStatusLabel, "CreateStatusLabel", 2146, "i", "si", CreateStatusLabel)                                      \
  X(DestroyStatusLabel, "DestroyStatusLabel", 2147, "i", "i", DestroyStatusLabel)                                    \
  X(SetStatusLabelText, "SetStatusLabelText", 2148, "i", "is", SetStatusLabelText)                                   \
  X(SetStatusLabelWidth, "SetStatusLabelWidth", 2149, "i", "ii", SetStatusLabelWidth)                                \
  X(CreateVar, "CreateVar", 2152, "i", "si", CreateVar)                                                              \
  X(DestroyVar, "DestroyVar", 2153, "i", "s", DestroyVar)                                                            \
  X(QueryVar, "QueryVar", 2154, "i", "sI", GetIntVar)                                                                \
  X(GetIntVar, "GetIntVar", 2155, "i", "sI", GetIntVar)                                                              \
  X(SetIntVar, "SetIntVar", 2166, "i", "si", SetIntVar)                                                              \
  X(GetStringVar, "GetStringVar", 2167, "i", "sS", GetStringVar)                                                     \
  X(SetStringVar, "SetStringVar", 2168, "i", "ss", SetStringVar)                                                     \
  X(ExportFull, "Export", 2173, "i", "sisssi", TransferRequest)                                                      \
  X(ExportShort, "Export", 2174, "i", "sis", TransferRequest)                                                        \
  X(ImportFull, "Import", 2175, "i", "sisssi", TransferRequest)                                                      \
  X(ImportShort, "Import", 2176, "i", "sis", TransferRequest)                                                        \
  X(Export, "Export", 2177, "i", "s", TransferRequest)                                                               \
  X(Import, "Import", 2178, "i", "s", TransferRequest)                                                               \
  X(SwitchEmulator, "SwitchEmulator", 2184, "i", "s", SwitchModule)                                                  \
  X(SwitchComm, "SwitchComm", 2185, "i", "s", SwitchModule)                                                          \
  X(SwitchFTransfer, "SwitchFTransfer", 2186, "i", "s", SwitchModule)                                                \
  X(MoveCursor, "MoveCursor", 2187, "", "ii", MoveCursor)                                                            \
  X(DispGetField, "DispGetField", 2190, "i", "iiIIIII", GetField)                                                    \
  X(DispGetFieldAt, "DispGetFieldAt", 2191, "i", "iiiIIIII", GetField)                                               \
  X(DispReadFieldAttr, "DispReadFieldAttr", 2192, "i", "iiiI", ReadFieldAttributes)                                  \
  X(DispReadFieldText, "DispReadFieldText", 2193, "i", "iiiS", ReadFieldText)                                        \
  X(DispWriteFieldAttr, "DispWriteFieldAttr", 2194, "i", "iiiI", WriteFieldAttributes)                               \
  X(DispWriteFieldText, "DispWriteFieldText", 2195, "i", "iiis", WriteFieldText)                                     \
  X(Reload, "Reload", 2200, "", "", Reload)                                                                          \
  X(ELFLogon, "ELFLogon", 2201, "", "", ExpressLogon)                                                                \
  X(ELFLogonText, "ELFLogon", 2202, "", "s", ExpressLogon)                                                           \
  X(SystemAvailable, "SystemAvailable", 2204, "i", "", SystemAvailable)                                              \
  X(DispSelectClear, "DispSelectClear", 2209, "", "", DispSelectClear)                                               \
  X(ClipboardCut, "ClipboardCut", 2210, "", "", ClipboardCut)

// basic::ScriptWaits: what waits for the host, the terminal or the clock, and the host stream.
#define QL_WAIT_BUILTINS(X)                                                                                          \
  X(PrintDisplay, "", 1060, "", "", PrintToDisplay)                                                                  \
  X(ClipboardPaste, "ClipboardPaste", 2010, "", "", ClipboardPaste)                                                  \
  X(Display, "Display", 2038, "", "s", Display)                                                                      \
  X(Pause, "Pause", 2041, "", "i", Pause)                                                                            \
  X(PrintClose, "PrintClose", 2043, "", "", PrintClose)                                                              \
  X(PrintScreen, "PrintScreen", 2044, "", "", PrintScreen)                                                           \
  X(PrintScreenOf, "PrintScreen", 2045, "", "i", PrintScreen)                                                        \
  X(PrintSelected, "PrintSelected", 2046, "", "", PrintScreen)                                                       \
  X(PrintSelectedOf, "PrintSelected", 2047, "", "i", PrintScreen)                                                    \
  X(SendData, "SendData", 2050, "", "s", SendData)                                                                   \
  X(WaitForString, "WaitForString", 2065, "i", "*", WaitForString)                                                   \
  X(OpenHostStream, "OpenHostStream", 2080, "", "", OpenHostStream)                                                  \
  X(CloseHostStream, "CloseHostStream", 2081, "", "", CloseHostStream)                                               \
  X(ReadHost, "ReadHost", 2082, "v", "", ReadHost)                                                                   \
  X(ReadHostText, "ReadHost$", 2083, "s", "", ReadHost)                                                              \
  X(ReadHostLine, "ReadHostLine$", 2084, "s", "", ReadHostLine)                                                      \
  X(ReadHostLineTimed, "ReadHostLine$", 2085, "s", "i", ReadHostLine)                                                \
  X(ReadHostLineEnding, "ReadHostLine$", 2086, "s", "s", ReadHostLine)                                               \
  X(ReadHostLineTimedEnding, "ReadHostLine$", 2087, "s", "is", ReadHostLine)                                         \
  X(MilliPause, "MilliPause", 2099, "", "i", Pause)                                                                  \
  X(Wait, "Wait", 2116, "i", "", Wait)                                                                               \
  X(WaitForKbdReady, "WaitForKbdReady", 2150, "i", "i", WaitForKeyboard)                                             \
  X(WaitForKbdLock, "WaitForKbdLock", 2151, "i", "i", WaitForKeyboard)                                               \
  X(Query, "Query", 2179, "i", "s", Query)                                                                           \
  X(WaitForScreenString, "WaitForScreenString", 2189, "s", "i", WaitForScreenString)                                 \
  X(AddWatchScreenString, "AddWatchScreenString", 2196, "i", "si", AddWatchScreenString)                             \
  X(AddWatchScreenString3, "AddWatchScreenString", 2197, "i", "siii", AddWatchScreenString)                          \
  X(AddWatchScreenString5, "AddWatchScreenString", 2198, "i", "siiiii", AddWatchScreenString)                        \
  X(ClearWatchScreenStrings, "ClearWatchScreenStrings", 2199, "", "", ClearWatchScreenStrings)

// basic::ScriptDialogs: dialog definitions, the Dialog statement and InputBox.
#define QL_DIALOG_BUILTINS(X)                                                                                        \
  X(DialogGeometry, "", 8, "", "", SetDialogEntry)                                                                   \
  X(DialogText, "", 9, "", "", SetDialogEntry)                                                                       \
  X(ShowDialog, "", 10, "", "", ShowDialog)                                                                          \
  X(DialogTextFont, "", 12, "", "", SetDialogEntry)                                                                  \
  X(DialogFont, "", 13, "", "", SetDialogEntry)                                                                      \
  X(InputBox, "InputBox", 2188, "i", "Sssi", InputBox)

// basic::DdeClient: the DDE client.
#define QL_DDE_BUILTINS(X)                                                                                           \
  X(DDEInitiate, "DDEInitiate", 2066, "i", "ss", Initiate)                                                           \
  X(DDETerminate, "DDETerminate", 2067, "", "i", Terminate)                                                          \
  X(DDETerminateAll, "DDETerminateAll", 2068, "", "", TerminateAll)                                                  \
  X(DDERequest, "DDERequest", 2069, "v", "is", Request)                                                              \
  X(DDERequestText, "DDERequest$", 2070, "s", "is", Request)                                                         \
  X(DDEPoke, "DDEPoke", 2071, "", "iss", Poke)                                                                       \
  X(DDEAdvise, "DDEAdvise", 2072, "i", "isS", Advise)                                                                \
  X(DDEAdviseNotify, "DDEAdvise", 2073, "", "isSI", Advise)                                                          \
  X(DDEUnAdvise, "DDEUnAdvise", 2074, "", "is", ExecuteOrUnadvise)                                                   \
  X(DDEExecute, "DDEExecute", 2075, "", "is", ExecuteOrUnadvise)                                                     \
  X(DDEExecuteSeconds, "DDEExecute", 2211, "", "isi", ExecuteOrUnadvise)                                             \
  X(DDEError, "DDEError", 2212, "i", "i", Error)

// Every row, in the order of the groups.
#define QL_SCRIPT_BUILTINS(X)                                                                                         \
  QL_TASK_BUILTINS(X) QL_DISPATCH_BUILTINS(X) QL_LIBRARY_BUILTINS(X) QL_CHANNEL_BUILTINS(X) QL_SESSION_BUILTINS(X)   \
  QL_WAIT_BUILTINS(X) QL_DIALOG_BUILTINS(X) QL_DDE_BUILTINS(X)

namespace ql::script::builtin {

// The built-ins' numbers by name: builtin::kLen is 1017.
enum Number : int32_t {
#define QL_BUILTIN_NUMBER_NAME(Ident, Name, Number, Result, Parameters, Handler) k##Ident = Number,
  QL_SCRIPT_BUILTINS(QL_BUILTIN_NUMBER_NAME)
#undef QL_BUILTIN_NUMBER_NAME
};

// A row as the catalogue reads it.
struct Row {
  int32_t number;
  std::string_view name;
  std::string_view result;
  std::string_view parameters;
};

inline constexpr Row kRows[] = {
#define QL_BUILTIN_ROW_OF_LIST(Ident, Name, Number, Result, Parameters, Handler) {Number, Name, Result, Parameters},
    QL_SCRIPT_BUILTINS(QL_BUILTIN_ROW_OF_LIST)
#undef QL_BUILTIN_ROW_OF_LIST
};
inline constexpr size_t kCount = std::size(kRows);

// The type letters in the order of the type codes 1 to 7 (String … any).
inline constexpr std::string_view kTypeLetters = "silfdva";
inline constexpr std::string_view kAnyArguments = "*";
inline constexpr size_t kMostParameters = 12;

constexpr int32_t HighestNumber() {
  int32_t highest = 0;
  for (const Row& row : kRows) highest = row.number > highest ? row.number : highest;
  return highest;
}
inline constexpr int32_t kHighestNumber = HighestNumber();

// The first number two rows have, 0 when every number is one row's.
constexpr int32_t RepeatedNumber() {
  std::array<bool, kHighestNumber + 1> seen{};
  for (const Row& row : kRows) {
    if (row.number < 1 || seen[static_cast<size_t>(row.number)]) return row.number;
    seen[static_cast<size_t>(row.number)] = true;
  }
  return 0;
}

constexpr bool IsTypeLetter(char letter) { return kTypeLetters.find(letter) != std::string_view::npos; }

constexpr char LowerCase(char letter) {
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// A result of one type letter but "any", or none.
constexpr bool IsResult(std::string_view result) {
  return result.empty() || (result.size() == 1 && result[0] != 'a' && IsTypeLetter(result[0]));
}

constexpr bool IsParameterList(std::string_view parameters) {
  if (parameters == kAnyArguments) return true;
  if (parameters.size() > kMostParameters) return false;
  for (const char letter : parameters)
    if (!IsTypeLetter(LowerCase(letter))) return false;
  return true;
}

// The number of the first row whose signature is not made of type
// letters, 0 when none; statements (no name) have no signature.
constexpr int32_t MalformedSignature() {
  for (const Row& row : kRows) {
    if (row.name.empty() ? !row.result.empty() || !row.parameters.empty()
                         : !IsResult(row.result) || !IsParameterList(row.parameters))
      return row.number;
  }
  return 0;
}

static_assert(RepeatedNumber() == 0, "two built-ins have one number (or a number below 1)");
static_assert(MalformedSignature() == 0, "a built-in's signature has a letter that is no type");

}  // namespace ql::script::builtin
