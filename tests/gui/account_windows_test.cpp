// The registration and personal data windows without a service: what each
// refused input shows, which input takes the focus, what is emptied, and that
// a failed request keeps every input.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/common/FileUtil.h"
#include "gui/account/ChangeInfo.h"
#include "gui/account/RegisterUser.h"
#include "gui/account/ecLogin.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/Desktop.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "support/GuiFixture.h"

namespace zer {
namespace {

// The text shown whenever a request cannot reach the service. Any test that lets a window send a
// request expects exactly this one message in the record.
const QString kNetworkError = QStringLiteral("网络连接有误！暂时无法连接服务器或者服务器忙！");

// Finds a child of type W by object name. A missing child is recorded as a test failure naming the
// object, but the null pointer is still returned, so callers that dereference the result depend on
// the name being right.
template <typename W>
W* Child(QWidget& w, const char* name) {
  W* child = w.findChild<W*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Shorthand for line edits, which hold most of the inputs checked below.
QLineEdit* Edit(QWidget& w, const char* name) {
  return Child<QLineEdit>(w, name);
}

// Shows the window and waits until it is the active window, because the focus and key checks below
// need a window that really holds the keyboard focus. An ASSERT inside a void helper only returns
// from the helper, not from the calling test.
void Activate(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Each test gets a fresh program folder and a fresh message record. They are built before, and
// destroyed after, any window declared in the test body.
class RegisterWindowTest : public ::testing::Test {
 protected:
  // Puts the form into a state that passes every check: a name within the 10-character limit, two
  // matching six-character password pairs (the five-character cases are the ones refused), a real
  // name, a mail address, a real question and an answer. Each refusal case then spoils exactly one
  // input.
  static void FillGood(TFRegisterFrm& w) {
    Edit(w, "RzMaskEdit1")->setText(QStringLiteral("新用户1"));
    for (const char* name : {"RzMaskEdit2", "RzMaskEdit3"})
      Edit(w, name)->setText(QStringLiteral("login1"));
    for (const char* name : {"RzMaskEdit10", "RzMaskEdit11"})
      Edit(w, name)->setText(QStringLiteral("betting1"));
    Edit(w, "RzMaskEdit12")->setText(QStringLiteral("张三"));
    Edit(w, "RzMaskEdit13")->setText(QStringLiteral("zs@example.com"));
    // Index 3 is an actual question; index 0 is the placeholder that the window refuses.
    Child<QComboBox>(w, "RzComboBox1")->setCurrentIndex(3);
    Edit(w, "RzMaskEdit15")->setText(QStringLiteral("蓝色"));
  }
  test::ProgramFolder folder;
  ScriptedMessages messages;
};

// Expects 18 entries: the placeholder first, 16 questions, then one empty item at index 17.
TEST_F(RegisterWindowTest, OpensWithTheBuiltInQuestionsTermsTickedAndAgentHidden) {
  TFRegisterFrm w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("注册新用户－澜星ZENLOT彩票代购客户端"));
  auto* questions = Child<QComboBox>(w, "RzComboBox1");
  ASSERT_EQ(questions->count(), 18);
  EXPECT_EQ(questions->itemText(0), QStringLiteral("--请选择密码提示问题--"));
  EXPECT_EQ(questions->itemText(16), QStringLiteral("我最喜欢的一句影视台词?"));
  EXPECT_EQ(questions->itemText(17), QString());
  EXPECT_TRUE(Child<QCheckBox>(w, "CheckBox1")->isChecked());
  EXPECT_EQ(Child<QLabel>(w, "lb_agentname")->text(), QStringLiteral("zenlot"));
  EXPECT_EQ(w.Agent().id, "0");
  w.show();
  // Checked only after show(), because isVisible() is false for every child of a hidden window.
  EXPECT_FALSE(Child<QLabel>(w, "lb_agentname")->isVisible());
  for (const char* name : {"RzMaskEdit2", "RzMaskEdit3", "RzMaskEdit10", "RzMaskEdit11"}) {
    EXPECT_EQ(Edit(w, name)->maxLength(), 15) << name;
    EXPECT_EQ(Edit(w, name)->echoMode(), QLineEdit::Password) << name;
  }
  EXPECT_EQ(Edit(w, "RzMaskEdit1")->maxLength(), 10);

  w.LoadQuestions();  // no service: the built-in list stays
  // Exactly one message, and the failed load leaves the built-in list untouched.
  EXPECT_EQ(messages.texts(), QStringList{kNetworkError});
  EXPECT_EQ(questions->count(), 18);
}

TEST_F(RegisterWindowTest, EachRefusalShowsItsTextFocusesItsInputAndEmptiesPasswordPairs) {
  // A case names a spoiling function, the expected text, the widget that must end up with the
  // focus (null when focus is not checked), and up to two edits that must end empty. An empty
  // brace list leaves both emptied slots null.
  const struct {
    const char* what;
    void (*spoil)(TFRegisterFrm&);
    const char16_t* message;
    const char* focus;
    const char* emptied[2];
  } cases[] = {
      {"no name",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit1")->clear(); },
       u"用户名不能为空!",
       "RzMaskEdit1",
       {}},
      {"short login password",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit2")->setText(QStringLiteral("12345")); },
       u"普通密码长度不正确!",
       "RzMaskEdit2",
       {"RzMaskEdit2", "RzMaskEdit3"}},
      {"login confirmation",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit3")->setText(QStringLiteral("login2")); },
       u"普通密码与其确认密码不一致!",
       "RzMaskEdit2",
       {"RzMaskEdit2", "RzMaskEdit3"}},
      {"short betting password",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit10")->setText(QStringLiteral("12345")); },
       u"投注密码长度不正确!",
       "RzMaskEdit10",
       {"RzMaskEdit10", "RzMaskEdit11"}},
      {"betting confirmation",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit11")->setText(QStringLiteral("betting2")); },
       u"投注密码与其确认密码不一致!",
       "RzMaskEdit10",
       {"RzMaskEdit10", "RzMaskEdit11"}},
      {"no real name",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit12")->clear(); },
       u"真实姓名不能为空!",
       "RzMaskEdit12",
       {}},
      {"mail",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit13")->setText(QStringLiteral("a@b")); },
       u"邮箱地址格式不正确!",
       "RzMaskEdit13",
       {}},
      {"question",
       [](TFRegisterFrm& w) { Child<QComboBox>(w, "RzComboBox1")->setCurrentIndex(0); },
       u"请选择密码提示问题!",
       "RzComboBox1",
       {}},
      {"answer",
       [](TFRegisterFrm& w) { Edit(w, "RzMaskEdit15")->clear(); },
       u"提示问题回答不能为空!",
       "RzMaskEdit15",
       {}},
      {"terms",
       [](TFRegisterFrm& w) { Child<QCheckBox>(w, "CheckBox1")->setChecked(false); },
       u"请选择接受条款!",
       nullptr,
       {}},
  };
  // A new window for each case, so nothing from an earlier refusal carries over. The message
  // record belongs to the fixture and lives across the loop, which is why it is cleared first.
  for (const auto& c : cases) {
    messages.clear();
    TFRegisterFrm w;
    Activate(w);
    FillGood(w);
    c.spoil(w);
    // Focus is parked on the answer edit before the click, so finding it on another input proves
    // the window moved it. In the answer case itself this check cannot tell the difference.
    Child<QLineEdit>(w, "RzMaskEdit15")->setFocus();
    Child<QPushButton>(w, "RzButton2")->click();
    // Stops the whole test at the first case that shows no message or more than one, since the
    // lines after it index shown()[0].
    ASSERT_EQ(messages.shown().size(), 1U) << c.what;
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain) << c.what;
    EXPECT_EQ(messages.texts()[0], QString::fromUtf16(c.message)) << c.what;
    // The terms case sets no focus target, so focus is not checked there.
    if (c.focus) {
      EXPECT_EQ(w.focusWidget(), w.findChild<QWidget*>(QLatin1String(c.focus))) << c.what;
    }
    // Unused emptied slots are null and are skipped.
    for (const char* name : c.emptied) {
      if (name) {
        EXPECT_TRUE(Edit(w, name)->text().isEmpty()) << c.what << " " << name;
      }
    }
    // The real name survives every refusal except its own, where the spoil cleared it. So a
    // refusal empties only the password pair it names. The u16string_view comparison compares
    // text, not pointers.
    EXPECT_EQ(
        Edit(w, "RzMaskEdit12")->text(),
        c.message == std::u16string_view(u"真实姓名不能为空!") ? QString() : QStringLiteral("张三"))
        << c.what << ": other inputs stay";
    EXPECT_TRUE(Child<QCheckBox>(w, "CheckBox1")->isChecked()) << c.what;
    // A refusal never closes the window.
    EXPECT_TRUE(w.isVisible()) << c.what;
  }
}

// With every input valid, the click passes all checks and sends the request, which fails. The
// window then keeps all inputs and moves the focus back to the name.
TEST_F(RegisterWindowTest, ServiceFailureKeepsEveryInputAndFocusesTheName) {
  TFRegisterFrm w;
  Activate(w);
  FillGood(w);
  Child<QPushButton>(w, "RzButton2")->click();
  EXPECT_EQ(messages.texts(), QStringList{kNetworkError});
  EXPECT_EQ(messages.shown()[0].kind,
            MessageKind::Plain);  // the last input check, told as the others
  EXPECT_EQ(w.focusWidget(), Edit(w, "RzMaskEdit1"));
  EXPECT_EQ(Edit(w, "RzMaskEdit1")->text(), QStringLiteral("新用户1"));
  EXPECT_EQ(Edit(w, "RzMaskEdit3")->text(), QStringLiteral("login1"));
  EXPECT_EQ(Edit(w, "RzMaskEdit11")->text(), QStringLiteral("betting1"));
  EXPECT_TRUE(w.isVisible());

  // Second half: the RzButton1 button checks the name by itself.
  messages.clear();
  // A name of two spaces is not empty, but it is empty once trimmed, so the expected message tells
  // the two checks apart.
  Edit(w, "RzMaskEdit1")->setText(QStringLiteral("  "));
  Child<QPushButton>(w, "RzButton1")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("用户名不能为空!")})
      << "the test button trims the name";
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain);
}

