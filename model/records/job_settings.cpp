/*
 * Defines the program's one job settings record, starting from the struct's defaults.
 */
#include "model/records/job_settings.h"

namespace vorlix {

JobSettingsRecord JobSettings;

}  // namespace vorlix
