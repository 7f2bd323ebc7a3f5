// The OpenGL view base: lists built with the context current, rebuilt in the new context Qt
// makes when the widget moves to another window, and deleted before a context goes.
#include "platform/gui/gl_widget_base.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace vorlix {
namespace {

class ListCountingView : public GlWidgetBase {
 public:
  using GlWidgetBase::GlWidgetBase;
  ~ListCountingView() override { ReleaseContext(); }

  int built = 0, deleted = 0, drawn = 0;
  bool context_current_when_building = false;
  bool list_present_when_drawing = false;
  QSurfaceFormat format_made;

 protected:
  void BuildLists() override {
    ++built;
    context_current_when_building = QOpenGLContext::currentContext() == context();
    format_made = context()->format();
    glNewList(1, GL_COMPILE);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0);
    glVertex3d(1, 1, 1);
    glEnd();
    glEndList();
  }
  void DeleteLists() override {
    ++deleted;
    glDeleteLists(1, 1);
  }
  void DrawScene() override {
    ++drawn;
    list_present_when_drawing = glIsList(1) == GL_TRUE;
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(1);
  }
  void ResizeScene(int width, int height) override { glViewport(0, 0, width, height); }
};

TEST(GlWidgetBaseTest, ListsAreBuiltInEveryContextQtMakes) {
  QWidget first, second;
  auto* view = new ListCountingView(&first);
  (new QVBoxLayout(&first))->addWidget(view);
  first.resize(200, 150);
  first.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->drawn > 0; }, 3000));
  ASSERT_TRUE(view->isValid());
  EXPECT_EQ(view->built, 1);
  EXPECT_TRUE(view->context_current_when_building);
  EXPECT_TRUE(view->list_present_when_drawing);
  EXPECT_EQ(view->format_made.profile() == QSurfaceFormat::CoreProfile, false);  // fixed functions work

  // Another top-level window: Qt makes a new context, whose lists must be built anew.
  second.resize(200, 150);
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  view->setParent(&second);
  view->show();
  const int drawn_before = view->drawn;
  view->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->drawn > drawn_before; }, 3000));
  EXPECT_EQ(view->built, view->ContextsMade());
  EXPECT_GE(view->built, 2);
  EXPECT_EQ(view->deleted, view->built - 1);  // the old context's lists went with it
  EXPECT_TRUE(view->list_present_when_drawing);

  bool ran = false;
  EXPECT_TRUE(view->WithContext([&] { ran = QOpenGLContext::currentContext() != nullptr && glIsList(1); }));
  EXPECT_TRUE(ran);
}

TEST(GlWidgetBaseTest, WithoutAContextNothingRuns) {
  ListCountingView never_shown;
  bool ran = false;
  EXPECT_FALSE(never_shown.WithContext([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(never_shown.built, 0);
}

}  // namespace
}  // namespace vorlix
