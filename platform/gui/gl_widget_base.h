#pragma once
// The base of the program's OpenGL views: a QOpenGLWidget whose context is a compatibility
// profile, so the fixed-function calls and display lists of OpenGL 1.1 work. Display lists
// belong to a context, and Qt re-creates a widget's context when the widget moves to another
// top-level window: the lists are built whenever a context is made (with it current) and
// deleted before it goes. A context that cannot be made is reported once, after showing.
#include <QOpenGLWidget>

namespace vorlix {

class GlWidgetBase : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit GlWidgetBase(QWidget* parent = nullptr);
  ~GlWidgetBase() override;

  // Runs build with this widget's context current; false (nothing run) without a context.
  template <typename Build>
  bool WithContext(Build&& build) {
    if (!isValid()) return false;
    makeCurrent();
    build();
    doneCurrent();
    return true;
  }

  int ContextsMade() const { return contexts_made_; }

 signals:
  // No OpenGL context could be made for the widget.
  void ContextFailed();

 protected:
  // Each runs with the context current.
  virtual void BuildLists() = 0;   // after a context was made (the first and every later one)
  virtual void DeleteLists() = 0;  // before the context goes
  virtual void DrawScene() = 0;
  virtual void ResizeScene(int width, int height) = 0;

  // Subclasses whose destructor runs first must call this there, while their lists and
  // DeleteLists still exist.
  void ReleaseContext();

  void showEvent(QShowEvent* event) override;

 private:
  void initializeGL() final;
  void paintGL() final;
  void resizeGL(int width, int height) final;
  void ContextAboutToGo();

  QMetaObject::Connection context_watch_;
  int contexts_made_ = 0;
  bool failure_checked_ = false;
};

// The surface format of the program's OpenGL views: a compatibility profile with a depth
// buffer and double buffering.
QSurfaceFormat LegacyGlFormat();

}  // namespace vorlix
