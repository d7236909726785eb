// Owner of one COM interface reference.
#pragma once
#include <unknwn.h>

#include <memory>

namespace glow {

struct ComRelease {
    void operator()(IUnknown* p) const noexcept { p->Release(); }
};
template <typename T>
using com_ptr = std::unique_ptr<T, ComRelease>;

}  // namespace glow
