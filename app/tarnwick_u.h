// The main window: the Caps Lock switch.
#pragma once
#include <array>
#include <cstdint>

#include "glow_button.h"
#include "ui/application.h"
#include "ui/menus.h"
#include "ui/label.h"

class Tftarnwick : public ui::TForm {
public:
    using ui::TForm::TForm;
    static const ui::Published<Tftarnwick>& Published();

    // These names and the handlers' names are repeated as strings in Published(), so change both
    // together.
    ui::TLabel* status = nullptr;
    ui::TMainMenu* MainMenu1 = nullptr;
    ui::TMenuItem* File1 = nullptr;
    ui::TMenuItem* Exit1 = nullptr;
    ui::TLabel* Label16 = nullptr;
    ui::TLabel* Label1 = nullptr;
    glow::TGlowButton* tarnwick_toggle_btn = nullptr;

    void FormCreate(ui::TObject* Sender);
    void Exit1Click(ui::TObject* Sender);
    void Label16Click(ui::TObject* Sender);
    void tarnwick_toggle_btnClick(ui::TObject* Sender);

    // The registry value's exact bytes, all zero until FormCreate fills them, which must come
    // before the first write.
    std::array<std::uint8_t, 20> ScancodeMap{};
    // 1 if the value existed at the last successful reading, else 0; set by ShowRemapState, and it
    // decides what the next click does.
    std::uint8_t RemapActive = 0;

    void WriteScancodeMap();
    void DeleteScancodeMap();
    void ShowRemapState();
};

extern Tftarnwick* ftarnwick;
