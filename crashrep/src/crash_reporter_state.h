// The settings of the crash reporter at work; null before its initialisation,
// after its finalisation, and when the settings switch it off.
#pragma once
#include "crashrep/settings.h"

namespace crashrep {
const Settings* ActiveSettings();
}  // namespace crashrep
