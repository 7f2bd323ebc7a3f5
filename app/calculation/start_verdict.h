#pragma once
// Start's verdict on the model as it is now, as the window holds and shows it: the button
// can be pressed unless the verdict refuses, and a refusal says why (Start's tool tip and the
// last line of the engine memo).
#include <QString>

namespace vorlix {

struct StartVerdict {
  enum class Kind {
    Refused,  // the chosen engine's check of the model failed, for `reason`
    Runs,     // the check passed: a press runs the model
    Pending,  // a value typed key by key is not checked yet: a press ends the edit and checks first
  };
  Kind kind = Kind::Refused;
  QString reason;  // why it is refused; empty otherwise

  bool Pressable() const { return kind != Kind::Refused; }
  bool operator==(const StartVerdict&) const = default;
};

// What Start's tool tip says while a typed value waits for its check.
inline constexpr const char* kStartCheckPendingHint =
    "The value typed is checked when its edit ends or the keys pause; pressing Start checks it first.";

}  // namespace vorlix
