#include "qln4com/corekernelregistration.h"

namespace ql::qln4com {
namespace {

constexpr char16_t kName[] = u"Quillon Core kernel";
constexpr char16_t kProgId[] = u"Quillon4.CoreKernel.1";
constexpr char16_t kIndependentProgId[] = u"Quillon4.CoreKernel";

}  // namespace

automation::ClassRegistration CoreKernelRegistration(const std::u16string& libraryPath) {
  using automation::GuidText;
  const std::u16string classId = GuidText(CLSID_CoreKernel);
  const std::u16string classKey = u"CLSID\\" + classId;
  const std::u16string progId = kProgId;
  const std::u16string independent = kIndependentProgId;
  return automation::ClassRegistration{
      .keys =
          {
              {progId, kName, {}},
              {progId + u"\\CLSID", classId, {}},
              {independent, kName, {}},
              {independent + u"\\CLSID", classId, {}},
              {independent + u"\\CurVer", progId, {}},
              {classKey, kName, {}},
              {classKey + u"\\ProgID", progId, {}},
              {classKey + u"\\VersionIndependentProgID", independent, {}},
              {classKey + u"\\Programmable", std::nullopt, {}},
              {classKey + u"\\InprocServer32", libraryPath, {{u"ThreadingModel", u"Apartment"}}},
              {classKey + u"\\TypeLib", GuidText(LIBID_QLN4COMLib), {}},
          },
      .owned = {progId, independent, classKey},
  };
}

}  // namespace ql::qln4com
