// FarF.ini: the 2-D far-field window's position, size, colours, widths, plot font, grid
// style and "Show data". Values are limited to what the window can use, so a damaged or
// hand-edited file cannot put the window off the screen or the pens out of range.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/core/ini_file.h"
#include "views/far_field_2d_window.h"
#include "views/ini_colour.h"

namespace vorlix {
namespace {

// kFormSection holds the window's geometry, colours and pen widths; kFontSection holds the plot
// font; the grid style and "Show data" go to the sections named where they are read.
constexpr const char* kFormSection = "FFForm";
constexpr const char* kFontSection = "Font";
constexpr const char* kDefaultFontName = "Microsoft San Serif";
constexpr int kDefaultFontSize = 8;
// Stored sizes of zero or below fall back to kDefaultFontSize, and larger ones are cut to this.
// For example, a stored 200 gives 96.
constexpr int kLargestFontSize = 96;
// These are the values of the "WSt" key. ReadSettings acts only on kWindowMaximized, and
// WriteSettings writes kWindowNormal or kWindowMaximized.
constexpr int kWindowNormal = 0, kWindowMinimized = 1, kWindowMaximized = 2;

// One colour key holds its name in the file, the TDrawGraph member it fills through a pointer to
// member, and the default handed to ReadIniColour.
struct ColourKey {
  const char* Key;
  WinColour TDrawGraph::*Member;
  WinColour Default;
};
// ReadSettings and WriteSettings both loop over this table, so a key added here is read and
// written under the same name.
constexpr ColourKey kColourKeys[] = {
    {"BgColor", &TDrawGraph::BgColor, 16777215},   {"GridColor", &TDrawGraph::GridColor, 8421504},
    {"dB3Color", &TDrawGraph::dB3Color, 255},      {"McrColor", &TDrawGraph::McrColor, 255},
    {"TotColor", &TDrawGraph::TotColor, 10027161}, {"HorColor", &TDrawGraph::HorColor, 16711680},
    {"VrtColor", &TDrawGraph::VrtColor, 255},
};

// One pen width key. Values read for it are clamped to 1..3, with 2 when the key is absent.
struct WidthKey {
  const char* Key;
  int TDrawGraph::*Member;
};
constexpr WidthKey kWidthKeys[] = {
    {"TWidth", &TDrawGraph::TWidth}, {"HWidth", &TDrawGraph::HWidth}, {"VWidth", &TDrawGraph::VWidth}};

// Returns the available area of the primary screen's virtual desktop, or a fixed rectangle when
// there is no screen. ReadSettings keeps the window inside it.
QRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

void TFFmField::ReadSettings() {
  const IniFile ini(SettingsFilePath().toStdString());
  TDrawGraph& g = *TheDrawGraph;

  const QRect screen = ScreenArea();
  // The std::max keeps the upper bound at or above the minimum, so clamp never gets hi below lo on
  // a small screen. For example, a stored 3000 on a 1024-wide screen gives 1024.
  const int width = std::clamp(ini.ReadInteger(kFormSection, "Width", this->width()), minimumWidth(),
                               std::max(minimumWidth(), screen.width()));
  const int height = std::clamp(ini.ReadInteger(kFormSection, "Height", this->height()), minimumHeight(),
                                std::max(minimumHeight(), screen.height()));
  // The size is computed first because these bounds depend on it, so the right and bottom edges
  // stay on screen. For example, with a screen at 0..1023 and a width of 640, left is limited to
  // 0..384, and a stored -50 becomes 0.
  const int left = std::clamp(ini.ReadInteger(kFormSection, "Left", x()), screen.left(),
                              std::max(screen.left(), screen.right() + 1 - width));
  const int top = std::clamp(ini.ReadInteger(kFormSection, "Top", y()), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - height));
  move(left, top);
  resize(width, height);
  // A stored minimized state is not restored: the window opens to be looked at.
  if (ini.ReadInteger(kFormSection, "WSt", kWindowNormal) == kWindowMaximized) setWindowState(Qt::WindowMaximized);

