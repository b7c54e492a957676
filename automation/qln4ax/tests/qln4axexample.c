/* A host program in C of the kind that drives the terminal control through
 * its header: it loads qln4ax.so by the path on its command line, makes a
 * control through the class object, calls Run through the entry table and
 * by name through IDispatch, sets and reads PreRunDisplayMode both ways,
 * calls a few members through the entry table (LastResult, CommConnect,
 * ConfigGetXML, a member of a later step) and finds one by name,
 * reads the extent of IQuillonEmbed, connects a sink of its own to the
 * events and lets it go, then releases everything. Without a window the
 * control has no kernel. It tells each step's result on its standard
 * output, one line each.
 *
 *   qln4axexample <path of qln4ax.so> */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "automation/automation.h"

/* ---- the sink: an IDispatch of the events, counting its references ---- */

typedef struct Sink {
  IDispatch face;
  ULONG references;
} Sink;

static HRESULT SinkQueryInterface(IDispatch* self, REFIID iid, void** object) {
  if (memcmp(iid, &IID_IUnknown, sizeof *iid) != 0 && memcmp(iid, &DIID__IQuillon4Events, sizeof *iid) != 0) {
    *object = NULL;
    return E_NOINTERFACE;
  }
  *object = self;
  ((Sink*)self)->references++;
  return S_OK;
}
static ULONG SinkAddRef(IDispatch* self) { return ++((Sink*)self)->references; }
static ULONG SinkRelease(IDispatch* self) { return --((Sink*)self)->references; }
static HRESULT SinkGetTypeInfoCount(IDispatch* self, UINT* count) {
  (void)self;
  *count = 0;
  return S_OK;
}
static HRESULT SinkGetTypeInfo(IDispatch* self, UINT index, LCID locale, ITypeInfo** info) {
  (void)self, (void)index, (void)locale, (void)info;
  return E_NOTIMPL;
}
static HRESULT SinkGetIDsOfNames(IDispatch* self, REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
  (void)self, (void)iid, (void)names, (void)count, (void)locale, (void)ids;
  return DISP_E_UNKNOWNNAME;
}
static HRESULT SinkInvoke(IDispatch* self, DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                          VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  (void)self, (void)iid, (void)locale, (void)flags, (void)arguments, (void)result, (void)exception, (void)argumentError;
  printf("event %d\n", (int)member);
  return S_OK;
}
static const IDispatchVtbl kSinkEntries = {SinkQueryInterface, SinkAddRef,        SinkRelease, SinkGetTypeInfoCount,
                                           SinkGetTypeInfo,    SinkGetIDsOfNames, SinkInvoke};

