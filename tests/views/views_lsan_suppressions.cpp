// The leak checker of sanitizer builds reads these suppressions: the desktop bus library that
// Qt's X11 platform loads and the OpenGL driver keep buffers until process exit; not ours.
#include "tests/support/keep_gl_driver.h"

extern "C" const char* __lsan_default_suppressions() { return vorlix::test::kGlDriverLeakSuppressions; }

namespace {
[[maybe_unused]] ::testing::Environment* const kKeepGlDriver =
    ::testing::AddGlobalTestEnvironment(new vorlix::test::KeepGlDriverLoaded);
}  // namespace
