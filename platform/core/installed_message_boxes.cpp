/*
 * Keeps one global pointer; installing null returns to the state with none installed.
 */
#include "platform/core/installed_message_boxes.h"

namespace vorlix {
namespace {
MessageBoxes* installed_boxes = nullptr;
}

void InstallMessageBoxes(MessageBoxes* boxes) { installed_boxes = boxes; }
MessageBoxes* InstalledMessageBoxes() { return installed_boxes; }

}  // namespace vorlix
