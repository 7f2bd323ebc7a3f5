#pragma once
// The pattern area of the 3-D window: the OpenGL widget whose lists, drawing and mouse the
// window handles.
#include "platform/gui/gl_widget_base.h"

namespace vorlix {

class TOpenGL_Form;

class Pattern3DView : public GlWidgetBase {
  Q_OBJECT
 public:
  Pattern3DView(TOpenGL_Form& form, QWidget* parent);
  ~Pattern3DView() override;

 protected:
  void BuildLists() override;
  void DeleteLists() override;
  void DrawScene() override;
  void ResizeScene(int width, int height) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TOpenGL_Form& form_;
};

}  // namespace vorlix
