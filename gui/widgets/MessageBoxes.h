#pragma once
// The standard message boxes (caption "信息提示") and the plain application box,
// behind one replaceable service so tests can answer them and read what was shown.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QWidget;

namespace zer {

enum class MessageKind { Info, Question, Error, Plain };

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows one box; true when a question was answered Yes (always true for the others).
  virtual bool Show(QWidget* owner, MessageKind kind, const QString& text) = 0;
};

// The service in force; Qt's message boxes unless a test installed another.
MessageService& Messages();
// Installs a service (not owned); nullptr restores the Qt boxes.
void SetMessageService(MessageService* service);

extern const QString kMessageCaption;  // "信息提示"

void ShowInfo(QWidget* owner, const QString& text);
bool AskYesNo(QWidget* owner, const QString& text);
void ShowError(QWidget* owner, const QString& text);
// The application's plain box: no icon, the application's name as caption.
void ShowPlain(QWidget* owner, const QString& text);

// Answers questions from a queue (No when it runs dry) and records every box.
class ScriptedMessages : public MessageService {
 public:
  struct Shown {
    MessageKind kind;
    QString text;
  };
  ScriptedMessages() { SetMessageService(this); }
  ~ScriptedMessages() override { SetMessageService(nullptr); }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  void queueAnswer(bool yes) { answers_.push_back(yes); }
  const std::vector<Shown>& shown() const { return shown_; }
  QStringList texts() const;
  int pendingAnswers() const { return static_cast<int>(answers_.size()); }
  void clear() { shown_.clear(); }

  bool Show(QWidget* owner, MessageKind kind, const QString& text) override;

 private:
  std::deque<bool> answers_;
  std::vector<Shown> shown_;
};

}  // namespace zer
