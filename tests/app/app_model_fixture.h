#pragma once
// Window tests with model files: scripted open and save dialogs, message boxes answered
// as a user would (their texts recorded), and the example models copied into the test's
// scratch folder.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <deque>
#include <vector>

#include "app_window_fixture.h"
#include "engine/nec2_calculation_engine.h"
#include "model/files/vxq_file.h"
#include "platform/gui/check_list.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/numeric_edit.h"
#include "tests/app/engine_call_hold.h"
#include "tests/app/window_parts.h"

namespace vorlix {

// Answers the open and save dialogs from queues (an empty queue cancels) and keeps the requests.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  std::deque<QString> open_answers;
  std::deque<QString> save_answers;
  std::vector<FileDialogRequest> open_requests;
  std::vector<FileDialogRequest> save_requests;

  QString GetOpenFileName(QWidget*, const FileDialogRequest& request) override {
    open_requests.push_back(request);
    return Next(open_answers);
  }
  QString GetSaveFileName(QWidget*, const FileDialogRequest& request) override {
    save_requests.push_back(request);
    return Next(save_answers);
  }

 private:
  static QString Next(std::deque<QString>& answers) {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// While it lives, every message box that opens is read and answered by a click: the
// answers in order, then OK (or the box's escape button).
class MessageBoxAnswers {
 public:
  explicit MessageBoxAnswers(std::vector<QMessageBox::StandardButton> answers = {})
      : answers_(answers.begin(), answers.end()) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }

  const QStringList& Texts() const { return texts_; }
  const QStringList& Titles() const { return titles_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == answered_) return;
    answered_ = box;
    texts_ << box->text();
    titles_ << box->windowTitle();
    QAbstractButton* button = nullptr;
    if (!answers_.empty()) {
      button = box->button(answers_.front());
      answers_.pop_front();
    }
    if (button == nullptr) button = box->button(QMessageBox::Ok);
    if (button == nullptr) button = box->escapeButton();
    if (button != nullptr) button->click();
  }

  std::deque<QMessageBox::StandardButton> answers_;
  QPointer<QMessageBox> answered_;
  QStringList texts_;
  QStringList titles_;
  QTimer timer_;
};

// The boxes a user types model values into: those of the calculation page, and a coordinate
// box of the wire page with the first wire chosen (the page is shown and the wire clicked).
inline std::vector<QWidget*> CalculationAndWireBoxes(TMainWnd& window) {
  QTabBar* tabs = window.findChild<QTabWidget*>("ContrPageC")->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());  // the wire page
  CheckListBox* wires = window.findChild<CheckListBox*>("WrsLB");
  const QRect first = wires->visualItemRect(wires->item(0));
  QTest::mouseClick(wires->viewport(), Qt::LeftButton, {}, QPoint(first.right() - 10, first.center().y()));
  std::vector<QWidget*> boxes;
  for (const char* name : {"Freq", "DoFreq", "EditDM2", "ZCB"}) boxes.push_back(window.findChild<QComboBox*>(name));
  boxes.push_back(window.findChild<NumericEdit*>("X1Ed"));
  return boxes;
}

// Types keys into each box as a user does, with its text selected.
inline void TypeIntoEach(const std::vector<QWidget*>& boxes, const char* keys) {
  for (QWidget* box : boxes) {
    box->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(box)) combo->lineEdit()->selectAll();
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    QTest::keyClicks(box, keys);
  }
}

class ModelWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteIni("");  // no first-start splash
    InstallFileDialogs(&dialogs_);
  }
  void TearDown() override { InstallFileDialogs(nullptr); }

  // The example copied into the scratch folder (the test may change or remove it).
  QString Example(const QString& name) const {
    const QString copy = Folder() + name;
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(QString(VORLIX_EXAMPLES_DIR) + name, copy)) << name.toStdString();
    return copy;
  }
  QString WriteModelText(const QString& name, const QByteArray& bytes) const {
    QFile file(Folder() + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
  }
  static QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // File > Open with the dialog answered by the file.
  static void OpenThroughMenu(TMainWnd& window, ScriptedFileDialogs& dialogs, const QString& path) {
    dialogs.open_answers.push_back(path);
    window.Commands()[Command::Open]->trigger();
  }

  template <typename T>
  static T* Child(TMainWnd& window, const char* name) {
    return window.findChild<T*>(name);
  }
  // Replaces a box's text by typing, as a user does.
  static void TypeInto(QComboBox* box, const char* keys) {
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, keys);
  }
  // Types text as a keyboard of any layout does, one key per character (non-ASCII ones too,
  // which QTest::keyClicks cannot send).
  static void TypeCharacters(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  static QPushButton* StartButton(TMainWnd& window) { return Child<QPushButton>(window, "CalTrgBtn"); }
  // Segments the open model finely through the calculation page's boxes (DM1, MININEC's end
  // density, and DM2, per wavelength): a change of the model that drops the solution of its
  // last run. The change is not to be saved: the model counts as unchanged.
  static void SegmentFinely(TMainWnd& window) {
    TypeInto(Child<QComboBox>(window, "EditDM1"), "2000");
    TypeInto(Child<QComboBox>(window, "EditDM2"), "2000");
    ForgetTheChanges(window);
  }
  // The driver of the window's NEC-2 engine (null while an engine call holds the engine).
  static const NecDriver* NecDriverOf(TMainWnd& window) {
    const CalculationEngine* engine = CalculationOf(window).IdleEngine(EngineKind::Nec2);
    if (const auto* held = dynamic_cast<const test::HeldEngine*>(engine)) engine = &held->Engine();
    const auto* nec = dynamic_cast<const Nec2CalculationEngine*>(engine);
    return nec != nullptr ? &nec->Driver() : nullptr;
  }
  static bool NecSolved(TMainWnd& window) {
    const NecDriver* driver = NecDriverOf(window);
    return driver != nullptr && driver->Solved();
  }
  // The engine works on a worker thread: a run ends (and its results arrive) only while the
  // event loop runs.
  [[nodiscard]] static bool WaitForTheRunToEnd(TMainWnd& window) {
    return QTest::qWaitFor([&] { return !CalculationOf(window).CalculationRunning(); }, 120000);
  }
  // Presses Start and waits until the run has ended.
  static void ClickStart(TMainWnd& window) {
    QTest::mouseClick(StartButton(window), Qt::LeftButton);
    EXPECT_TRUE(WaitForTheRunToEnd(window));
  }
  static QString MemoText(TMainWnd& window) { return Child<QPlainTextEdit>(window, "AntMemo")->toPlainText(); }

  // The model as its file would hold it: a field that changed shows.
  static std::string ModelImage(TMainWnd& window) {
    return ModelFileBytes(window.AntDef(), window.Doc().ModelComment(), 1);
  }

  ScriptedFileDialogs dialogs_;
};

}  // namespace vorlix
