#pragma once
// A main window started in a scratch folder that serves as program and settings folder,
// so tests never touch the real settings.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

#include "app/main_wnd.h"
#include "model_edits.h"
#include "platform/core/ini_file.h"

namespace vorlix {

class MainWindowTest : public ::testing::Test {
 protected:
  static constexpr int kShortSplashMs = 300;

  QString Folder() const { return folder_.path() + "/"; }
  QString IniPath() const { return Folder() + kMainSettingsFileName; }

  StartOptions Options() const {
    StartOptions options;
    options.arguments = {"-test"};  // an option: the current directory stays as it is
    options.program_folder = Folder();
    options.settings_folder = Folder();
    options.splash_ms = kShortSplashMs;
    return options;
  }

  void WriteIni(const char* text) {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }

  QString IniText() const {
    QFile file(IniPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }

  // Shows the window and waits until its first showing has run (after any splash). Its engines
  // come from make_engine: a test that acts during an engine call gives it a hold's engines.
  std::unique_ptr<TMainWnd> StartWindow(EngineMaker make_engine = MakeCalculationEngine) {
    auto window = std::make_unique<TMainWnd>(Options(), std::move(make_engine));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->FormShownFlag(); }, 10000));
    return window;
  }

  // Closes the window through the normal close path; true when it closed.
  static bool CloseWindow(TMainWnd& window) {
    window.close();
    return QTest::qWaitFor([&] { return !window.isVisible(); }, 2000);
  }

  IniFile ReadBack() const { return IniFile(IniPath().toStdString()); }

  QTemporaryDir folder_;
};

}  // namespace vorlix
