#include "platform/gui/gl_widget_base.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTimer>

namespace vorlix {

QSurfaceFormat LegacyGlFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

GlWidgetBase::GlWidgetBase(QWidget* parent) : QOpenGLWidget(parent) { setFormat(LegacyGlFormat()); }

// The subclass is gone by now, so its lists cannot be deleted here: it releases them itself.
GlWidgetBase::~GlWidgetBase() {
  if (context_watch_) disconnect(context_watch_);
}

void GlWidgetBase::ReleaseContext() {
  if (!context_watch_) return;
  disconnect(context_watch_);
  context_watch_ = {};
  // A subclass destructor calls this while its overrides still exist; from here on the
  // widget's own clean-up finds no lists to delete.
  ContextAboutToGo();
}

void GlWidgetBase::showEvent(QShowEvent* event) {
  QOpenGLWidget::showEvent(event);
  if (failure_checked_) return;
  // Qt makes the context while the show is processed; look once it has settled.
  QTimer::singleShot(0, this, [this] {
    if (failure_checked_ || !isVisible()) return;
    failure_checked_ = true;
    if (!isValid()) emit ContextFailed();
  });
}

void GlWidgetBase::initializeGL() {
  ++contexts_made_;
  if (context_watch_) disconnect(context_watch_);
  context_watch_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ContextAboutToGo(); });
  BuildLists();
}

void GlWidgetBase::ContextAboutToGo() {
  if (context() == nullptr) return;
  makeCurrent();
  DeleteLists();
  doneCurrent();
}

void GlWidgetBase::paintGL() { DrawScene(); }

void GlWidgetBase::resizeGL(int width, int height) { ResizeScene(width, height); }

}  // namespace vorlix
