// The message boxes show the program's captions and return the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/core/installed_message_boxes.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {
namespace {

// What AnswerNextBox reads off the shown box; buttons holds each standard button in the order the
// box lists them.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
};

// Waits for the next modal message box, records it and presses the given button.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton press) {
  // The single shot fires from the event loop that the modal box runs, so it finds the box while
  // the call that showed it is still blocked; seen is captured by reference and outlives it
  // because that call does not return before the click.
  QTimer::singleShot(50, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      // Tries again 50 ms later, arming a new single shot each time.
      AnswerNextBox(seen, press);  // not shown yet
      return;
    }
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons.append(box->standardButton(button));
    // The click closes the box and makes the blocking show or ask call return with this button.
    box->button(press)->click();
  });
}

TEST(MessageBoxesTest, ErrorAndInfoBoxesCarryTheProgramCaptions) {
  QtMessageBoxes boxes;
  SeenBox error;
  AnswerNextBox(error, QMessageBox::Ok);
  // Returns only after the armed timer has pressed Ok, so error is filled by the time it is
  // checked.
  boxes.ShowError("Can not load model.vxq");
  EXPECT_EQ(error.caption, "Error!!!");
  EXPECT_EQ(error.text, "Can not load model.vxq");
  EXPECT_EQ(error.icon, QMessageBox::Critical);

  SeenBox info;
  AnswerNextBox(info, QMessageBox::Ok);
  boxes.ShowInfo("Done");
  EXPECT_EQ(info.caption, "Info");
  EXPECT_EQ(info.icon, QMessageBox::Warning);
}

TEST(MessageBoxesTest, QuestionsReturnTheButtonPressed) {
  QtMessageBoxes boxes;
  const struct {
    bool with_cancel;
    QMessageBox::StandardButton press;
    DialogAnswer expected;
  } cases[] = {{false, QMessageBox::Yes, DialogAnswer::Yes},
               {false, QMessageBox::No, DialogAnswer::No},
               {true, QMessageBox::Yes, DialogAnswer::Yes},
               {true, QMessageBox::No, DialogAnswer::No},
               {true, QMessageBox::Cancel, DialogAnswer::Cancel}};
  // Each case arms its own answer before the question, since each question blocks until answered.
  for (const auto& c : cases) {
    SeenBox seen;
    AnswerNextBox(seen, c.press);
    const DialogAnswer answer = c.with_cancel ? boxes.AskYesNoCancel("File modifyed. Save changes?")
                                              : boxes.AskYesNo("Restore data from temporery?");
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seen.caption, "Vorlix");
    EXPECT_EQ(seen.buttons.size(), c.with_cancel ? 3 : 2);
    EXPECT_EQ(seen.buttons.contains(QMessageBox::Cancel), c.with_cancel);
  }
}

TEST(MessageBoxesTest, InstalledBoxesReachEngineCode) {
  QtMessageBoxes boxes;
  // Engine code reaches the local boxes through this; it is set back to nullptr before boxes goes
  // out of scope.
  InstallMessageBoxes(&boxes);
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  InstalledMessageBoxes()->ShowError("Too mauch wires!");
  InstallMessageBoxes(nullptr);
  EXPECT_EQ(seen.caption, "Error!!!");
  EXPECT_EQ(seen.text, "Too mauch wires!");
}

}  // namespace
}  // namespace vorlix
