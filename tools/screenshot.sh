#!/usr/bin/env bash
# Starts Vorlix in a virtual X display and saves a picture of its main window as a PNG.
# Usage: tools/screenshot.sh [--run] [OUTPUT.png] [MODEL FILES...] [BUILD_DIR]
#   MODEL FILES  opened as from the command line (.vxq, .pzl, .nec)
#   --run        presses Start once the window is up and takes the picture after the run
#   --currents   (with --run) ticks "Currents" first: the picture shows a NEC-2 run's currents
#   --run-frequency=MHZ  types the calculation frequency into its box first (with --run: the
#                run's frequency)
#   --nec2       chooses NEC-2 by its button first
#   --stack=N    makes the model a stack N high at half a wavelength through the stack dialog
#                (Edit > make Stack) first
#   --stack=HxV,SPACING,POSITION  the same with H side by side and V high, SPACING wavelengths
#                apart (metres with an m after it: 5m), the vertical position centre, up or down
#                (SPACING and POSITION optional)
#   --run-progress  presses Start and takes the picture during the run (memo and progress),
#                then stops it: give it a model whose run lasts a few seconds
#   --run-stopped  the same, the picture taken just after Stop, while the call winds down
#   --window=farfield2d  presses Start, opens the 2-D far-field window and takes its picture
#   --window=farfield2d:new  the same after File > New (the window marks the run "Prev. pattern")
#   --window=farfield2d:rerun=MHZ  with the 2-D window open, types the calculation frequency
#                and presses Start again: the picture shows the window after that run
#   --window=3d  (with --run) after the run, opens the 3-D far-field window and takes its picture
#   --window=nearfield:TABLE[,3d]  opens the near-field window with a near-field table, ticks
#                "Slice" and takes the picture of the chart at its first setting (or of the 3-D
#                surface)
#   --window=nearfield  chooses NEC-2, presses Start, opens the near-field window, calculates
#                its grid, ticks "Slice" and takes the picture of the chart at its first setting
#                (the row the window opens it on, untouched)
#   --currents-after-edit  chooses NEC-2, ticks "Currents", presses Start, lengthens the first
#                wire on the wire page by a step and confirms it, presses Start again and
#                takes the picture of the main window with that run's currents
#   --explorer   opens the explorer last; the picture shows it beside the main window
#   --screen     the picture is of the whole screen, where the windows stand (with --window=3d
#                or --window=nearfield: the view window at its place beside the main window)
#   --dialog=NAME  opens that dialog from its control and takes its picture (ground, material
#                (the user material chosen in the material box),
#                setup, stack, radius, shape, taper; search, scale: these two with a model file;
#                move: beside the main window, after a turn and a shift)
#   --dialog=wiredef  hides the editing pages, chooses the first wire and opens the wire
#                definition dialog (Ctrl+T); the picture shows the main window with it
#   --page=NAME  shows the editing page of that tab (Wire, Src, Load, TL), first item chosen
#   --window=help  opens the help page from the Help menu and takes the picture of its first
#                screen, shown in a text browser in place of the desktop's browser
# A run that writes no picture says so and exits with 1; so does a run whose program did not
# end by itself after the picture (a question left open, a crash at the close).
# The program runs with a scratch settings folder, so the real settings stay untouched
# and no first-start splash covers the window.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
output="$here/vorlix-main-window.png"
build_dir="$here/build"
program_args=()
for argument in "$@"; do
  case "$argument" in
    --run) program_args+=("--run") ;;
    --run-progress) program_args+=("--run-progress") ;;
    --run-stopped) program_args+=("--run-stopped") ;;
    --window=3d) program_args+=("$argument") ;;
    --window=*) program_args+=("--screenshot-window=${argument#--window=}") ;;
    --explorer) program_args+=("--explorer") ;;
    --screen) program_args+=("--screen") ;;
    --currents-after-edit) program_args+=("$argument") ;;
    --currents) program_args+=("$argument") ;;
    --nec2) program_args+=("$argument") ;;
    --page=*) program_args+=("$argument") ;;
    --run-frequency=*) program_args+=("$argument") ;;
    --stack=*) program_args+=("$argument") ;;
    --dialog=*) program_args+=("--screenshot-dialog=${argument#--dialog=}") ;;
    *.png) output="$(realpath -m "$argument")" ;;
    *)
      if [ -d "$argument" ]; then
        build_dir="$argument"
      else
        program_args+=("$(realpath -m "$argument")")
      fi
      ;;
  esac
done
[ -x "$build_dir/app/vorlix" ] || "$here/tools/setup.sh" "$build_dir" --target vorlix >&2

settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
: > "$settings/Kivra.ini"
# The picture is taken into the scratch folder first: a run that writes none leaves an older
# picture of the same name untouched and cannot pass for a success.
picture="$settings/picture.png"
status=0
VORLIX_SETTINGS_DIR="$settings" timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build_dir/app/vorlix" "--screenshot=$picture" "${program_args[@]}" || status=$?
if [ ! -s "$picture" ]; then
  echo "screenshot.sh: no picture was written to $output (the program exited with $status)" >&2
  exit 1
fi
mv "$picture" "$output"
echo "$output"
if [ "$status" -ne 0 ]; then
  echo "screenshot.sh: the picture was written, but the program did not end by itself (exit status $status)" >&2
  exit 1
fi
