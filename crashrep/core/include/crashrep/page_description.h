// An assistant page as its resource describes it ("TCR" + page name, a "TPF0"
// component stream): the page's own properties and its controls, every
// property that a description leaves out at its default. The three standard
// buttons come first; the description's other controls follow in its order.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace crashrep {

enum class ControlKind { Button, Label, Edit, CheckBox, Image };
enum class OutputType { Header, OwnSection };

inline constexpr std::string_view kContinueBtn = "ContinueBtn";
inline constexpr std::string_view kSkipBtn = "SkipBtn";
inline constexpr std::string_view kCancelBtn = "CancelBtn";
inline constexpr int kContinueIndex = 0, kSkipIndex = 1, kCancelIndex = 2;
inline constexpr int kStandardButtons = 3;

struct PageControl {
    ControlKind kind = ControlKind::Label;
    std::string name;
    // Every control.
    bool enabled = true;
    std::int32_t spacing = 0;  // gap below; 0: the automatic gap
    std::string outputName;
    OutputType outputType = OutputType::Header;
    // Button, label, check box.
    std::string caption;
    // Button.
    bool visible = true;
    bool noOwnerDraw = false;
    std::int32_t minWidth = 0;
    // Edit: "%lf%" in the stored text is read as a line break (CR LF).
    std::string text;
    std::int32_t lines = 1;
    bool optional = false;
    bool colored = true;
    bool valid = true;
    // Check box.
    bool checked = false;
    // Image: 0 takes the picture's own size.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string file;
    bool clickable = false;
    bool border = false;

    bool operator==(const PageControl&) const = default;
};

struct PageDescription {
    std::string className;  // "TCRContactForm"
    std::string name;       // "ContactForm"
    std::string message;
    std::int32_t minWidth = 0;
    std::string onAction;
    std::int32_t timer = 0;
    std::string activeControl;
    std::vector<PageControl> controls;

    bool operator==(const PageDescription&) const = default;
};

class PageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PageError for a stream that does not read, a child of a class that is
// no page control, a standard button's name on another class, a name used
// twice, a property that the control does not have, and a value of the wrong
// kind. Texts are 8-bit, as stored.
PageDescription ReadPageDescription(std::span<const std::uint8_t> stream);

// A button or label whose caption is empty shows its name.
const std::string& ShownCaption(const PageControl& control);

}  // namespace crashrep
