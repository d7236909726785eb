// The menu bar and its items.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "ui/classes.h"
#include "win32/handles.h"

namespace ui {

class TMenuItem : public TComponent {
public:
    static constexpr const char* ClassName = "TMenuItem";
    explicit TMenuItem(TComponent* owner);

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring c) { caption_ = std::move(c); }
    int ShortCut() const { return shortCut_; }
    const std::vector<TMenuItem*>& Items() const { return items_; }
    void Add(TMenuItem* item) { items_.push_back(item); }
    UINT Command() const { return command_; }

    TNotifyEvent OnClick;
    void Click();

    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;
    void ReadChild(TComponent* child) override;

    // Appends this item (and its sub-menu) to a Win32 menu.
    void AppendTo(HMENU menu);
    TMenuItem* FindCommand(UINT command);

private:
    std::wstring caption_;
    int shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    UINT command_;
    std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
public:
    static constexpr const char* ClassName = "TMainMenu";
    explicit TMainMenu(TComponent* owner);

    const std::vector<TMenuItem*>& Items() const { return items_; }
    void ReadChild(TComponent* child) override;
    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;

    // The menu bar for a window; built on first use and owned here.
    HMENU Handle();
    // A WM_COMMAND from the menu bar: clicks the item; false when no item has that command.
    bool DispatchCommand(UINT command);

private:
    std::vector<TMenuItem*> items_;
    win32::unique_hmenu handle_;
};

}  // namespace ui
