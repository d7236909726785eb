// What a test finds on the clipboard after a copy in the window under test.
#pragma once
#include <string>

namespace e2e {

// The clipboard's Unicode text; empty when it holds none or is open elsewhere.
std::wstring clipboard_text();

}  // namespace e2e
