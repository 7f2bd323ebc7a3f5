// The leak checker's suppressions of this test program: buffers that the desktop bus library
// and the OpenGL driver keep until process exit (not ours).
#include "tests/support/keep_gl_driver.h"
