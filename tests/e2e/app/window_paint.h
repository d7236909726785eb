// What the main window's parts must show, judged on captures of them. Each check says
// what it saw when it fails. Texts are left to the text reader (read_window_texts.sh):
// save_for_reading puts a part beside the words it must read as.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/capture.h"

namespace e2e {

// Dark text centred between the area's left and right edges.
::testing::AssertionResult centred_text(const image& area);
// Dark text in one line whose first ink is at `left`.
::testing::AssertionResult line_starting_at(const image& area, int left);
// Dark text in exactly two lines.
::testing::AssertionResult two_lines(const image& area);

// Where the opaque pixels of `picture` show on `face`, looked for in the face's left
// third and about its middle; nothing when they show nowhere there.
std::optional<RECT> find_picture(const image& face, const image& picture);

// clBlue text on white beginning at `left`, underlined along its whole width;
// `underline` receives the row of the line.
::testing::AssertionResult underlined_blue_text(const image& area, int left, int& underline);
// The underline taken away where no letter touches it: the reader takes it for a stroke.
image lift_underline(image area, int underline);

// Writes DIR\NAME.png and, beside it, NAME.expected with the text it must read as.
void save_for_reading(const image& part, const std::wstring& dir, const std::wstring& name, const std::wstring& text);

}  // namespace e2e
