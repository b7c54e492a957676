// The settings taking effect: the defaults, the load and save of the
// session configuration, the notification after every change and
// ApplyProperties.
#include <algorithm>

#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "ibm3270/codepagerecords.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

// Every change of settings ends here: GroupAfterSet and SetDefaults both call it. It rebuilds the
// engine's settings from the session's, so it can be run again at any time.
void Em3270::ApplyProperties() {
  Term3270Settings& s = settings3270_;
  // Code pages 0 and 950 become 37 in the settings themselves, since s is a reference; whatever
  // reads them later sees 37 too.
  if (s.DBCSPrimaryCodePage == 0 || s.DBCSPrimaryCodePage == 950) s.DBCSPrimaryCodePage = 37;
  if (s.DBCSAltCodePage == 0 || s.DBCSAltCodePage == 950) s.DBCSAltCodePage = 37;
  s.DBCSCodePage = s.DBCSPrimaryCodePage;
  const auto models = DisplayModels();
  // The clamp keeps models[model] in bounds: a Personality of -1 gives model 0, and one past the
  // end gives the last model.
  const int32_t model = std::clamp<int32_t>(s.Personality, 0, static_cast<int32_t>(models.size()) - 1);
  EngineSettings& engine = Settings();
  engine.modelNumber = model;
  engine.fujitsuOrderSet = s.Fuj_mode;
  engine.useNumeric = s.UseNumeric;
  engine.dottedInputFields = s.Dot;
  engine.doubleByteEnabled = s.DBCSEnabled;
  engine.inputModeFollowsScreen = s.DBCSInputModeFollowsScreen;
  engine.primaryCodePage = s.DBCSPrimaryCodePage;
  engine.dataStreamTrace = s.DoDebug;
  engine.fdsMode = model >= kFirstFujitsuModel && s.Fuj_mode == 2 && !s.ExtendedDataStream;
  engine.screenSizeSwitching = s.ScreenSizeSwitching;
  engine.extendedAttributes = s.ExtendedAttributes;
  engine.insertModePersist = s.InsertModePersist;
  SetCurrentCodePage(s.DBCSPrimaryCodePage);
  BuildCodePageTables();
  const bool japanese = IsJapaneseCodePage(s.DBCSCodePage) && s.MapBackslashToYen;
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpPropSetValueW, 190, u"JapaneseFontMapping", uint32_t{2},
              static_cast<const void*>(japanese ? u"true" : u"false"));
  wordWrapActive_ = s.WordWrapEnabled && !s.DBCSEnabled && s.WordWrap;
  // The size is applied only when the model changes; with the same model just the status base is
  // rebuilt.
  if (model == appliedModel_) {
    BuildStatusBase();
  } else {
    appliedModel_ = model;
    ApplyModelSize(models[model].rows, models[model].columns, HasAlternateSize(model));
  }
  // A queue that is switched on holds at least one entry, so a TypeAheadSize of 0 or -5 gives 1;
  // switched off it gets size 0.
  typeAhead_.Resize(s.TypeAhead ? static_cast<size_t>(std::max(s.TypeAheadSize, 1)) : 0);
  // Only the low four bits are a colour: 0x1F gives 15.
  const auto statusColour = [](int32_t value) { return static_cast<uint8_t>(value & 0x0F); };
  statusAttr_ = {0x20, statusColour(s.Status_background), statusColour(s.Status_foreground)};
  alertAttr_ = {0x20, statusColour(s.Status_background), 4};
  statusRedraw_ = true;
  // Forced, because RefreshDisplay returns early when the screen is not dirty, and a change of
  // settings does not make it so.
  RefreshDisplay(true);
}

// The converted palettes are copied into the engine's colours before ApplyProperties, which ends
// with a full redraw.
void Em3270::GroupAfterSet() {
  ConvertColours();
  ColourSettings& colours = Colours();
  colours.baseColours = FieldPalette();
  colours.normalClassColour = FujitsuPalette()[0];
  colours.intensifiedClassColour = FujitsuPalette()[1];
  colours.detectableClassColour = FujitsuPalette()[2];
  ApplyProperties();
}

void Em3270::SetValueList(std::u16string_view property, std::u16string_view values) {
  SetPropertyValueList(property, values);
}

void Em3270::SetDefaults(uint64_t, uint64_t, uint64_t) { ApplyProperties(); }

void Em3270::Load(const char16_t*) {}

void Em3270::AfterLoad(const char16_t* configFile, uint64_t) {
  // The kernel binds the module only after opening it, so the periodic
  // notification asked for at the open may not have reached the session's
  // link; asked for again here, with the module bound.
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpEventEnable, 0, kEventFlagPeriodicNotify, 1);
  SetDefaults(0, 0, 0);
  // A null name becomes an empty view, which then also skips the loading of the character maps.
  const std::u16string_view file = configFile ? std::u16string_view(configFile) : std::u16string_view();
  LoadNotify(file, -1);
  Session().SetCharMapSet(settings3270_.LanguageName);
  if (!file.empty()) {
    Session().LoadCharMaps(kSection, CharMaps(), configFile, Session().CharMapSet().c_str());
  }
  // ApplyProperties worked this out before LoadNotify ran, so it is done again from the settings
  // as they stand now.
  wordWrapActive_ = settings3270_.WordWrapEnabled && !settings3270_.DBCSEnabled && settings3270_.WordWrap;
}

void Em3270::Save(const char16_t* configFile) {
  // A string view must not be built from a null pointer, so a null name is passed on as an empty
  // one.
  SaveNotify(configFile ? std::u16string_view(configFile) : std::u16string_view(), -1);
}

}  // namespace ql::ibm3270
