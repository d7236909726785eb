// The glow button: a windowed push button drawn with GDI+, fading between its
// looks, that never takes the focus and clicks on a left press released inside it.
#pragma once
#include <optional>

#include "glow/appearance.h"
#include "glow/caption.h"
#include "glow/input.h"
#include "glow/picture.h"
#include "ui/custom_control.h"

namespace glow {

class TGlowButton : public ui::TCustomControl {
public:
    static constexpr const char* ClassName = "TGlowButton";
    explicit TGlowButton(ui::TComponent* owner);
    ~TGlowButton() override;

    ui::TFont& NotesFont() { return notesFont_; }
    TGlowButtonAppearance& Appearance() { return appearance_; }
    TGlowPicture& Picture() { return picture_; }
    const GlowInput& Input() const { return input_; }
    // A fade timer exists only while a fade runs.
    bool FadeTimerActive() const { return timerActive_; }

    bool ReadProperty(const std::string& name, const formstream::Value& v, ui::ReadContext& ctx) override;

protected:
    void CreateParamsFor(CreateParams& params) override;
    void WndProc(ui::TMessage& m) override;
    void Paint(HDC dc, const RECT& update) override;
    void FontChanged() override;

private:
    void Carry(const InputActions& actions);
    void StopTimer();
    CaptionSpec CaptionToDraw() const;

    ui::TFont notesFont_;
    TGlowButtonAppearance appearance_;
    TGlowPicture picture_;
    GlowInput input_;
    mutable std::optional<CaptionFace> face_;  // resolved once per font
    bool timerActive_ = false;
    int modalResult_ = 0;  // none: a click leaves the window's modal result alone
};

}  // namespace glow
