/*
 * Builds a component tree from a form stream and finds the resource that holds such a stream.
 * ReadComponent parses the bytes, then walks the tree: each child is created, named, tied to its
 * field, handed to its parent and given its properties before its own children are read. Event
 * handlers resolve at once, while references to other components wait in a list until the whole
 * tree exists. A failure throws and leaves the root partly filled.
 */
#include "ui/form_reader.h"

#include <windows.h>

#include "runtime/exceptions.h"
#include "win32/resource_bytes.h"
#include "widen.h"

namespace ui {
namespace {

class StreamReadContext : public ReadContext {
public:
    StreamReadContext(TComponent& root, const PublishedInfo& published)
        : root_(root), published_(published) {}

    TNotifyEvent Method(const std::string& name) override {
        TNotifyEvent handler = published_.findMethod(root_, name);
        if (!handler) throw runtime::EReadError(L"Invalid property value: no method " + Widen(name));
        return handler;
    }

    // Keeps the name and setter for later, since a property may refer to a component that comes
    // further on in the stream.
    void Fixup(const std::string& componentName, std::function<void(TComponent*)> assign) override {
        fixups_.push_back({componentName, std::move(assign)});
    }

    // Must run after ReadChildren has created and named the whole tree, or names that come later
    // in the stream would not be found.
    void ResolveFixups() {
        for (auto& [name, assign] : fixups_) {
            TComponent* target = root_.FindComponent(Widen(name));
            if (!target) throw runtime::EReadError(L"Invalid property value: no component " + Widen(name));
            assign(target);
        }
        fixups_.clear();
    }

    const PublishedInfo::Class* FindClass(const std::string& name) const {
        for (const auto& c : published_.classes)
            if (c.name == name) return &c;
        return nullptr;
    }

    TComponent& Root() { return root_; }
    const PublishedInfo& Published() const { return published_; }

private:
    TComponent& root_;
    const PublishedInfo& published_;
    std::vector<std::pair<std::string, std::function<void(TComponent*)>>> fixups_;
};

void ReadProperties(TComponent& c, const formstream::Component& s, StreamReadContext& ctx) {
    for (const auto& p : s.properties) {
        if (!c.ReadProperty(p.name, p.value, ctx))
            throw runtime::EReadError(L"Error reading " + Widen(s.name) + L"." + Widen(p.name) +
                             L": Property " + Widen(p.name) + L" does not exist");
    }
}

void ReadChildren(TComponent& parent, const formstream::Component& s, StreamReadContext& ctx) {
    for (const auto& child : s.children) {
        const auto* cls = ctx.FindClass(child.className);
        if (!cls) throw runtime::EClassNotFound(L"Class " + Widen(child.className) + L" not found");
        TComponent* made = ctx.Root().Adopt(cls->make(&ctx.Root()));
        // Loading starts before properties are read, so that work such as a label's fit to its
        // text is put off.
        made->BeginLoading();
        made->SetName(Widen(child.name));
        // An unnamed component needs no field; a named one without a matching field is an error.
        if (!child.name.empty() && !ctx.Published().assignField(ctx.Root(), child.name, made))
            throw runtime::EReadError(L"Error reading " + Widen(child.name) + L": no field of class " +
                             Widen(child.className));
        // Joining the parent first means that a control's properties are read with its parent
        // already set.
        parent.ReadChild(made);
        ReadProperties(*made, child, ctx);
        ReadChildren(*made, child, ctx);
    }
}

}  // namespace

void ReadComponent(TComponent& root, const PublishedInfo& published, std::span<const std::uint8_t> data) {
    formstream::Component tree;
    try {
        tree = formstream::ReadStream(data);
    } catch (const formstream::StreamError& e) {
        throw runtime::EReadError(Widen(e.what()));
    }
    if (tree.className != published.className)
        throw runtime::EReadError(L"Stream holds a " + Widen(tree.className) + L", not a " +
                         Widen(published.className));
    StreamReadContext ctx(root, published);
    root.BeginLoading();
    root.SetName(Widen(tree.name));
    ReadProperties(root, tree, ctx);
    ReadChildren(root, tree, ctx);
    ctx.ResolveFixups();
}

std::span<const std::uint8_t> FindFormResource(const std::string& className) {
    std::wstring name = Widen(className);
    // A class TMainForm is looked up as TMAINFORM, while the error message keeps the name as
    // given.
    for (auto& ch : name) ch = static_cast<wchar_t>(::towupper(ch));
    // Type 10: RT_RCDATA.
    const auto bytes = win32::ResourceBytes(::GetModuleHandleW(nullptr), name.c_str(), MAKEINTRESOURCEW(10));
    if (!bytes.data()) throw runtime::EResNotFound(runtime::Format(L"Resource %s not found", Widen(className)));
    return bytes;
}

}  // namespace ui
