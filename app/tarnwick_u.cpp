/*
 * Turns Caps Lock off and on by writing or deleting one registry value that holds a scancode
 * table. The creation handler fills the table and reads the registry for the first time; a click
 * on the button then writes or deletes by the state last read. Both paths end in reading the
 * registry again, so the captions and the flag follow what is stored there, not what the click
 * attempted.
 */
#include "tarnwick_u.h"

#include <memory>
#include <string>

#include "shellutils/shellutils.h"
#include "win32/registry.h"

Tftarnwick* ftarnwick = nullptr;

namespace {
const wchar_t* const KeyboardLayoutKey = L"\\SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout";
const wchar_t* const ScancodeMapValue = L"Scancode Map";
const std::wstring MakerAddress = L"https://tarnwick.example/";
}  // namespace

const ui::Published<Tftarnwick>& Tftarnwick::Published() {
    // Built on the first call and shared afterwards. The names are plain strings, so renaming a
    // member does not rename its entry.
    static const auto table = ui::Published<Tftarnwick>("Tftarnwick")
                                  .Field("status", &Tftarnwick::status)
                                  .Field("MainMenu1", &Tftarnwick::MainMenu1)
                                  .Field("File1", &Tftarnwick::File1)
                                  .Field("Exit1", &Tftarnwick::Exit1)
                                  .Field("Label16", &Tftarnwick::Label16)
                                  .Field("Label1", &Tftarnwick::Label1)
                                  .Field("tarnwick_toggle_btn", &Tftarnwick::tarnwick_toggle_btn)
                                  .Method("FormCreate", &Tftarnwick::FormCreate)
                                  .Method("Exit1Click", &Tftarnwick::Exit1Click)
                                  .Method("Label16Click", &Tftarnwick::Label16Click)
                                  .Method("tarnwick_toggle_btnClick", &Tftarnwick::tarnwick_toggle_btnClick);
    return table;
}

void Tftarnwick::FormCreate(ui::TObject*) {
    // Numbers are little-endian: the count 2 stands for one mapping and the terminator, giving 4 +
    // 4 + 4 + 2 * 4 = 20 bytes. Another mapping needs a higher count and an array four bytes
    // longer.
    ScancodeMap = {0x00, 0x00, 0x00, 0x00,  // header: version
                   0x00, 0x00, 0x00, 0x00,  // header: flags
                   0x02, 0x00, 0x00, 0x00,  // entries, the terminator included
                   0x00, 0x00, 0x3A, 0x00,  // Caps Lock (0x3A) delivers nothing (0)
                   0x00, 0x00, 0x00, 0x00}; // terminator
    ShowRemapState();
}

void Tftarnwick::Exit1Click(ui::TObject*) { Close(); }

void Tftarnwick::Label16Click(ui::TObject*) { shellutils::OpenObject(MakerAddress); }

void Tftarnwick::tarnwick_toggle_btnClick(ui::TObject*) {
    if (RemapActive == 0) WriteScancodeMap();
    else DeleteScancodeMap();
}

void Tftarnwick::WriteScancodeMap() {
    auto reg = std::make_unique<win32::TRegistry>();
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    // A key that does not open skips the write, yet the state is still read again below. If a call
    // throws, unique_ptr frees the registry object but that reading is not reached.
    if (reg->OpenKey(KeyboardLayoutKey, false)) {
        reg->WriteBinaryData(ScancodeMapValue, ScancodeMap.data(), ScancodeMap.size());
        reg->CloseKey();
    }
    reg.reset();
    ShowRemapState();
}

void Tftarnwick::DeleteScancodeMap() {
    auto reg = std::make_unique<win32::TRegistry>();
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg->OpenKey(KeyboardLayoutKey, false)) {
        // The value may have gone since the last reading, so it is looked for before it is
        // deleted.
        if (reg->ValueExists(ScancodeMapValue)) reg->DeleteValue(ScancodeMapValue);
        reg->CloseKey();
    }
    reg.reset();
    ShowRemapState();
}

void Tftarnwick::ShowRemapState() {
    auto reg = std::make_unique<win32::TRegistry>();
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg->OpenKeyReadOnly(KeyboardLayoutKey)) {
        // Presence alone decides the state; the stored bytes are not compared with ScancodeMap.
        if (reg->ValueExists(ScancodeMapValue)) {
            status->SetCaption(L"Caps Lock Is Currently DISABLED");
            tarnwick_toggle_btn->SetCaption(L"Click Here To ENABLE Caps Lock");
            RemapActive = 1;
        } else {
            tarnwick_toggle_btn->SetCaption(L"Click Here To DISABLE Caps Lock");
            status->SetCaption(L"Caps Lock Is Currently ENABLED");
            RemapActive = 0;
        }
        reg->CloseKey();
    } else {
        // RemapActive and the button's caption keep their earlier values here.
        status->SetCaption(L"Unable to read data.");
    }
    reg.reset();
}
