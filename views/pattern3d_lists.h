#pragma once
// The fixed display-list numbers of the 3-D pattern scene and the colour call its lists and
// drawing share. Needs the view's context current.
#include <GL/gl.h>

#include <cstdint>

namespace vorlix {

enum Pattern3DList : GLuint {
  kListAxisX = 1,
  kListAxisY = 2,
  kListAxisZ = 3,
  kListReferenceGrid = 4,
  kListAntenna = 5,
  kListElevationSlice = 6,
  kListAzimuthSlice = 7,
  kListSurface = 8,
  kListRingsHorizontal = 9,
  kListRingsVertical = 10,
  kListFlatAzimuthSlice = 11,
  kListSpokesHorizontal = 14,
  kListSpokesVertical = 15,
  kListFlatCursor = 16,
  kListUnused = 17,  // never filled; deleted with the others
  kListCursor = 18,
  kLastList = 18,
};

// A Windows colour value (0x00BBGGRR) as the current GL colour.
inline void GlColourFromWin(std::uint32_t win) {
  glColor3ub(static_cast<GLubyte>(win & 0xFF), static_cast<GLubyte>((win >> 8) & 0xFF),
             static_cast<GLubyte>((win >> 16) & 0xFF));
}
// A Windows colour value as the opaque colour the next clear fills with.
inline void GlClearColourFromWin(std::uint32_t win) {
  glClearColor((win & 0xFF) / 255.0f, ((win >> 8) & 0xFF) / 255.0f, ((win >> 16) & 0xFF) / 255.0f, 1.0f);
}

}  // namespace vorlix
