/*
 * Routes every box through Messages(), which returns the installed service or, when none is
 * installed, a QtMessages object showing Qt's modal boxes. ScriptedMessages installs itself when
 * constructed and uninstalls itself when destroyed, recording each box and answering questions
 * from its queue.
 */
#include "gui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace zer {
namespace {

class QtMessages : public MessageService {
 public:
  bool Show(QWidget* owner, MessageKind kind, const QString& message) override {
    // The windows break lines with a bare carriage return.
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    switch (kind) {
      case MessageKind::Info:
        QMessageBox::information(owner, kMessageCaption, text);
        return true;
      case MessageKind::Question:
        // True only when Yes was chosen; any other answer gives false.
        return QMessageBox::question(owner, kMessageCaption, text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
      case MessageKind::Error:
        QMessageBox::critical(owner, kMessageCaption, text);
        return true;
      case MessageKind::Plain: {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, owner);
        box.exec();
        return true;
      }
    }
    return true;
  }
};

// A function-local static, so the pointer starts out null whatever the initialisation order.
MessageService*& Installed() {
  static MessageService* service = nullptr;
  return service;
}

}  // namespace

const QString kMessageCaption = QStringLiteral("信息提示");

MessageService& Messages() {
  static QtMessages qtMessages;
  MessageService* service = Installed();
  return service ? *service : qtMessages;
}

void SetMessageService(MessageService* service) {
  Installed() = service;
}

void ShowInfo(QWidget* owner, const QString& text) {
  Messages().Show(owner, MessageKind::Info, text);
}

bool AskYesNo(QWidget* owner, const QString& text) {
  return Messages().Show(owner, MessageKind::Question, text);
}

void ShowError(QWidget* owner, const QString& text) {
  Messages().Show(owner, MessageKind::Error, text);
}

void ShowPlain(QWidget* owner, const QString& text) {
  Messages().Show(owner, MessageKind::Plain, text);
}

QStringList ScriptedMessages::texts() const {
  QStringList list;
  for (const Shown& s : shown_) list.append(s.text);
  return list;
}

bool ScriptedMessages::Show(QWidget*, MessageKind kind, const QString& text) {
  shown_.push_back({kind, text});
  // Every box is recorded, then only a question takes an answer; with the queue empty it is
  // answered No.
  if (kind != MessageKind::Question) return true;
  if (answers_.empty()) return false;
  const bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

}  // namespace zer
