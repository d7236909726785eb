// Points the shell's http and https handlers of the test prefix at a program of ours.
#pragma once
#include <string>
#include <vector>

namespace e2e {

// Registers `"exe" "%1"` as the open command of http and https addresses for its
// lifetime and puts the previous commands back afterwards.
// Wine's shell reads the command through HKEY_CLASSES_ROOT, which Wine takes from
// HKLM\Software\Classes alone (an HKCU\Software\Classes entry is not seen), so the
// registration goes there.
class url_handler_registration {
public:
    explicit url_handler_registration(const std::wstring& exe);
    ~url_handler_registration();
    url_handler_registration(const url_handler_registration&) = delete;
    url_handler_registration& operator=(const url_handler_registration&) = delete;

private:
    struct previous {
        std::wstring key;
        bool existed;
        std::wstring command;
    };
    std::vector<previous> previous_;
};

}  // namespace e2e
