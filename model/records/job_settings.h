#pragma once
// The job settings of a document: the view, unit and run options. The document holds them and
// changes them through its operations; the main window reads and writes them in the settings
// file. What a length in the unit means, and R, follow from the unit and the design frequency
// (length_units.h).

namespace vorlix {

// Display units of lengths, the values of JobSettingsRecord::LengthUnit.
enum LengthUnitIndex { kUnitMetres = 0, kUnitWavelengths = 1, kUnitFeet = 2, kUnitInches = 3 };

// The view, unit and run options, with the main window's start-up defaults. The members
// IntPos ... WindowState are named after the settings keys the main window stores them under.
struct JobSettingsRecord {
  int Option = 0;
  int CalcLog = 0;  // not 0: the engines write their detail lines into the main window's memo
  int LengthUnit = kUnitMetres;
  int IntPos = 1;
  int Ant3D = 1;
  int CurDir = 0;        // 1: show the current direction
  int FixFreeAngle = 1;  // 0: far-field elevation at the maximum, 1: fixed at 0 degrees in free space
  int Max = 10;          // length of the recent-file list
  int OnlyPZL = 1;       // recent-file filter
  int WindowState = 0;

  bool operator==(const JobSettingsRecord&) const = default;
};

}  // namespace vorlix
