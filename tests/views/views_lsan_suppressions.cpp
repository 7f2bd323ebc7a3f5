// The leak checker of sanitizer builds reads these suppressions. The desktop bus library
// that Qt's X11 platform loads keeps a buffer until process exit; that is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
