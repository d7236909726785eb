// What a form class makes known to the loading of its resource: its class name,
// the classes and names of its published fields, and its published methods.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/classes.h"

namespace ui {

using ComponentFactory = std::function<std::unique_ptr<TComponent>(TComponent* owner)>;

// The form-independent view the stream reader works with.
struct PublishedInfo {
    std::string className;
    struct Class { std::string name; ComponentFactory make; };
    // Holds one entry per class name, however many fields share the class.
    std::vector<Class> classes;
    // Assigns a component to the field of that name; false when there is none.
    std::function<bool(TComponent& form, const std::string& field, TComponent* c)> assignField;
    std::function<TNotifyEvent(TComponent& form, const std::string& method)> findMethod;
};

template <typename Form>
class Published {
public:
    explicit Published(std::string className) { info_.className = std::move(className); }

    // C needs a static ClassName and a constructor taking the owner. Two TLabel fields add two
    // entries to fields_ but a single one to classes.
    template <typename C>
    Published& Field(std::string name, C* Form::*member) {
        AddClass<C>();
        fields_.push_back({std::move(name), [member](Form& f, TComponent* c) {
                               // A null component or one of another type gives false and leaves
                               // the field as it was, so false from assignField can also mean a
                               // type mismatch, not just an unknown name.
                               auto* typed = dynamic_cast<C*>(c);
                               if (!typed) return false;
                               f.*member = typed;
                               return true;
                           }});
        return *this;
    }

    Published& Method(std::string name, void (Form::*method)(TObject*)) {
        methods_.push_back({std::move(name), method});
        return *this;
    }

    PublishedInfo Info() const {
        // The closures capture copies of the tables, so the returned info stays usable after this
        // builder is destroyed, and later Field or Method calls do not reach it.
        PublishedInfo info = info_;
        auto fields = fields_;
        auto methods = methods_;
        info.assignField = [fields](TComponent& form, const std::string& name, TComponent* c) {
            // Names are compared exactly, case included, and the first match decides: a second
            // field registered under the same name is never tried.
            for (const auto& f : fields)
                if (f.name == name) return f.assign(static_cast<Form&>(form), c);
            return false;
        };
        info.findMethod = [methods](TComponent& form, const std::string& name) -> TNotifyEvent {
            for (const auto& m : methods)
                if (m.name == name) {
                    // The cast is unchecked, so the caller must pass an object that really is a
                    // Form. The returned event keeps this raw pointer and must not be called once
                    // the form is gone.
                    Form* self = &static_cast<Form&>(form);
                    auto method = m.method;
                    return [self, method](TObject* sender) { (self->*method)(sender); };
                }
            // An empty event stands for an unknown method name; test it before calling.
            return {};
        };
        return info;
    }

private:
    template <typename C>
    void AddClass() {
        // Compares the text of the names, so a class already registered keeps its first factory.
        for (const auto& c : info_.classes)
            if (c.name == C::ClassName) return;
        info_.classes.push_back({C::ClassName, [](TComponent* owner) -> std::unique_ptr<TComponent> {
                                     return std::make_unique<C>(owner);
                                 }});
    }
    struct FieldEntry { std::string name; std::function<bool(Form&, TComponent*)> assign; };
    struct MethodEntry { std::string name; void (Form::*method)(TObject*); };
    PublishedInfo info_;
    std::vector<FieldEntry> fields_;
    std::vector<MethodEntry> methods_;
};

}  // namespace ui
