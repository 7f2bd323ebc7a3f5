#include "model/document/document.h"

#include "model/program/program_model_defaults.h"

namespace vorlix {

Document::Document() { ApplyStartupEnvironmentDefaults(TheAntDef.Env); }

}  // namespace vorlix
