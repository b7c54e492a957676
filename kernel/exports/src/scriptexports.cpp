// Scripts and the macro recorder: each export one operation of the session.
// The script operations take narrow text, so their W twins convert first.
#include "api/exports.h"
#include "exportframe.h"

using namespace ql;

QL_EXPORT int32_t RunScriptM(uint64_t session, const char* text, const char* origin, const char* file,
                             uint64_t* script) {
  return ql::WithSession(session, u"RunScriptM", [&](TSession& s) {
    return s.RunScript(text, origin, file, "", script, kScriptKindPlain);
  });
}

QL_EXPORT int32_t RunScriptW(uint64_t session, const char16_t* text, const char16_t* origin, const char16_t* file,
                             uint64_t* script) {
  const ql::NarrowArgument narrowText(text);
  const ql::NarrowArgument narrowOrigin(origin);
  const ql::NarrowArgument narrowFile(file);
  return ql::WithSession(session, u"RunScriptW", [&](TSession& s) {
    return s.RunScript(narrowText.Get(), narrowOrigin.Get(), narrowFile.Get(), "", script, kScriptKindPlain);
  });
}

QL_EXPORT int32_t VerifyScriptM(uint64_t session, const char* text, const char* origin, const char* file) {
  return ql::WithSession(session, u"VerifyScriptM", [&](TSession& s) { return s.VerifyScript(text, origin, file); });
}

QL_EXPORT int32_t VerifyScriptW(uint64_t session, const char16_t* text, const char16_t* origin,
                                const char16_t* file) {
  const ql::NarrowArgument narrowText(text);
  const ql::NarrowArgument narrowOrigin(origin);
  const ql::NarrowArgument narrowFile(file);
  return ql::WithSession(session, u"VerifyScriptW", [&](TSession& s) {
    return s.VerifyScript(narrowText.Get(), narrowOrigin.Get(), narrowFile.Get());
  });
}

QL_EXPORT int32_t CancelScript(uint64_t session, uint64_t script) {
  return ql::WithSession(session, u"CancelScript", [&](TSession& s) { return s.CancelScript(script); });
}

QL_EXPORT int32_t GetActiveScriptCount(uint64_t session, uint64_t* count) {
  return ql::WithSession(session, u"GetActiveScriptCount", [&](TSession& s) {
    if (count) *count = s.Scripts().Count();
    return TE_OK;
  });
}

QL_EXPORT int32_t GetActiveScriptsW(uint64_t session, ActiveScriptRecordW* records, uint64_t count,
                                    uint64_t* total) {
  return ql::WithSession(session, u"GetActiveScriptsW",
                         [&](TSession& s) { return s.GetActiveScriptsW(records, count, total); });
}

QL_EXPORT int32_t GetActiveScriptsM(uint64_t session, ActiveScriptRecordM* records, uint64_t count,
                                    uint64_t* total) {
  return ql::WithSession(session, u"GetActiveScriptsM",
                         [&](TSession& s) { return s.GetActiveScriptsM(records, count, total); });
}

QL_EXPORT int32_t StartMacroRecording(uint64_t session) {
  return ql::WithSession(session, u"StartMacroRecording", [](TSession& s) { return s.StartMacroRecording(); });
}

QL_EXPORT int32_t StopMacroRecording(uint64_t session) {
  return ql::WithSession(session, u"StopMacroRecording", [](TSession& s) { return s.StopMacroRecording(); });
}

QL_EXPORT int32_t SaveMacroRecordingM(uint64_t session, const char* file) {
  const std::string name = file ? file : "";
  return ql::WithSession(session, u"SaveMacroRecordingM", [&](TSession& s) { return s.SaveMacroRecording(name); });
}

QL_EXPORT int32_t SaveMacroRecordingW(uint64_t session, const char16_t* file) {
  const ql::NarrowArgument name(file);
  return ql::WithSession(session, u"SaveMacroRecordingW", [&](TSession& s) {
    return s.SaveMacroRecording(name.Get() ? name.Get() : "");
  });
}
