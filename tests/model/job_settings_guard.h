#pragma once
// Keeps the program's job settings (display unit, wavelength) as they were before a test
// that changes them.
#include "model/records/job_settings.h"

namespace vorlix {

class JobSettingsGuard {
 public:
  JobSettingsGuard() : saved_(JobSettings) {}
  ~JobSettingsGuard() { JobSettings = saved_; }
  JobSettingsGuard(const JobSettingsGuard&) = delete;
  JobSettingsGuard& operator=(const JobSettingsGuard&) = delete;

 private:
  JobSettingsRecord saved_;
};

}  // namespace vorlix