// Return on an edit moves the focus to the next input.
TEST_F(RegisterWindowTest, EnterMovesOnExceptOnButtons) {
  TFRegisterFrm w;
  Activate(w);
  Edit(w, "RzMaskEdit1")->setFocus();
  QTest::keyClick(Edit(w, "RzMaskEdit1"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Edit(w, "RzMaskEdit2"));
  // Keypad Enter arrives as Key_Enter with KeypadModifier, a different key from Return. No message
  // means the register checks did not run.
  QTest::keyClick(Edit(w, "RzMaskEdit2"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(messages.shown().empty()) << "Enter does not press 注册";
}

TEST_F(RegisterWindowTest, TermsLinkOpensProtocolTxtOrSaysItIsMissing) {
  QStringList opened;
  // Replaces the URL opener with a recorder that reports success. SetUrlOpener returns the earlier
  // opener, which is put back at the end.
  const UrlOpener previous = SetUrlOpener([&](const QString& a) {
    opened << a;
    return true;
  });
  TFRegisterFrm w;
  auto* link = Child<HtmlLabel>(w, "RzLabel29");
  // Emitting anchorClicked runs the same handler as clicking the link, without needing the link's
  // position.
  emit link->anchorClicked(QStringLiteral("protocol"));
  // While the file is absent, one message names Protocol.txt and nothing is opened.
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Protocol.txt")));
  EXPECT_TRUE(opened.isEmpty());

  // Creates the file at the same path the window uses. The second click then passes exactly that
  // path to the opener.
  const std::string path = TFRegisterFrm::ProtocolPath();
  MakeDirs(path.substr(0, path.rfind('/')));
  ASSERT_TRUE(WriteFileAtomic(path, "会员服务条款"));
  emit link->anchorClicked(QStringLiteral("protocol"));
  EXPECT_EQ(opened, QStringList{QString::fromStdString(path)});
  SetUrlOpener(previous);
}

// The register button on the login window is expected visible while a Tfzer_avadidMain object is
// alive.
TEST_F(RegisterWindowTest, LoginWindowOffersRegistrationOnceThePluginIsLoaded) {
  Tfzer_avadidMain plug;
  TfecLogin login;
  auto* button = Child<QPushButton>(login, "bt_RegNew");
  EXPECT_FALSE(button->isHidden());
  QWidget* owner = nullptr;
  // While it lives, the handler answers each modal dialog instead of running it. This one records
  // the dialog's parent and rejects it, as if registration were cancelled.
  ScopedModalHandler modal([&](QDialog& d) {
    EXPECT_NE(qobject_cast<TFRegisterFrm*>(&d), nullptr);
    owner = d.parentWidget();
    return int(QDialog::Rejected);
  });
  button->click();
  // The registration dialog is parented to the login window.
  EXPECT_EQ(owner, &login);
  EXPECT_EQ(messages.texts(), QStringList{kNetworkError}) << "the questions were asked for";
}

// The stored password is set to secret1. Typed passwords are compared against it, so secret2 is
// the wrong one.
class ChangeInfoWindowTest : public ::testing::Test {
 protected:
  // UserInfo is global, so this value also stays after the test.
  void SetUp() override { zer::UserInfo.PassWord = "secret1"; }
  test::ProgramFolder folder;
  ScriptedMessages messages;
};

// The window opens on the middle of three tabs. Without the service, the load reports one error
// and leaves the fields empty with their default radio choices.
TEST_F(ChangeInfoWindowTest, OpensOnTheContactPageAndStaysEmptyWithoutService) {
  TFChangeInfo w;
  auto* pages = Child<QTabWidget>(w, "RzPageControl1");
  EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("UserInfo"));
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("PassWord"));
  EXPECT_EQ(pages->widget(2)->objectName(), QStringLiteral("CardInfo"));
  w.LoadUserData();
  EXPECT_EQ(messages.texts(), QStringList{kNetworkError});
  EXPECT_TRUE(Edit(w, "UersEdit")->text().isEmpty());
  EXPECT_TRUE(Child<QRadioButton>(w, "rb_zs")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(w, "rb_sz")->isChecked());
  // The user name is shown but cannot be edited.
  EXPECT_TRUE(Edit(w, "UseNameEdit")->isReadOnly());
}

TEST_F(ChangeInfoWindowTest, RefusalsShowTheirTextAndFocus) {
  // page is the tab index: 0 for password, 1 for contact and 2 for card, as in the test above.
  // inputs are edit names with UTF-8 texts, and an empty list leaves the page untouched.
  const struct {
    const char* what;
    int page;
    std::vector<std::pair<const char*, const char*>> inputs;
    const char* button;
    const char16_t* message;
    const char* focus;
  } cases[] = {
      {"old missing", 0, {}, "bt_MdPwd", u"请输入原来的投注密码!", "OldPassWordEdit"},
      {"short new",
       0,
       {{"OldPassWordEdit", "secret1"},
        {"NewPassWordEdit", "12345"},
        {"AgainPassWordEdit", "12345"}},
       "bt_MdPwd",
       u"密码长度不能小于6位!",
       "NewPassWordEdit"},
      {"wrong old",
       0,
       {{"OldPassWordEdit", "secret2"},
        {"NewPassWordEdit", "newpw1"},
        {"AgainPassWordEdit", "newpw1"}},
       "bt_MdPwd",
       u"投注密码与确认密码不正确!",
       "OldPassWordEdit"},
      {"postcode",
       1,
       {{"MailNumEdit", "5180"}, {"EMailEdit", "a@b.cn"}},
       "bt_MdInfo",
       u"邮编格式不正确!",
       "MailNumEdit"},
      {"chat number",
       1,
       {{"QQEdit", "123456789012"}, {"EMailEdit", "a@b.cn"}},
       "bt_MdInfo",
       u"QQ号码格式不正确!",
       "QQEdit"},
      {"contact password",
       1,
       {{"EMailEdit", "a@b.cn"}, {"PassWordEdit1", "secret2"}},
       "bt_MdInfo",
       u"投注密码不正确!",
       "PassWordEdit1"},
      {"card number", 2, {}, "bt_MdCard", u"请输入银行卡号码!", "NewCardEdit"},
      {"card password",
       2,
       {{"NewCardEdit", "62258800"}, {"NewCardBankEdit", "招行"}},
       "bt_MdCard",
       u"投注密码不正确!",
       "PassWordEdit2"},
  };
  for (const auto& c : cases) {
    messages.clear();
    TFChangeInfo w;
    Activate(w);
    // Switches to the case's tab so its edits are shown and can take the focus.
    Child<QTabWidget>(w, "RzPageControl1")->setCurrentIndex(c.page);
    for (const auto& [name, text] : c.inputs) Edit(w, name)->setText(QString::fromUtf8(text));
    Child<QPushButton>(w, c.button)->click();
    ASSERT_EQ(messages.shown().size(), 1U) << c.what;
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain) << c.what;
    EXPECT_EQ(messages.texts()[0], QString::fromUtf16(c.message)) << c.what;
    // Unlike the registration cases, every case here names a focus edit.
    EXPECT_EQ(w.focusWidget(), Edit(w, c.focus)) << c.what;
    // No refusal in this table clears what was typed, including the wrong-password ones.
    for (const auto& [name, text] : c.inputs)
      EXPECT_EQ(Edit(w, name)->text(), QString::fromUtf8(text)) << c.what << " keeps " << name;
  }
}

