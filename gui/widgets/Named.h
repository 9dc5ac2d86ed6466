#pragma once
// Controls are found by their object names: windows name what they create,
// tests and the tour look controls up by the same names.

#include <QLatin1String>
#include <QObject>

namespace zer {

template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Named, and placed at x, y with the size width x height in its parent.
template <typename W>
W* NamedAt(W* widget, const char* name, int x, int y, int width, int height) {
  Named(widget, name)->setGeometry(x, y, width, height);
  return widget;
}

// The descendant of parent with that name and type, nullptr when there is none.
template <typename W>
W* Child(const QObject* parent, const char* name) {
  return parent ? parent->findChild<W*>(QLatin1String(name)) : nullptr;
}

}  // namespace zer