  for (const ColourKey& colour : kColourKeys)
    g.*colour.Member = ReadIniColour(ini, kFormSection, colour.Key, colour.Default);
  // A stored 7 becomes 3 and a stored 0 becomes 1.
  for (const WidthKey& width : kWidthKeys)
    g.*width.Member = std::clamp(ini.ReadInteger(kFormSection, width.Key, 2), 1, 3);
  // The width items' tags run 1-3 for total, 4-6 for H and 7-9 for V, hence the offsets. For
  // example, HWidth 2 ticks tag 5.
  TickItem(total_width_items_, g.TWidth);
  TickItem(h_width_items_, g.HWidth + 3);
  TickItem(v_width_items_, g.VWidth + 6);

  plot_font_.setFamily(QString::fromStdString(ini.ReadString(kFontSection, "Name", kDefaultFontName)));
  int size = ini.ReadInteger(kFontSection, "Size", kDefaultFontSize);
  if (size <= 0) size = kDefaultFontSize;
  plot_font_.setPointSize(std::min(size, kLargestFontSize));
  g.FontColor = ReadIniColour(ini, kFontSection, "Color", 0);
  const bool bold = ini.ReadBool(kFontSection, "Bold", false);
  const bool italic = ini.ReadBool(kFontSection, "Ital", false);
  // With neither flag set, the font keeps the weight and slant of the window font that FormCreate
  // copied into it.
  if (bold || italic) {
    plot_font_.setBold(bold);
    plot_font_.setItalic(italic);
  }

  // The current style is the default when the key is absent. Any value outside
  // kGridSolid..kGridPixels falls back to solid.
  int style = ini.ReadInteger("Grid", "pnStyle", g.GridStyle);
  if (style < TDrawGraph::kGridSolid || style > TDrawGraph::kGridPixels) style = TDrawGraph::kGridSolid;
  // The menu tags are 1 for Sollid, 3 for Dot and 4 for Pixels.
  g.GridStyle = style;
  // A stored 1 (dashes) ticks "Dot": the menu offers no item of its own for it.
  TickItem(grid_items_, style == TDrawGraph::kGridSolid ? 1 : style == TDrawGraph::kGridPixels ? 4 : 3);

  Sowdata1->setChecked(ini.ReadBool("Info", "Show", true));
}

// Position and size are written only in the normal state, so a maximized, minimized or full-screen
// window leaves the stored normal geometry unchanged.
FileResult TFFmField::WriteSettings() {
  IniFile ini(SettingsFilePath().toStdString());
  const TDrawGraph& g = *TheDrawGraph;
  const Qt::WindowStates state = windowState();
  if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    ini.WriteInteger(kFormSection, "Left", x());
    ini.WriteInteger(kFormSection, "Top", y());
    ini.WriteInteger(kFormSection, "Width", width());
    ini.WriteInteger(kFormSection, "Height", height());
  }
  // A minimized window writes no "WSt", and ReadSettings never restores a minimized state in any
  // case.
  if (!(state & Qt::WindowMinimized)) {
    ini.WriteInteger(kFormSection, "WSt", state & Qt::WindowMaximized ? kWindowMaximized : kWindowNormal);
  }
  for (const ColourKey& colour : kColourKeys)
    ini.WriteInteger(kFormSection, colour.Key, static_cast<int>(g.*colour.Member));
  for (const WidthKey& width : kWidthKeys) ini.WriteInteger(kFormSection, width.Key, g.*width.Member);
  ini.WriteString(kFontSection, "Name", plot_font_.family().toStdString());
  ini.WriteInteger(kFontSection, "Size", plot_font_.pointSize());
  ini.WriteInteger(kFontSection, "Color", static_cast<int>(g.FontColor));
  ini.WriteBool(kFontSection, "Bold", plot_font_.bold());
  ini.WriteBool(kFontSection, "Ital", plot_font_.italic());
  ini.WriteInteger("Grid", "pnStyle", g.GridStyle);
  ini.WriteBool("Info", "Show", Sowdata1->isChecked());
  // The writes reach the file only through UpdateFile, and its result is returned so FormClose can
  // report a failure.
  return ini.UpdateFile();
}

}  // namespace vorlix