// Only a mismatch between the new and the repeated password empties the page, and then all three
// edits are emptied.
TEST_F(ChangeInfoWindowTest, MismatchedNewPasswordEmptiesThePasswordPage) {
  TFChangeInfo w;
  Child<QTabWidget>(w, "RzPageControl1")->setCurrentIndex(0);
  Edit(w, "OldPassWordEdit")->setText(QStringLiteral("secret1"));
  Edit(w, "NewPassWordEdit")->setText(QStringLiteral("newpw1"));
  Edit(w, "AgainPassWordEdit")->setText(QStringLiteral("newpw2"));
  Child<QPushButton>(w, "bt_MdPwd")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("新的投注密码和原始投注密码不一致!")});
  for (const char* name : {"OldPassWordEdit", "NewPassWordEdit", "AgainPassWordEdit"})
    EXPECT_TRUE(Edit(w, name)->text().isEmpty()) << name;

  // Second half: the right old password and a matching pair pass every check and reach the
  // service, which fails.
  messages.clear();
  for (const char* name : {"OldPassWordEdit", "NewPassWordEdit", "AgainPassWordEdit"})
    Edit(w, name)->setText(name == std::string_view("OldPassWordEdit") ? QStringLiteral("secret1")
                                                                       : QStringLiteral("newpw1"));
  Child<QPushButton>(w, "bt_MdPwd")->click();
  EXPECT_EQ(messages.texts(), QStringList{kNetworkError});
  EXPECT_EQ(zer::UserInfo.PassWord, "secret1") << "a failed change keeps the password";
  // The typed new password also stays.
  EXPECT_EQ(Edit(w, "NewPassWordEdit")->text(), QStringLiteral("newpw1"));
}

