// The client-certificate picker (dialog 147) in-process on the test's X
// server, over certificate stores and files the test CA makes in the
// test's home: which store and certificate it selects, what each store
// type lists, when it lists again, the question OK asks without a
// certificate, and what the property holds afterwards.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cfgrunner/certificatedialog.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "testing/testca.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using namespace certificatedlg;
using ql::testing::CertificateRequest;
using ql::testing::TestCa;
using ql::testing::TestCredential;

void Notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void Choose(HWND dialog, int id, int row) {
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, id, CBN_SELCHANGE);
}
// The user's typing into an edit, then leaving it.
void Type(HWND dialog, int id, const std::u16string& text) {
  SetDlgItemTextW(dialog, id, text.c_str());
  SendDlgItemMessageW(dialog, id, EM_SETMODIFY, TRUE, 0);
  Notify(dialog, id, EN_KILLFOCUS);
}
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}
LRESULT Row(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }
std::vector<std::u16string> Rows(HWND dialog, int id) {
  std::vector<std::u16string> rows;
  const LRESULT count = SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    std::u16string text(SendDlgItemMessageW(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) + 1, u'\0');
    SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.pop_back();
    rows.push_back(text);
  }
  return rows;
}
bool Shown(HWND dialog, int id) { return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

using Names = std::vector<std::u16string>;

CertificateRequest Client(const std::string& commonName, const std::string& organization = "Quillon Tests") {
  CertificateRequest request;
  request.commonName = commonName;
  request.organization = organization;
  request.forClient = true;
  return request;
}

// Answers the file chooser with a path and keeps its title.
class AnsweredChooser : public wxExpectModalBase<wxFileDialog, AnsweredChooser> {
 public:
  AnsweredChooser(std::string path, wxString& title) : path_(std::move(path)), title_(&title) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    *title_ = dialog->GetMessage();
    dialog->SetPath(wxString::FromUTF8(path_));
    return wxID_OK;
  }

 private:
  std::string path_;
  wxString* title_;
};

class CertificateDialogTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    answers_.emplace();
  }
  void TearDown() override {
    answers_.reset();
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  std::string WriteToStore(const std::string& store, const std::string& name, const std::string& bytes) {
    return Home().WriteFile(".config/quillon/certstores/" + store + "/" + name, bytes);
  }
  // The dialog on the property; `act` at its start should end it.
  INT_PTR Edit(TSslCertificateProperty& property, std::function<void(HWND)> act) {
    gui::ObserveDialogs([&](HWND dialog) { act(dialog); });
    CertDialogState state(property, &runner_);
    const INT_PTR result = RunCertificateDialog(Owner(), state);
    gui::ObserveDialogs(nullptr);
    return result;
  }

  // Message boxes are answered (OK unless queued otherwise) and kept.
  ql::testing::ModalAnswers& Answers() { return *answers_; }

  TestCa ca_;
  TConfigRunner runner_;
  std::optional<ql::testing::ModalAnswers> answers_;
};

TSslCertificateProperty Property(int32_t type, const std::u16string& store, const std::u16string& subject = {},
                                 const std::u16string& password = {}) {
  TSslCertificateProperty property;
  property.storeType = type;
  property.store = store;
  property.subject = subject;
  property.storePassword = password;
  return property;
}

TEST(CertCommonNameTest, TheTextAfterCnUpToTheNextCommaOrTheWholeSubject) {
  const struct {
    std::u16string_view subject;
    std::u16string_view name;
  } cases[] = {
      {u"CN=Alice, O=Quillon Tests", u"Alice"},
      {u"O=Quillon Tests, CN=Bob", u"Bob"},
      {u"O=Only An Organisation, C=GB", u"O=Only An Organisation, C=GB"},
      {u"CN=", u""},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CertCommonName(c.subject), c.name) << Utf16ToUtf8(c.subject);
}

