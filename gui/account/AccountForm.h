#pragma once
// Building blocks of the account forms laid out in rows: a right-aligned
// caption, the input, a red star for required inputs and a grey note.

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "gui/widgets/Named.h"

namespace zer::form {

using zer::Named;

inline constexpr int kRowHeight = 22;

inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, kRowHeight);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

inline QLabel* Note(QWidget* parent, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, kRowHeight);
  label->setStyleSheet(QStringLiteral("color: #606060;"));
  return label;
}

inline QLabel* Star(QWidget* parent, int x, int y) {
  auto* label = new QLabel(QStringLiteral("*"), parent);
  label->setGeometry(x, y, 10, kRowHeight);
  label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  return label;
}

inline QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int width,
                       int maxLength = 0) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setGeometry(x, y, width, kRowHeight);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

// A masked input that shows "*" for every character.
inline QLineEdit* PasswordEdit(QWidget* parent, const char* name, int x, int y, int width,
                               int maxLength) {
  QLineEdit* edit = Edit(parent, name, x, y, width, maxLength);
  edit->setEchoMode(QLineEdit::Password);
  edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  return edit;
}

}  // namespace zer::form
