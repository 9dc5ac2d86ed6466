/*
 * Keeps a name-to-opener map in a function-local static. Registering an empty opener erases the
 * name, and OpenWindow calls a copy of the found opener, giving -1 for unknown names.
 */
#include "gui/widgets/Openers.h"

#include <QWidget>
#include <map>

namespace zer {
namespace {

std::map<std::string, TOpener>& Registry() {
  static std::map<std::string, TOpener> openers;
  return openers;
}

}  // namespace

void RegisterOpener(const std::string& name, TOpener opener) {
  if (opener)
    Registry()[name] = std::move(opener);
  else
    Registry().erase(name);
}

bool HasOpener(const std::string& name) {
  return Registry().count(name) != 0;
}

TOpener OpenerOf(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? TOpener() : it->second;
}

int OpenWindow(const std::string& name, QWidget* owner, const TOpenArgs& args) {
  auto it = Registry().find(name);
  if (it == Registry().end()) return -1;
  const TOpener opener = it->second;  // the window may register others while open
  return opener(owner, args);
}

void ShowWhenOpenable(QWidget* widget, const std::string& name) {
  // Checked once, at this call: an opener registered later does not show the widget.
  widget->setVisible(HasOpener(name));
}

}  // namespace zer
