#pragma once
// Include in exactly one source file of each window-test program: it defines the leak
// checker's suppressions and registers the environment below.
//
// Window tests that draw with OpenGL load the Mesa driver, which keeps some allocations to
// the end and is unloaded when the display closes, before the leak checker runs: its frames
// could then be neither named nor suppressed. After the tests (while the display is still
// open) the loaded driver libraries are marked never to be unloaded, so the suppressions
// below can name them.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

namespace vorlix::test {

inline constexpr const char* kGlDriverLeakSuppressions =
    "leak:libdbus-1.so\n"  // the desktop bus library that Qt's X11 platform loads
    "leak:_dri.so\n"
    "leak:libgallium\n"
    "leak:libLLVM\n"
    "leak:libGLX_mesa.so\n"
    "leak:libglapi.so\n";

class KeepGlDriverLoaded : public ::testing::Environment {
 public:
  void TearDown() override {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
          const char* name = info->dlpi_name;
          if (name != nullptr && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                                  std::strstr(name, "libLLVM") || std::strstr(name, "libGLX_mesa"))) {
            dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // the handle is kept on purpose
          }
          return 0;
        },
        nullptr);
  }
};

inline ::testing::Environment* const kKeepGlDriverLoaded = ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

}  // namespace vorlix::test

// Read by the leak checker of sanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return vorlix::test::kGlDriverLeakSuppressions; }
