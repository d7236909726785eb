// The calibration marker of a build, derived from its first-stage image: it
// is known before the final link (it keys the symbol table that the final
// image carries), differs from build to build with the image, and looks
// random, so it occurs nowhere else in the program file.
#pragma once
#include <cstdint>
#include <span>

#include "calibration.h"

namespace tarnwick::symgen {

crashrep::CalibrationMarker DeriveMarker(std::span<const std::uint8_t> firstStageImage);

}  // namespace tarnwick::symgen
