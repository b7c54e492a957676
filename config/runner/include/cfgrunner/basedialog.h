// The dialog classes of the configuration module's dialogs whose controls
// are objects of their own: a TBaseDialog runs its template modally
// through one dialog procedure, and subclasses the TBaseControls made for
// it when the dialog starts, so that each control's messages reach its
// object first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace ql::cfg {

class TBaseControl;

class TBaseDialog {
 public:
  TBaseDialog(HINSTANCE instance, HWND parent, int templateId);
  virtual ~TBaseDialog();
  TBaseDialog(const TBaseDialog&) = delete;
  TBaseDialog& operator=(const TBaseDialog&) = delete;

  // Called once at WM_INITDIALOG; the base subclasses every control, in
  // the order they were made. An override calls the base first.
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);
  // Every later message: the dialog procedure's answer. The base ends the
  // dialog with 1 for IDOK and 2 for IDCANCEL and answers 0.
  virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Called right after OnInitDialog.
  virtual void OnInitDone();

  // DialogBoxParamW of the template with BaseDialogProc and this object.
  INT_PTR DoModal();
  void EndDialog(INT_PTR result);
  // The dialog owns the control from now on.
  void AddControl(TBaseControl* control);

  HWND Window() const { return window_; }
  HINSTANCE Instance() const { return instance_; }
  HWND Parent() const { return parent_; }
  int TemplateId() const { return templateId_; }

 private:
  friend INT_PTR BaseDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  HWND parent_;
  int templateId_;
  std::vector<std::unique_ptr<TBaseControl>> controls_;
  HWND window_ = nullptr;
};

// One control of a TBaseDialog, made with new: the dialog it is given owns
// it from its construction on.
class TBaseControl {
 public:
  TBaseControl(TBaseDialog* owner, int id);
  virtual ~TBaseControl();
  TBaseControl(const TBaseControl&) = delete;
  TBaseControl& operator=(const TBaseControl&) = delete;

  // The messages of the control's window; the base hands them to the
  // procedure it replaced (DefWindowProcW when none).
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The control of the dialog's template with the id takes this object's
  // procedure; an id the template lacks leaves the object without a
  // window.
  void Subclass();

  int Id() const { return id_; }
  TBaseDialog* Owner() const { return owner_; }
  HWND Window() const { return window_; }

 private:
  int id_;
  TBaseDialog* owner_;
  WNDPROC previous_ = nullptr;
  HWND window_ = nullptr;
};

// A combo box as an object; its calls do nothing (GetCurSel answers -1)
// while it has no window.
class TComboBox : public TBaseControl {
 public:
  using TBaseControl::TBaseControl;
  void SetCurSel(int index);
  void AddString(const std::u16string& text);
  int GetCurSel() const;
};

// The one dialog procedure of every TBaseDialog: WM_INITDIALOG keeps the
// object (its lParam) in the window's user data; later messages go to its
// OnMessage, and messages before it (WM_SETFONT) to none.
INT_PTR BaseDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure of every subclassed control: its object's WindowProc.
LRESULT BaseControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ql::cfg
