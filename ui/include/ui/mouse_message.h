// The mouse-button window messages, read once for every control.
#pragma once
#include <windows.h>

#include <optional>

#include "ui/press_tracker.h"

namespace ui {

// The button of a press, double click or release message; none for any other.
std::optional<MouseButton> ButtonOf(UINT msg);
bool IsButtonPress(UINT msg);        // down or double click
bool IsDoubleClick(UINT msg);
bool IsButtonRelease(UINT msg);

}  // namespace ui
