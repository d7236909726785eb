// The main window: the Caps Lock switch.
#pragma once
#include <array>
#include <cstdint>

#include "glow_button.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

class Tftarnwick : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    static const vcl::Published<Tftarnwick>& Published();

    vcl::TLabel* status = nullptr;
    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* File1 = nullptr;
    vcl::TMenuItem* Exit1 = nullptr;
    vcl::TLabel* Label16 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    glow::TGlowButton* tarnwick_toggle_btn = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void Exit1Click(vcl::TObject* Sender);
    void Label16Click(vcl::TObject* Sender);
    void tarnwick_toggle_btnClick(vcl::TObject* Sender);

    std::array<std::uint8_t, 20> ScancodeMap{};
    std::uint8_t RemapActive = 0;

    void WriteScancodeMap();
    void DeleteScancodeMap();
    void ShowRemapState();
};

extern Tftarnwick* ftarnwick;
