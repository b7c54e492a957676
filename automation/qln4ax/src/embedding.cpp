// IQuillonEmbed, the interface a host embeds the control by: the window
// made and destroyed (controlwindow.cpp), the keys offered before the host
// handles them, the extent the host keeps, the drawing (drawing.cpp).
#include <algorithm>
#include <iterator>

#include "platform/guiwindows.h"
#include "qln4ax/quillon4.h"

namespace ql::qln4ax {
namespace {

using automation::Entry;

// The keys the terminal has before the host can use them.
constexpr WPARAM kTerminalKeys[] = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};

}  // namespace

const IQuillonEmbedVtbl kQuillonEmbedEntries = {
    .QueryInterface = &automation::UnknownEntries<IQuillonEmbed>::QueryInterface,
    .AddRef = &automation::UnknownEntries<IQuillonEmbed>::AddRef,
    .Release = &automation::UnknownEntries<IQuillonEmbed>::Release,
    .CreateControlWindow = &Entry<IQuillonEmbed, &CQuillon4::CreateControlWindow>::Call,
    .DestroyControlWindow = &Entry<IQuillonEmbed, &CQuillon4::DestroyControlWindow>::Call,
    .TranslateAccelerator = &Entry<IQuillonEmbed, &CQuillon4::TranslateAccelerator>::Call,
    .GetExtent = &Entry<IQuillonEmbed, &CQuillon4::GetExtent>::Call,
    .SetExtent = &Entry<IQuillonEmbed, &CQuillon4::SetExtent>::Call,
    .Draw = &Entry<IQuillonEmbed, &CQuillon4::Draw>::Call,
};

HRESULT CQuillon4::TranslateAccelerator(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_KEYDOWN || std::find(std::begin(kTerminalKeys), std::end(kTerminalKeys), wParam) ==
                                   std::end(kTerminalKeys))
    return S_FALSE;
  // Taken when the terminal used the key, or when there is no kernel to
  // offer it to.
  if (!client_.entries.ProcessWindowsMessage) return S_OK;
  return client_.entries.ProcessWindowsMessage(client_.session, window_, WM_KEYDOWN, wParam, static_cast<uint64_t>(lParam)) == 0
             ? S_OK
             : S_FALSE;
}

HRESULT CQuillon4::GetExtent(SIZE* himetric) {
  if (!himetric) return E_POINTER;
  *himetric = extent_;
  return S_OK;
}

HRESULT CQuillon4::SetExtent(const SIZE* himetric) {
  if (!himetric) return E_POINTER;
  if (himetric->cx < 0 || himetric->cy < 0) return E_INVALIDARG;
  extent_ = *himetric;
  return S_OK;
}

}  // namespace ql::qln4ax
