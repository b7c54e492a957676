/*
 * Builds, as plain data, the registry entries by which COM finds the control by class id or by
 * name. Nothing is written here: Registration in exports.cpp passes in the library's path, and the
 * result goes to Register or Unregister, so both work from the same list.
 */
#include "qln4ax/controlregistration.h"

namespace ql::qln4ax {
namespace {

constexpr char16_t kName[] = u"Quillon4 ActiveX Control";
constexpr char16_t kProgId[] = u"Qln4ax.Quillon4.1";
constexpr char16_t kIndependentProgId[] = u"Qln4ax.Quillon4";
// OLEMISC_SETCLIENTSITEFIRST, OLEMISC_ACTIVATEWHENVISIBLE, OLEMISC_INSIDEOUT,
// OLEMISC_CANTLINKINSIDE and OLEMISC_RECOMPOSEONRESIZE.
constexpr char16_t kMiscStatus[] = u"131473";

}  // namespace

automation::ClassRegistration ControlRegistration(const std::u16string& libraryPath) {
  using automation::GuidText;
  const std::u16string classId = GuidText(CLSID_Quillon4);
  const std::u16string classKey = u"CLSID\\" + classId;
  // String objects rather than the arrays, since two arrays cannot be joined with +.
  const std::u16string progId = kProgId;
  const std::u16string independent = kIndependentProgId;
  // Keys with nullopt are markers that count by being there. MiscStatus\1 is for the content
  // aspect, its flags adding up as 131072 + 256 + 128 + 16 + 1 = 131473; other aspects get 0. The
  // three owned roots are the parents of every key listed, so a key added elsewhere needs its own
  // root there.
  return automation::ClassRegistration{
      .keys =
          {
              {progId, kName, {}},
              {progId + u"\\CLSID", classId, {}},
              {progId + u"\\Insertable", std::nullopt, {}},
              {independent, kName, {}},
              {independent + u"\\CLSID", classId, {}},
              {independent + u"\\CurVer", progId, {}},
              {classKey, kName, {}},
              {classKey + u"\\ProgID", progId, {}},
              {classKey + u"\\VersionIndependentProgID", independent, {}},
              {classKey + u"\\Programmable", std::nullopt, {}},
              {classKey + u"\\InprocServer32", libraryPath, {{u"ThreadingModel", u"Apartment"}}},
              {classKey + u"\\Control", std::nullopt, {}},
              {classKey + u"\\Insertable", std::nullopt, {}},
              {classKey + u"\\MiscStatus", u"0", {}},
              {classKey + u"\\MiscStatus\\1", kMiscStatus, {}},
              {classKey + u"\\TypeLib", GuidText(LIBID_QLN4AXLib), {}},
              {classKey + u"\\Version", u"1.0", {}},
          },
      .owned = {progId, independent, classKey},
  };
}

}  // namespace ql::qln4ax
