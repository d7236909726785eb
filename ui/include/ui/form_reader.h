// Reads a component stream into a root component: creates the children by class
// name, sets their properties, assigns the published fields, binds the handlers.
#pragma once
#include <cstdint>
#include <span>

#include "ui/published.h"

namespace ui {

// Raises runtime::EReadError (or runtime::EClassNotFound) for a malformed stream, an unknown class
// or an unknown property; the root must be of the stream's root class.
void ReadComponent(TComponent& root, const PublishedInfo& published,
                   std::span<const std::uint8_t> data);

// The bytes of an RCDATA resource of this module; raises runtime::EResNotFound with
// "Resource %s not found" (className in place of %s) when it is missing.
std::span<const std::uint8_t> FindFormResource(const std::string& className);

}  // namespace ui
