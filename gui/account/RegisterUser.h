#pragma once
// The registration window: a new account with its login and betting passwords,
// real name, e-mail address and password question, registered for the agent of
// the installation.

#include <QDialog>
#include <string>

#include "core/account/AccountRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zer {

class HtmlLabel;

class TFRegisterFrm : public QDialog {
  Q_OBJECT
 public:
  explicit TFRegisterFrm(QWidget* owner = nullptr);

  // The question list of the service in place of the built-in one; the
  // built-in one stays when it cannot be fetched.
  void LoadQuestions();

  const TRegisterAgent& Agent() const { return agent_; }
  static std::string ProtocolPath();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RzButton1Click();
  void RzButton2Click();
  void RzLabel29Click();
  TRegisterInput Input() const;
  QLineEdit* FieldEdit(RegisterField field) const;
  // CheckUserName; refusal holds the text to show when the name is not free.
  bool UserNameFree(const std::string& name, QString& refusal);

  QLabel* lb_Required;
  QGroupBox* GroupBox1;
  QLineEdit* RzMaskEdit1;
  QPushButton* RzButton1;
  QLineEdit* RzMaskEdit2;
  QLineEdit* RzMaskEdit3;
  QGroupBox* GroupBox2;
  QLineEdit* RzMaskEdit10;
  QLineEdit* RzMaskEdit11;
  QLineEdit* RzMaskEdit12;
  QLineEdit* RzMaskEdit13;
  QComboBox* RzComboBox1;
  QLineEdit* RzMaskEdit15;
  QLabel* lb_agent;
  QLabel* lb_agentname;
  QCheckBox* CheckBox1;
  HtmlLabel* RzLabel29;
  QPushButton* RzButton3;
  QPushButton* RzButton2;

  TRegisterAgent agent_;
};

// Creates the registration window over owner, loads its questions and shows it modally.
int ShowRegisterUser(QWidget* owner);

}  // namespace zer
