/*
 * Keeps menus as trees of items and turns them into native menus when the handle is first asked
 * for. Each item takes a unique command number at construction, AppendTo writes it into the native
 * menu, and DispatchCommand later searches the tree for that number and clicks the item found.
 * ReadChild builds the tree in stream order.
 */
#include "ui/menus.h"

#include "runtime/exceptions.h"
#include "ui/values.h"

namespace ui {
namespace {
// The first item gets 100, the next 101; numbers are not reused.
UINT NextCommand() {
    // Menu commands only need to be unique within the process' one thread.
    static UINT next = 100;
    return next++;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

bool TMenuItem::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    if (name == "Caption") caption_ = TextValue(name, v);
    else if (name == "ShortCut") shortCut_ = IntValue(name, v);
    else if (name == "Enabled") enabled_ = BoolValue(name, v);
    else if (name == "Visible") visible_ = BoolValue(name, v);
    else if (name == "OnClick") OnClick = ctx.Method(IdentValue(name, v));
    else return TComponent::ReadProperty(name, v, ctx);
    return true;
}

void TMenuItem::ReadChild(TComponent* child) {
    if (auto* item = dynamic_cast<TMenuItem*>(child)) Add(item);
}

void TMenuItem::AppendTo(HMENU menu) {
    if (!visible_) return;
    const UINT state = enabled_ ? MF_ENABLED : MF_GRAYED;
    // Only items without children carry their command number; an item with children becomes a
    // popup.
    if (items_.empty()) {
        ::AppendMenuW(menu, MF_STRING | state, command_, caption_.c_str());
        return;
    }
    HMENU popup = ::CreatePopupMenu();
    if (!popup) throw runtime::EOutOfResources(L"Out of system resources");
    for (TMenuItem* item : items_) item->AppendTo(popup);
    // The parent menu owns the popup from here on and destroys it with itself.
    ::AppendMenuW(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(popup), caption_.c_str());
}

TMenuItem* TMenuItem::FindCommand(UINT command) {
    // Follows the rule in AppendTo: an item with children is never a command itself, so the search
    // goes on below it.
    if (command == command_ && items_.empty()) return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindCommand(command)) return found;
    return nullptr;
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner) {}

void TMainMenu::ReadChild(TComponent* child) {
    if (auto* item = dynamic_cast<TMenuItem*>(child)) items_.push_back(item);
}

bool TMainMenu::ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) {
    // Designer places of a non-visual component; nothing at run time.
    if (name == "Left" || name == "Top") return true;
    return TComponent::ReadProperty(name, v, ctx);
}

HMENU TMainMenu::Handle() {
    if (!handle_) {
        handle_.reset(::CreateMenu());
        if (!handle_) throw runtime::EOutOfResources(L"Out of system resources");
        // The tree is copied into the native menu once; later calls return the same handle without
        // looking at the items again.
        for (TMenuItem* item : items_) item->AppendTo(handle_.get());
    }
    return handle_.get();
}

bool TMainMenu::DispatchCommand(UINT command) {
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindCommand(command)) {
            found->Click();
            // True means that an item was found, even if it has no OnClick.
            return true;
        }
    return false;
}

}  // namespace ui
