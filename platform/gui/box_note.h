#pragma once
// A short note under a box that says why the box did not take what was typed. It is a small
// window of the tool-tip kind that stays for a few seconds whatever keys follow (Qt's own
// tool tip goes at the next key, so a note on a refused key would vanish as the key is
// released), and it goes with the box's window. It lies over the boxes below its own, so it
// also goes when the user moves on: a click elsewhere, or the focus leaving the box (a note
// the box's edit end showed as the focus left goes at the next move).
#include <QString>

class QWidget;

namespace vorlix {

// How long a note stays on screen.
inline constexpr int kBoxNoteMs = 6000;

// Shows `text` under `box` (one note per window: a newer note takes the place of the older).
void ShowBoxNote(QWidget* box, const QString& text);

// The note shown now in the window of `widget`; empty when none is shown.
QString ShownBoxNote(const QWidget* widget);

}  // namespace vorlix
