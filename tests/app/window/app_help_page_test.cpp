// The help page against the program: every control, menu item and list entry the page names
// by its caption is one the program shows, and every key of the page's table runs the command
// the page gives for it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <algorithm>

#include "app/dialogs/wire_ed_form.h"
#include "app/view_windows/expl_form.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class HelpPageTest : public PagesWindowTest {
 protected:
  static QString Page() {
    QFile file(VORLIX_SOURCE_DIR "/app/help/vorlix-help.html");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }
  // The plain texts of the page's marked pieces ("&amp;" read as "&").
  static QStringList Marked(const QString& html, const QString& pattern) {
    QStringList texts;
    QRegularExpressionMatchIterator match =
        QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).globalMatch(html);
    while (match.hasNext())
      texts << QTextDocumentFragment::fromHtml(match.next().captured(1)).toPlainText().simplified();
    return texts;
  }
  static QStringList CaptionsNamed(const QString& html) { return Marked(html, R"(<b class="ui">(.*?)</b>)"); }

  // Every caption of the program's open windows: labels, buttons, group titles, list entries,
  // tabs, menu items and tool buttons.
  static QSet<QString> CaptionsShown() {
    QSet<QString> captions;
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* label = qobject_cast<QLabel*>(widget)) captions << label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) captions << button->text();
      if (auto* group = qobject_cast<QGroupBox*>(widget)) captions << group->title();
      if (auto* box = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < box->count(); ++i) captions << box->itemText(i);
      if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
      for (QAction* action : widget->actions()) captions << action->text();
    }
    return captions;
  }

  // The command of the main window's menus that a key runs (null: none).
  static QAction* CommandOfKey(TMainWnd& window, const QString& key) {
    for (QAction* title : window.menuBar()->actions())
      for (QAction* action : title->menu()->actions())
        if (action->shortcut() == QKeySequence(key)) return action;
    return nullptr;
  }
};

TEST_F(HelpPageTest, EveryCaptionThePageNamesIsOneTheProgramShows) {
  // The main window with a model, its wire definition dialog (the pages hidden, a wire chosen)
  // and the explorer: together they show every caption the page names.
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.vxq")));
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  ViewOf(*window).ViewMenuItem("AntEdit")->trigger();
  QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
  window->Commands()[Command::WireDefinition]->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return EditCommandsOf(*window).WireEdForm() != nullptr; }, 20000));
  window->Commands()[Command::Explorer]->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Explorer() != nullptr; }, 2000));

  const QSet<QString> shown = CaptionsShown();
  // The Start button shows one half of its caption at a time.
  const QSet<QString> start_halves = {"Start", "Stop"};
  const QStringList named = CaptionsNamed(Page());
  EXPECT_GT(named.size(), 40);
  for (const QString& caption : named)
    EXPECT_TRUE(shown.contains(caption) || start_halves.contains(caption)) << caption.toStdString();
  window->Explorer()->close();
  ASSERT_TRUE(CloseWindow(*window));
}

TEST_F(HelpPageTest, EveryKeyOfTheTableRunsTheCommandThePageGivesForIt) {
  auto window = StartWindow();
  const QString page = Page();
  const QString keys = page.mid(page.indexOf(R"(<h2 id="keys">)"));
  int menu_rows = 0;
  QRegularExpressionMatchIterator row =
      QRegularExpression(R"(<tr><td>(.*?)</td><td>(.*?)</td></tr>)", QRegularExpression::DotMatchesEverythingOption)
          .globalMatch(keys.left(keys.indexOf("</table>")));
  while (row.hasNext()) {
    const QRegularExpressionMatch cells = row.next();
    const QStringList row_keys = Marked(cells.captured(1), "<kbd>(.*?)</kbd>");
    const QStringList commands = CaptionsNamed(cells.captured(2));
    const QString where = cells.captured(2);
    SCOPED_TRACE(cells.captured(0).toStdString());
    if (where.startsWith("In the wire list:")) {
      // The list's pop-up shows the keys beside its items, which the list takes while it has
      // the focus.
      ASSERT_EQ(row_keys.size(), commands.size());
      for (int i = 0; i < row_keys.size(); ++i) {
        const QList<QAction*> items = EditCommandsOf(*window).EditingPopupMenu()->actions();
        const auto item =
            std::find_if(items.begin(), items.end(), [&](QAction* a) { return a->text() == commands[i]; });
        ASSERT_NE(item, items.end()) << commands[i].toStdString();
        EXPECT_EQ((*item)->shortcut(), QKeySequence(row_keys[i]));
      }
      continue;
    }
    if (!QRegularExpression("^(File|Edit|Service) &gt;").match(where).hasMatch()) continue;  // a window's own keys
    ++menu_rows;
    ASSERT_EQ(row_keys.size(), 1);
    ASSERT_EQ(commands.size(), 1);
    QAction* command = CommandOfKey(*window, row_keys[0]);
    ASSERT_NE(command, nullptr) << row_keys[0].toStdString();
    EXPECT_EQ(command->text(), commands[0]);
  }
  EXPECT_EQ(menu_rows, 8);
  ASSERT_TRUE(CloseWindow(*window));
}

}  // namespace
}  // namespace vorlix
