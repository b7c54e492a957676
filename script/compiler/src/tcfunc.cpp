#include "scriptcompiler/tcfunc.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "scriptcompiler/tcexprnodes.h"

namespace ql::script::compiler {
namespace {

struct Named {
  std::string_view name;
  int32_t id;
};

constexpr BuiltinParam P(int32_t type, bool byReference = false) { return {type, byReference}; }

struct VariableCountTag {
  explicit VariableCountTag() = default;
};
constexpr VariableCountTag kAnyArguments{};

// One signature and the routines that have it.
struct Row {
  Row(std::initializer_list<BuiltinParam> params, int32_t result, std::initializer_list<Named> entries)
      : params(params), result(result), entries(entries) {}
  Row(VariableCountTag, int32_t result, std::initializer_list<Named> entries)
      : variable(true), result(result), entries(entries) {}
  std::vector<BuiltinParam> params;
  bool variable = false;
  int32_t result;
  std::vector<Named> entries;
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
    {{}, 0, {{"Beep", 1072}, {"Bell", 2001}, {"Break", 2002}, {"CfgNew", 2005}, {"CfgSave", 2007}, {"ClearWatchScreenStrings", 2199}, {"ClipboardCopy", 2009}, {"ClipboardCut", 2210}, {"ClipboardPaste", 2010}, {"CloseHostStream", 2081}, {"Connect", 2011}, {"DDETerminateAll", 2068}, {"Disconnect", 2015}, {"DispClearAll", 2016}, {"DispClearSelect", 2017}, {"DispSelectAll", 2020}, {"DispSelectClear", 2209}, {"ELFLogon", 2201}, {"EmReset", 2023}, {"EndScript", 2213}, {"Hangup", 2037}, {"OpenHostStream", 2080}, {"PrintClose", 2043}, {"PrintScreen", 2044}, {"PrintSelected", 2046}, {"Randomize", 1109}, {"Reload", 2200}, {"Reset", 1050}, {"SelectDefaultSession", 2117}, {"StartDDEServer", 2102}, {"Stop", 1125}, {"StopCapture", 2062}, {"StopDDEServer", 2103}, {"QuillonExit", 2092}, {"UnlockFlow", 2063}}},
    {{}, 2, {{"DispHeight", 2098}, {"DispWidth", 2097}, {"Erl", 1044}, {"Err", 1045}, {"FileReceive", 2026}, {"FreeFile", 1048}, {"GetCursorCol", 2030}, {"GetCursorRow", 2031}, {"GetCursorStyle", 2032}, {"GetSessionCount", 2120}, {"IsConnected", 2039}, {"KeyboardLocked", 2123}, {"SystemAvailable", 2204}, {"TodaysDate", 2180}, {"Wait", 2116}}},
    {{}, 3, {{"MilliTimer", 2203}, {"Timer", 1123}}},
    {{}, 4, {{"Rnd", 1110}}},
    {{}, 1, {{"Error$", 1046}, {"GetArgs", 2122}, {"GetIniFile$", 2112}, {"GetSessionFile$", 2110}, {"GetStatusMsg$", 2034}, {"GetTitle$", 2036}, {"GetQuillonPath$", 2114}, {"ReadHost$", 2083}, {"ReadHostLine$", 2084}, {"TimeString", 1127}}},
    {{}, 6, {{"GetIniFile", 2111}, {"GetSessionFile", 2109}, {"GetStatusMsg", 2033}, {"GetTitle", 2035}, {"GetQuillonPath", 2113}, {"Null", 1105}, {"ReadHost", 2082}}},
    {kAnyArguments, 2, {{"WaitForString", 2065}}},
    {{P(7)}, 5, {{"CDbl", 1073}}},
    {{P(7)}, 2, {{"CInt", 1074}}},
    {{P(7)}, 3, {{"CLng", 1075}}},
    {{P(7)}, 4, {{"CSng", 1078}}},
    {{P(7)}, 1, {{"CStr", 1079}, {"Hex$", 1093}, {"Oct$", 1107}}},
    {{P(7)}, 6, {{"CVar", 1080}, {"Hex", 1092}, {"Oct", 1106}}},
    {{P(7, true)}, 0, {{"UBound", 1124}}},
    {{P(7, true)}, 2, {{"LBound", 1102}}},
    {{P(5)}, 5, {{"Abs", 1004}, {"Atn", 1071}, {"Cos", 1077}, {"Exp", 1082}, {"Fix", 1086}, {"Int", 1097}, {"Log", 1104}, {"Sin", 1114}, {"Sqr", 1118}, {"Tan", 1122}}},
    {{P(5)}, 1, {{"Str$", 1028}}},
    {{P(5)}, 6, {{"Str", 1026}}},
    {{P(2)}, 0, {{"Assert", 1043}, {"DDETerminate", 2067}, {"MilliPause", 2099}, {"Pause", 2041}, {"PhysicalKey", 2042}, {"PrintScreen", 2045}, {"PrintSelected", 2047}, {"SetCursorStyle", 2051}, {"SetWindowStyle", 2055}, {"ShowButtons", 2056}, {"ShowMenu", 2057}, {"ShowModuleLabels", 2058}, {"ShowStatus", 2059}, {"VirtualKey", 2064}}},
    {{P(2)}, 2, {{"Abs", 1001}, {"DestroyStatusLabel", 2147}, {"Eof", 1051}, {"FieldAttrToTerm3270", 2208}, {"Fix", 1083}, {"Int", 1094}, {"Sgn", 1024}, {"WaitForKbdLock", 2151}, {"WaitForKbdReady", 2150}}},
    {{P(2)}, 3, {{"Lof", 1066}}},
    {{P(2)}, 1, {{"Chr$", 1008}, {"DateString", 1128}, {"ReadHostLine$", 2085}, {"Space$", 1116}, {"WaitForScreenString", 2189}}},
    {{P(2)}, 6, {{"Chr", 1007}, {"Space", 1115}}},
    {{P(3)}, 0, {{"Randomize", 1108}}},
    {{P(3)}, 3, {{"Abs", 1002}, {"Fix", 1084}, {"Int", 1095}}},
    {{P(4)}, 4, {{"Abs", 1003}, {"Atn", 1070}, {"Cos", 1076}, {"Exp", 1081}, {"Fix", 1085}, {"Int", 1096}, {"Log", 1103}, {"Sin", 1113}, {"Sqr", 1117}, {"Tan", 1121}}},
    {{P(4)}, 1, {{"Str$", 1027}}},
    {{P(4)}, 6, {{"Str", 1025}}},
    {{P(1)}, 0, {{"AppActivate", 2093}, {"BtnHideSet", 2003}, {"CfgOpen", 2006}, {"CfgSaveAs", 2008}, {"Chain", 1126}, {"ChDir", 1062}, {"ChDrive", 1063}, {"Display", 2038}, {"ELFLogon", 2202}, {"EmKeys", 2100}, {"FileDelete", 2171}, {"Kill", 1065}, {"MkDir", 1067}, {"PlaySoundFile", 2145}, {"RmDir", 1069}, {"SelectHost", 2048}, {"SelectModem", 2049}, {"SendData", 2050}, {"SetDDEServerName", 2101}, {"SetStatusMsg", 2053}, {"SetTitle", 2054}, {"Shell", 2076}, {"StartCapture", 2060}}},
    {{P(1)}, 2, {{"Asc", 1006}, {"DestroyVar", 2153}, {"DialEntry", 2012}, {"DialManual", 2013}, {"Export", 2177}, {"FileExists", 2169}, {"FileGet", 2024}, {"FileReceive", 2027}, {"FileSend", 2028}, {"Import", 2178}, {"Len", 1017}, {"MsgBox", 3001}, {"Query", 2179}, {"SwitchComm", 2185}, {"SwitchEmulator", 2184}, {"SwitchFTransfer", 2186}, {"Val", 1035}}},
    {{P(1)}, 1, {{"DateStringFmt", 1130}, {"Environ$", 2079}, {"LCase$", 1014}, {"LTrim$", 1041}, {"ReadHostLine$", 2086}, {"RTrim$", 1039}, {"StripVTSeq", 2214}, {"TimeStringFmt", 1129}, {"Trim$", 1037}, {"UCase$", 1034}}},
    {{P(1)}, 6, {{"Environ", 2078}, {"LCase", 1013}, {"LTrim", 1040}, {"RTrim", 1038}, {"Trim", 1036}, {"UCase", 1033}}},
    {{P(6)}, 2, {{"IsEmpty", 1099}, {"IsNull", 1100}, {"IsNumeric", 1101}}},
    {{P(6)}, 6, {{"Abs", 1005}, {"Fix", 1087}, {"Int", 1098}}},
    {{P(2), P(2)}, 0, {{"MoveCursor", 2187}, {"SetMenuMode", 2052}}},
    {{P(2), P(2)}, 2, {{"bitAnd", 2205}, {"bitOr", 2206}, {"bitXor", 2207}, {"FileAttr", 1064}, {"SetStatusLabelWidth", 2149}}},
    {{P(2), P(2)}, 1, {{"Input", 1052}, {"Input$", 1053}, {"String$", 1032}}},
    {{P(2), P(2)}, 6, {{"String", 1030}}},
    {{P(2), P(3)}, 0, {{"Seek", 1058}}},
    {{P(2), P(1)}, 0, {{"DDEExecute", 2075}, {"DDEUnAdvise", 2074}}},
    {{P(2), P(1)}, 2, {{"SetStatusLabelText", 2148}}},
    {{P(2), P(1)}, 1, {{"DDERequest$", 2070}, {"ReadHostLine$", 2087}, {"String$", 1031}}},
    {{P(2), P(1)}, 6, {{"DDERequest", 2069}, {"String", 1029}}},
    {{P(1, true), P(2)}, 2, {{"GetComCfgNames", 2134}, {"GetComCfgString", 2136}, {"GetComCfgStrings", 2135}, {"GetEmulCfgNames", 2129}, {"GetEmulCfgString", 2131}, {"GetEmulCfgStrings", 2130}, {"GetFTCfgNames", 2139}, {"GetFTCfgString", 2141}, {"GetFTCfgStrings", 2140}, {"GetQuillonCfgNames", 2124}, {"GetQuillonCfgString", 2126}, {"GetQuillonCfgStrings", 2125}, {"SetComCfgString", 2138}, {"SetComCfgStrings", 2137}, {"SetEmulCfgString", 2133}, {"SetEmulCfgStrings", 2132}, {"SetFTCfgString", 2143}, {"SetFTCfgStrings", 2142}, {"SetQuillonCfgString", 2128}, {"SetQuillonCfgStrings", 2127}}},
    {{P(1), P(2)}, 0, {{"AppActivate", 2094}, {"BtnShowSet", 2004}, {"SendKeys", 2040}, {"Shell", 2077}, {"StartCapture", 2061}}},
    {{P(1), P(2)}, 2, {{"AddWatchScreenString", 2196}, {"CreateStatusLabel", 2146}, {"CreateVar", 2152}, {"MsgBox", 3002}, {"SetIntVar", 2166}}},
    {{P(1), P(2)}, 1, {{"Left$", 1016}, {"Mid$", 1020}, {"Right$", 1023}}},
    {{P(1), P(2)}, 6, {{"Left", 1015}, {"Mid", 1018}, {"Right", 1022}}},
    {{P(1), P(2, true)}, 2, {{"GetIntVar", 2155}, {"QueryVar", 2154}}},
    {{P(1), P(1)}, 0, {{"CreateDDEItem", 2104}, {"DestroyDDEItem", 2105}, {"FileCopy", 2172}, {"FileRename", 2170}}},
    {{P(1), P(1)}, 2, {{"DDEInitiate", 2066}, {"DialManual", 2014}, {"FileGet", 2025}, {"FileSend", 2029}, {"InStr", 1009}, {"IsDDEItemDefined", 2108}, {"MatchRegex", 2215}, {"MsgBox", 3003}, {"SetStringVar", 2168}}},
    {{P(1), P(1)}, 1, {{"GetDDEItem$", 2107}}},
    {{P(1), P(1, true)}, 2, {{"GetStringVar", 2167}}},
    {{P(6), P(6)}, 6, {{"StrComp", 1120}}},
    {{P(2), P(2), P(2)}, 0, {{"SetBaseDate", 2183}}},
    {{P(2), P(2), P(2)}, 2, {{"ConvDateToDays", 2182}}},
    {{P(2), P(1), P(1)}, 0, {{"DDEPoke", 2071}}},
    {{P(2), P(1), P(1)}, 2, {{"InStr", 1010}}},
    {{P(1), P(2), P(2)}, 1, {{"Mid$", 1021}, {"Replace$", 2096}}},
    {{P(1), P(2), P(2)}, 6, {{"Mid", 1019}, {"Replace", 2095}}},
    {{P(1), P(2), P(1)}, 2, {{"Export", 2174}, {"Import", 2176}, {"MsgBox", 3004}}},
    {{P(1), P(1), P(2)}, 2, {{"InStr", 1011}}},
    {{P(1), P(1), P(1)}, 0, {{"SetDDEItem", 2106}}},
    {{P(6), P(6), P(2)}, 6, {{"StrComp", 1119}}},
    {{P(2, true), P(2), P(2), P(2)}, 0, {{"DispReadAttr", 2018}}},
    {{P(2), P(2, true), P(2, true), P(2, true)}, 0, {{"ConvDaysToDate", 2181}}},
    {{P(2), P(2), P(2), P(2)}, 0, {{"DispSelectCont", 2021}, {"DispSelectRect", 2022}}},
    {{P(2), P(2), P(2), P(2)}, 1, {{"DateFormat", 1132}}},
    {{P(2), P(2), P(2), P(2, true)}, 2, {{"DispReadFieldAttr", 2192}, {"DispWriteFieldAttr", 2194}}},
    {{P(2), P(2), P(2), P(1)}, 2, {{"DispWriteFieldText", 2195}}},
    {{P(2), P(2), P(2), P(1, true)}, 2, {{"DispReadFieldText", 2193}}},
    {{P(2), P(1), P(1, true), P(2, true)}, 0, {{"DDEAdvise", 2073}}},
    {{P(2), P(1), P(1), P(2)}, 2, {{"InStr", 1012}}},
    {{P(1, true), P(2), P(2), P(2)}, 0, {{"DispReadText", 2019}}},
    {{P(1, true), P(1), P(1), P(2)}, 2, {{"InputBox", 2188}}},
    {{P(1), P(2), P(2), P(2)}, 2, {{"AddWatchScreenString", 2197}}},
    {{P(1, true), P(3, true), P(2), P(2), P(2)}, 0, {{"GetDisplayData", 2144}}},
    {{P(1), P(2), P(2), P(2), P(2), P(2)}, 2, {{"AddWatchScreenString", 2198}}},
    {{P(1), P(2), P(1), P(1), P(1), P(2)}, 2, {{"Export", 2173}, {"Import", 2175}}},
    {{P(2), P(2), P(2, true), P(2, true), P(2, true), P(2, true), P(2, true)}, 2, {{"DispGetField", 2190}}},
    {{P(2), P(2), P(2), P(2, true), P(2, true), P(2, true), P(2, true), P(2, true)}, 2, {{"DispGetFieldAt", 2191}}},
    {{P(2)}, 2, {{"DDEError", 2212}}},
    {{P(2), P(1), P(2)}, 0, {{"DDEExecute", 2211}}},
    {{P(2), P(1), P(1, true)}, 2, {{"DDEAdvise", 2072}}},
  };
  return rows;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = Lower(a[i]);
    const char y = Lower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::vector<BuiltinEntry> SortedEntries() {
  std::vector<BuiltinEntry> entries;
  for (const Row& row : Rows()) {
    for (const Named& named : row.entries) {
      BuiltinEntry entry;
      entry.name = named.name;
      entry.id = named.id;
      entry.resultType = row.result;
      entry.count = row.variable ? kVariableCount : static_cast<int32_t>(row.params.size());
      std::copy(row.params.begin(), row.params.end(), entry.params.begin());
      entries.push_back(entry);
    }
  }
  std::sort(entries.begin(), entries.end(), [](const BuiltinEntry& a, const BuiltinEntry& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.id < b.id;
  });
  return entries;
}

}  // namespace

std::span<const BuiltinEntry> BuiltinCatalogue() {
  static const std::vector<BuiltinEntry> entries = SortedEntries();
  return entries;
}

std::span<const BuiltinEntry> BuiltinOverloads(std::string_view name) {
  const std::span<const BuiltinEntry> all = BuiltinCatalogue();
  const auto first = std::lower_bound(all.begin(), all.end(), name, [](const BuiltinEntry& entry, std::string_view key) {
    return CompareNoCase(entry.name, key) < 0;
  });
  auto last = first;
  while (last != all.end() && CompareNoCase(last->name, name) == 0) ++last;
  return all.subspan(static_cast<size_t>(first - all.begin()), static_cast<size_t>(last - first));
}

bool IsBuiltinName(std::string_view name) { return !BuiltinOverloads(name).empty(); }

int32_t ConversionCost(int32_t from, int32_t to) {
  if (from == to || to == kTypeAny) return 0;
  switch (from) {
    case kTypeString: return to == kTypeVariant ? 1 : kCostRefused;
    case kTypeInteger:
    case kTypeLong: return to == kTypeString ? kCostRefused : 2;
    case kTypeSingle:
      if (to == kTypeInteger) return 1;
      return to == kTypeString ? kCostRefused : 2;
    case kTypeDouble:
      if (to == kTypeLong || to == kTypeVariant) return 1;
      return to == kTypeString ? kCostRefused : 2;
    case kTypeVariant: return 1;
    default: return kCostRefused;
  }
}

int32_t EntryCost(const BuiltinEntry& entry, std::span<const BuiltinArgument> arguments) {
  int32_t cost = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (static_cast<int32_t>(i) >= entry.count) {
      cost = kCostRefused;
      break;
    }
    cost += ConversionCost(arguments[i].type, entry.params[i].type);
    if (entry.params[i].byReference && !arguments[i].variable) cost = kCostRefused;
  }
  if (static_cast<int32_t>(arguments.size()) != entry.count) cost = kCostRefused;
  return cost;
}

const BuiltinEntry* FindBuiltin(std::string_view name, std::span<const BuiltinArgument> arguments) {
  const std::span<const BuiltinEntry> overloads = BuiltinOverloads(name);
  if (overloads.empty()) return nullptr;
  const BuiltinEntry* best = nullptr;
  int32_t bestCost = kCostRefused;
  for (const BuiltinEntry& entry : overloads) {
    const int32_t cost = EntryCost(entry, arguments);
    if (cost < bestCost) {
      best = &entry;
      bestCost = cost;
    }
  }
  return best != nullptr ? best : &overloads.front();
}

}  // namespace ql::script::compiler
