#pragma once
// The job settings of a document. The main window sets the defaults, reads and writes them
// in the settings file and keeps R and the unit up to date; the number helpers are given them.

namespace vorlix {

// Display units of lengths, the values of JobSettingsRecord::LengthUnit.
enum LengthUnitIndex { kUnitMetres = 0, kUnitWavelengths = 1, kUnitFeet = 2, kUnitInches = 3 };

// The view, unit and run options, with the main window's start-up defaults. The members
// IntPos ... WindowState are named after the settings keys the main window stores them under.
struct JobSettingsRecord {
  int Option = 0;
  int CalcLog = 0;  // not 0: the engines write their detail lines into the main window's memo
  int LengthUnit = kUnitMetres;
  double RValue = 1.0;       // the expression constant R: the wavelength in metres at the design frequency
  double LengthScale = 1.0;  // metres per display unit
  int IntPos = 1;
  int Ant3D = 1;
  int CurDir = 0;        // 1: show the current direction
  int FixFreeAngle = 1;  // 0: far-field elevation at the maximum, 1: fixed at 0 degrees in free space
  int Max = 10;          // length of the recent-file list
  int OnlyPZL = 1;       // recent-file filter
  int WindowState = 0;
};

}  // namespace vorlix