/* The HRESULT as the hexadecimal number hosts see. */
static unsigned Code(HRESULT result) { return (unsigned)result; }

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: qln4axexample <path of qln4ax.so>\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  DllGetClassObjectFunction getClassObject = (DllGetClassObjectFunction)dlsym(library, "DllGetClassObject");
  DllCanUnloadNowFunction canUnloadNow = (DllCanUnloadNowFunction)dlsym(library, "DllCanUnloadNow");
  IClassFactory* factory = NULL;
  printf("class object %x\n", Code(getClassObject(&CLSID_Quillon4, &IID_IClassFactory, (void**)&factory)));
  IQuillon4* control = NULL;
  printf("create %x\n", Code(factory->lpVtbl->CreateInstance(factory, NULL, &IID_IQuillon4, (void**)&control)));
  factory->lpVtbl->Release(factory);

  INT result = -1;
  HRESULT answer = control->lpVtbl->Run(control, &result);
  printf("run %x %d\n", Code(answer), (int)result);

  LPOLESTR names[] = {(LPOLESTR)u"rUN"};
  DISPID run = 0;
  answer = control->lpVtbl->GetIDsOfNames(control, &IID_NULL, names, 1, LOCALE_USER_DEFAULT, &run);
  printf("dispid %x %d\n", Code(answer), (int)run);
  DISPPARAMS none = {NULL, NULL, 0, 0};
  VARIANT value;
  memset(&value, 0, sizeof value);
  answer = control->lpVtbl->Invoke(control, run, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &value, NULL, NULL);
  printf("invoke run %x %d\n", Code(answer), (int)value.vt);

  control->lpVtbl->put_PreRunDisplayMode(control, 2);
  INT mode = -1;
  control->lpVtbl->get_PreRunDisplayMode(control, &mode);
  printf("mode %d\n", (int)mode);
  LPOLESTR modeName[] = {(LPOLESTR)u"PreRunDisplayMode"};
  DISPID modeId = 0;
  control->lpVtbl->GetIDsOfNames(control, &IID_NULL, modeName, 1, LOCALE_USER_DEFAULT, &modeId);
  VARIANT given;
  memset(&given, 0, sizeof given);
  given.vt = VT_I4;
  given.lVal = 1;
  DISPID putName = DISPID_PROPERTYPUT;
  DISPPARAMS put = {&given, &putName, 1, 1};
  answer = control->lpVtbl->Invoke(control, modeId, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put, NULL, NULL,
                                   NULL);
  memset(&value, 0, sizeof value);
  control->lpVtbl->Invoke(control, modeId, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value, NULL, NULL);
  printf("put %x mode %x %d\n", Code(answer), (unsigned)modeId, (int)value.lVal);

  /* The members through the entry table: without a window there is no
   * session: the members that need one answer 20000. */
  control->lpVtbl->put_LastResult(control, 77);
  INT last = 0;
  control->lpVtbl->get_LastResult(control, &last);
  result = -1;
  answer = control->lpVtbl->CommConnect(control, &result);
  control->lpVtbl->get_LastResult(control, &mode);
  printf("last %d connect %x %d last %d", (int)last, Code(answer), (int)result, (int)mode);
  BSTR text = NULL;
  result = -1;
  printf(" xml %x %d", Code(control->lpVtbl->ConfigGetXML(control, 0, &text, &result)), (int)result);
  result = -1;
  answer = control->lpVtbl->KbdText(control, NULL, &result);
  printf(" keys %x %d\n", Code(answer), (int)result);
  LPOLESTR readName[] = {(LPOLESTR)u"dispreadtext"};
  DISPID readId = 0;
  control->lpVtbl->GetIDsOfNames(control, &IID_NULL, readName, 1, LOCALE_USER_DEFAULT, &readId);
  printf("dispid %x\n", (unsigned)readId);

  IQuillonEmbed* embed = NULL;
  control->lpVtbl->QueryInterface(control, &IID_IQuillonEmbed, (void**)&embed);
  SIZE extent = {0, 0};
  embed->lpVtbl->GetExtent(embed, &extent);
  printf("extent %d %d\n", (int)extent.cx, (int)extent.cy);
  embed->lpVtbl->Release(embed);

  IConnectionPointContainer* container = NULL;
  control->lpVtbl->QueryInterface(control, &IID_IConnectionPointContainer, (void**)&container);
  IConnectionPoint* point = NULL;
  container->lpVtbl->FindConnectionPoint(container, &DIID__IQuillon4Events, &point);
  Sink sink = {{&kSinkEntries}, 1};
  DWORD cookie = 0;
  answer = point->lpVtbl->Advise(point, (IUnknown*)&sink.face, &cookie);
  printf("advise %x %u held %u\n", Code(answer), (unsigned)cookie, (unsigned)sink.references);
  printf("unadvise %x", Code(point->lpVtbl->Unadvise(point, cookie)));
  printf(" again %x\n", Code(point->lpVtbl->Unadvise(point, cookie)));
  point->lpVtbl->Release(point);
  container->lpVtbl->Release(container);

  printf("unload before %x", Code(canUnloadNow()));
  printf(" release %u", (unsigned)control->lpVtbl->Release(control));
  printf(" after %x sink %u\n", Code(canUnloadNow()), (unsigned)sink.references);
  dlclose(library);
  return 0;
}
