#include <cstdio>

int main() {
  std::fputs("Vorlix: the main window is not built yet.\n", stderr);
  return 1;
}
