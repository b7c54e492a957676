#include "guifonts/fontcreator.h"

#include "framework/debuglog.h"
#include "guifonts/fontsowner.h"
#include "runtime/tracegroups.h"

namespace ql {
namespace {

constexpr WORD kFontTraceLevel = 4;

}  // namespace

TFontFace& TFontCreator::FindFace(const TFontRequest& request) {
  for (const auto& face : faces_)
    if (face->Serves(request)) return *face;
  faces_.push_back(std::make_unique<TFontFace>(owner_, request));
  return *faces_.back();
}

HFONT TFontCreator::CreateFont(const TFontRequest& request, int32_t height, int32_t width, int32_t& actualHeight,
                               int32_t& actualWidth, FontInfo* info) {
  TFontFace& face = FindFace(request);
  HFONT font = nullptr;
  if (const FittedSize* fitted = face.FindFitted(height, width)) {
    font = face.CreateCached(*fitted);
    actualHeight = fitted->actualHeight;
    actualWidth = fitted->actualWidth;
  } else {
    int32_t fittedHeight = height;
    int32_t fittedWidth = width;
    font = face.CreateSized(fittedHeight, fittedWidth, request.fitMode);
    if (font) {
      actualHeight = fittedHeight;
      actualWidth = fittedWidth;
    }
  }
  if (info) *info = face.Info();
  if (TDebugLog* log = owner_.FontTraceLog())
    log->Print(kFontTraceLevel, kTraceFont,
               u"TFontCreator::CreateFont : Facename=\"%s\", Required=(w=%d,h=%d), Actual=(w=%d,h=%d)",
               request.faceName, width, height, actualWidth, actualHeight);
  return font;
}

}  // namespace ql
