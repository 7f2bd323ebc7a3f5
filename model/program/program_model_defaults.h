#pragma once
// The program's model as a document creates it at start-up (the window's own built-in
// values are in app/window/window_start_defaults.h): a reset model whose
// environment block then gets the start-up defaults. A later ANTDEF::Reset (new model,
// opening a file) keeps the user's ground choice but sets its own added height 0 and
// the thin-wire kernel.
#include "model/records/envdef.h"

namespace vorlix {

// Ground type 0, added height 20.0 m, one medium in use, every one of the 15 media
// 13.0 / 0.005 S/m at coordinate and height 0, no radial screen with 8 radials of
// 0.0008 m, front/back ranges 120 and 60, Z0 50 + j0 ohm, material 0, extended kernel.
void ApplyStartupEnvironmentDefaults(ENVDEF& env);

}  // namespace vorlix
