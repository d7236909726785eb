// The label: text without a window of its own, painted by its parent.
#pragma once
#include "ui/graphic_control.h"

namespace ui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
public:
    // Published::AddClass registers the class under this text, so it must match the class name
    // that form streams use for a label.
    static constexpr const char* ClassName = "TLabel";
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    void Paint(HDC dc) override;
    bool ReadProperty(const std::string& name, const formstream::Value& v, ReadContext& ctx) override;
    void Loaded() override;

protected:
    // Replaces the base version, whose only action is Invalidate, so the override has to request
    // the repaint itself or call the base.
    void TextChanged() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    UINT DrawFlags() const;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = true;
};

}  // namespace ui
