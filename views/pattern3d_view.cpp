/*
 * OpenGL widget that hands its list building, drawing, resizing and mouse presses, moves and
 * releases on to the 3-D form, which does all the work.
 */
#include "views/pattern3d_view.h"

#include "views/opengl_form.h"

namespace vorlix {

Pattern3DView::Pattern3DView(TOpenGL_Form& form, QWidget* parent) : GlWidgetBase(parent), form_(form) {
  // Without mouse tracking Qt sends move events only while a button is held.
  setMouseTracking(false);
  setFocusPolicy(Qt::NoFocus);
}

Pattern3DView::~Pattern3DView() { ReleaseContext(); }

void Pattern3DView::BuildLists() { form_.BuildAllLists(); }
void Pattern3DView::DeleteLists() { form_.DeleteAllLists(); }
void Pattern3DView::DrawScene() { form_.DrawNow(); }
void Pattern3DView::ResizeScene(int width, int height) { form_.SetViewport(width, height); }
void Pattern3DView::mousePressEvent(QMouseEvent* event) { form_.FormMouseDown(event); }
void Pattern3DView::mouseMoveEvent(QMouseEvent* event) { form_.FormMouseMove(event); }
void Pattern3DView::mouseReleaseEvent(QMouseEvent* event) { form_.FormMouseUp(event); }

}  // namespace vorlix
