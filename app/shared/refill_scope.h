#pragma once
// Marks that controls are being filled from the model for as long as the scope lives: their
// change handlers see the flag and leave the model alone.
#include "platform/core/flag_scope.h"

namespace vorlix {

using RefillScope = FlagScope;

}  // namespace vorlix