// Drives the plugin through its function table. ShowChangeInfo first asks for a login when no one
// is logged in.
TEST_F(ChangeInfoWindowTest, PersonalDataSlotAsksForLoginFirst) {
  Tfzer_avadidMain plug;
  zer::UserInfo.IsLogin = false;
  QStringList shown;
  // Records the class name of each modal dialog in order and rejects every one, so any login
  // dialog counts as cancelled.
  ScopedModalHandler modal([&](QDialog& d) {
    shown << QString::fromLatin1(d.metaObject()->className());
    return int(QDialog::Rejected);
  });
  // Called through lpVtbl with the interface pointer as its first argument.
  plug.Interface()->lpVtbl->ShowChangeInfo(plug.Interface());
  EXPECT_EQ(shown, QStringList{QStringLiteral("zer::TfecLogin")}) << "cancelled login: no window";

  shown.clear();
  // Once logged in, the personal data window opens directly, with no login dialog before it.
  zer::UserInfo.IsLogin = true;
  plug.Interface()->lpVtbl->ShowChangeInfo(plug.Interface());
  EXPECT_EQ(shown, QStringList{QStringLiteral("zer::TFChangeInfo")});

  shown.clear();
  zer::UserInfo.IsLogin = false;
  // ShowRegister returns the dialog's result and opens without a login. IsLogin is left false
  // afterwards.
  EXPECT_EQ(plug.Interface()->lpVtbl->ShowRegister(plug.Interface()), int(QDialog::Rejected));
  EXPECT_EQ(shown, QStringList{QStringLiteral("zer::TFRegisterFrm")}) << "no login needed";
}

}  // namespace
}  // namespace zer
