// The main of every window test: one application object for all cases.

#include <gtest/gtest.h>

#include <QApplication>

#include "gui/widgets/AsideCall.h"

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // With ZER_STRICT_UI_THREAD=1 (set by CTest) a request on this thread aborts the test.
  zer::InstallUiRequestGuard();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
