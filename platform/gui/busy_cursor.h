#pragma once
// The hour-glass cursor while the program works. The scope restores the previous cursor
// however it is left.
namespace vorlix {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Drops every busy cursor still set, leaving the default cursor (used once the window is
// shown, whatever happened during start-up).
void RestoreDefaultCursor();

}  // namespace vorlix
