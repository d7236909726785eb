#include "ui/classes.h"

#include "runtime/exceptions.h"

namespace ui {

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
    // Newest first, so a control goes before the parent it was made under.
    while (!components_.empty()) {
        auto last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
}

TComponent* TComponent::FindComponent(const std::wstring& name) const {
    for (const auto& c : components_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

bool TComponent::ReadProperty(const std::string&, const formstream::Value&, ReadContext&) { return false; }

void TComponent::ReadChild(TComponent*) {}

}  // namespace ui
