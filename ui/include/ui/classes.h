// Components: names, ownership and the notification event.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formstream/component_stream.h"

namespace ui {

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler of the notification kind: called with the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent;

// What the stream reader offers a component while it reads its properties.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // The root's published method of that name, bound to the root; raises runtime::EReadError when missing.
    virtual TNotifyEvent Method(const std::string& name) = 0;
    // Resolves a component reference once the whole stream has been read.
    virtual void Fixup(const std::string& componentName, std::function<void(TComponent*)> assign) = 0;
};

class TPersistent : public TObject {};

// A component owns the components created with it as owner and frees them,
// newest first, when it is freed.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::wstring& Name() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }
    TComponent* FindComponent(const std::wstring& name) const;
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

    // Takes over a component made with this one as owner.
    template <typename T>
    T* Adopt(std::unique_ptr<T> c) {
        T* raw = c.get();
        components_.push_back(std::move(c));
        return raw;
    }

    // While a stream is read into it (settings apply later, in Loaded).
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    virtual void Loaded() { loading_ = false; }

    // One property from a stream; false when the class has no such property.
    virtual bool ReadProperty(const std::string& name, const formstream::Value& value, ReadContext& ctx);
    // A component that the stream nests under this one (a control under its parent,
    // a menu item under its menu).
    virtual void ReadChild(TComponent* child);

protected:
    void DestroyComponents();

private:
    TComponent* owner_;
    std::wstring name_;
    std::vector<std::unique_ptr<TComponent>> components_;
    bool loading_ = false;
};

}  // namespace ui