// A store name that is not among the stores takes the first store; its
// certificates are listed and the first one becomes the subject. Another
// store chosen lists its own; OK stores the store shown.
TEST_F(CertificateDialogTest, AnUnknownStoreSelectsTheFirstStoreAndItsCertificates) {
  WriteToStore("Alpha", "alice.pem", ca_.Issue(Client("Alice")).CertificatePem());
  WriteToStore("Beta", "bob.pem", ca_.Issue(Client("Bob")).CertificatePem());
  TSslCertificateProperty property = Property(kCertStoreSystem, u"Gamma", u"CN=Nobody");
  // Once on the screen the dialog is kept with the test's artefacts, then
  // OK pressed.
  HWND shown = nullptr;
  const ql::testing::WhenDialogOpens screenshot("SSL Certificate", [&](wxDialog& opened) {
    opened.Raise();
    opened.Update();
    ql::testing::RunUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("certificate-dialog-147.png")));
    Notify(shown, IDOK, BN_CLICKED);
  });
  const INT_PTR result = Edit(property, [&](HWND dialog) {
    EXPECT_EQ(ql::testing::WindowText(dialog), u"SSL Certificate");
    EXPECT_EQ(Rows(dialog, kStoreType), (Names{u"(none)", u"Certificate store", u"PEM", u"DER", u"PKCS12"}));
    EXPECT_EQ(Row(dialog, kStoreType), 1);
    EXPECT_TRUE(Shown(dialog, kStore) && Shown(dialog, kStoreLabel));
    EXPECT_FALSE(Shown(dialog, kFile) || Shown(dialog, kBrowse) || Shown(dialog, kFileLabel));
    EXPECT_EQ(Rows(dialog, kStore), (Names{u"Alpha", u"Beta"}));
    EXPECT_EQ(Row(dialog, kStore), 0);
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Alice"}));
    EXPECT_EQ(Row(dialog, kCertificate), 0);
    Choose(dialog, kStore, 1);
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Bob"}));
    shown = dialog;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(property.storeType, kCertStoreSystem);
  EXPECT_EQ(property.store, u"Beta");
  EXPECT_EQ(property.subject, u"CN=Bob, O=Quillon Tests");
  EXPECT_TRUE(Answers().Boxes().empty());
}

// The store name kept selects its store by a prefix match, and that store
// is listed; of two certificates with the property's subject the later
// one is selected.
TEST_F(CertificateDialogTest, TheLaterOfTwoCertificatesOfTheSubjectIsSelected) {
  WriteToStore("Alpha", "a.pem", ca_.Issue(Client("Carol")).CertificatePem());
  WriteToStore("Mine", "a.pem", ca_.Issue(Client("Alice")).CertificatePem());
  WriteToStore("Mine", "b.pem", ca_.Issue(Client("Alice")).CertificatePem());
  WriteToStore("Mine", "c.pem", ca_.Issue(Client("Carol")).CertificatePem());
  TSslCertificateProperty property = Property(kCertStoreSystem, u"mi", u"CN=Alice, O=Quillon Tests");
  const INT_PTR result = Edit(property, [](HWND dialog) {
    EXPECT_EQ(Row(dialog, kStore), 1);
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Alice", u"Alice", u"Carol"}));
    EXPECT_EQ(Row(dialog, kCertificate), 1);
    Choose(dialog, kCertificate, 2);
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(property.store, u"Mine");
  EXPECT_EQ(property.subject, u"CN=Carol, O=Quillon Tests");
}

// "(none)" disables the file, password and certificate controls; OK asks
// nothing. Cancel leaves the caller to drop the property.
TEST_F(CertificateDialogTest, NoneDisablesTheControlsAndOkAsksNothing) {
  const std::string pem = Home().WriteFile("alice.pem", ca_.Issue(Client("Alice")).CertificatePem());
  for (const bool ok : {true, false}) {
    TSslCertificateProperty property = Property(kCertStorePem, Utf8ToUtf16(pem));
    Answers().Clear();
    const INT_PTR result = Edit(property, [ok](HWND dialog) {
      for (const int id : {kFile, kPassword, kCertificate, kBrowse}) EXPECT_TRUE(Enabled(dialog, id)) << id;
      EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Alice"}));
      Choose(dialog, kStoreType, 0);
      for (const int id : {kFile, kPassword, kCertificate, kBrowse}) EXPECT_FALSE(Enabled(dialog, id)) << id;
      EXPECT_TRUE(Shown(dialog, kFile)) << "the file controls stay in place";
      EXPECT_TRUE(Rows(dialog, kCertificate).empty());
      Choose(dialog, kCertificate, -1);
      Notify(dialog, ok ? IDOK : IDCANCEL, BN_CLICKED);
    });
    EXPECT_EQ(result, ok ? IDOK : IDCANCEL);
    EXPECT_TRUE(Answers().Boxes().empty());
    EXPECT_EQ(property.storeType, kCertStoreNone);
    EXPECT_EQ(property.subject, u"");
  }
}

// PEM and DER files list their certificates; a PKCS#12 file only with its
// password, typed into the password field; a wrong one lists nothing and
// keeps the subject.
TEST_F(CertificateDialogTest, EachFileTypeListsItsCertificates) {
  const TestCredential alice = ca_.Issue(Client("Alice"));
  const TestCredential bob = ca_.Issue(Client("Bob"));
  const std::string pem = Home().WriteFile("two.pem", alice.CertificatePem() + bob.CertificatePem());
  const std::string der = Home().WriteFile("alice.der", alice.Der());
  const std::string p12 = Home().WriteFile("bob.p12", bob.Pkcs12("s3cret", false, {&ca_.Authority()}));
  const struct {
    int32_t type;
    std::string file;
    std::u16string password;
    Names listed;
  } cases[] = {
      {kCertStorePem, pem, u"", {u"Alice", u"Bob"}},
      {kCertStoreDer, der, u"", {u"Alice"}},
      {kCertStoreP12, p12, u"s3cret", {u"Bob", u"Quillon Test CA"}},
      {kCertStoreP12, p12, u"wrong", {}},
      {kCertStoreP12, p12, u"", {}},
  };
  for (const auto& c : cases) {
    TSslCertificateProperty property = Property(kCertStoreNone, {}, u"CN=Before");
    const INT_PTR result = Edit(property, [&](HWND dialog) {
      Choose(dialog, kStoreType, c.type);
      EXPECT_TRUE(Shown(dialog, kFile) && Shown(dialog, kBrowse) && Shown(dialog, kFileLabel));
      EXPECT_FALSE(Shown(dialog, kStore));
      Type(dialog, kFile, Utf8ToUtf16(c.file));
      if (!c.password.empty()) Type(dialog, kPassword, c.password);
      EXPECT_EQ(Rows(dialog, kCertificate), c.listed);
      Notify(dialog, IDCANCEL, BN_CLICKED);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(property.subject, c.listed.empty() ? u"CN=Before" : u"CN=" + c.listed[0] + u", O=Quillon Tests")
        << c.file;
    EXPECT_EQ(property.storePassword, c.password);
  }
}

// Leaving the file field lists the file again only when it was edited;
// "..." lists the file chosen at once.
TEST_F(CertificateDialogTest, OnlyAnEditedOrChosenFileIsListedAgain) {
  const std::string first = Home().WriteFile("first.pem", ca_.Issue(Client("Alice")).CertificatePem());
  const std::string second = Home().WriteFile("second.pem", ca_.Issue(Client("Bob")).CertificatePem());
  const std::string third = Home().WriteFile("third.pem", ca_.Issue(Client("Carol")).CertificatePem());
  TSslCertificateProperty property = Property(kCertStorePem, Utf8ToUtf16(first));
  wxString title;
  const INT_PTR result = Edit(property, [&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog, kFile), Utf8ToUtf16(first));
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Alice"}));
    Home().WriteFile("first.pem", ca_.Issue(Client("Dave")).CertificatePem());
    Notify(dialog, kFile, EN_KILLFOCUS);
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Alice"})) << "not listed again";
    Type(dialog, kFile, Utf8ToUtf16(second));
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Bob"}));
    wxTEST_DIALOG(Notify(dialog, kBrowse, BN_CLICKED), AnsweredChooser(third, title));
    EXPECT_EQ(TextOf(dialog, kFile), Utf8ToUtf16(third));
    EXPECT_EQ(SendDlgItemMessageW(dialog, kFile, EM_GETMODIFY, 0, 0), 0);
    EXPECT_EQ(Rows(dialog, kCertificate), (Names{u"Carol"}));
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(title, "Select a certificate file");
  EXPECT_EQ(property.store, Utf8ToUtf16(third));
  EXPECT_EQ(property.subject, u"CN=Carol, O=Quillon Tests");
}

// OK without a subject asks; Cancel keeps the dialog open, OK ends it.
TEST_F(CertificateDialogTest, OkWithoutACertificateAsksFirst) {
  const std::string missing = Home().Path("missing.pem");
  TSslCertificateProperty property = Property(kCertStorePem, Utf8ToUtf16(missing));
  ql::testing::ModalAnswers& answers = Answers();
  answers.Answer(wxID_CANCEL);
  answers.Answer(wxID_OK);
  bool stayed = false;
  const INT_PTR result = Edit(property, [&](HWND dialog) {
    EXPECT_TRUE(Rows(dialog, kCertificate).empty());
    Type(dialog, kPassword, u"typed");
    Notify(dialog, IDOK, BN_CLICKED);
    stayed = IsWindow(dialog) && answers.Boxes().size() == 1;
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(answers.Boxes().size(), 2u);
  EXPECT_EQ(answers.Boxes()[0].message, "No certificate has been selected. Are you sure?");
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(property.storePassword, u"typed");
  // The saved text form keeps the password only scrambled.
  std::u16string text;
  property.WriteText(text);
  EXPECT_NE(text.find(u"StorePassword="), std::u16string::npos);
  EXPECT_EQ(text.find(u"typed"), std::u16string::npos) << Utf16ToUtf8(text);
}

}  // namespace
}  // namespace ql::cfg::test
