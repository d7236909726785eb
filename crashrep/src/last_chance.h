// The last chance: an exception that nothing handled reaches the unhandled-
// exception filter (a system exception on a thread not started by us) or the
// terminate handler (a language exception). Only on a thread other than the
// main thread can the program go on: that thread then ends.
#pragma once
#include <windows.h>

#include <exception>


namespace crashrep {

class LastChance {
public:
    // Hands what arrives to the exception hook; puts back the former handlers when it goes.
    LastChance();
    ~LastChance();
    LastChance(const LastChance&) = delete;
    LastChance& operator=(const LastChance&) = delete;

private:
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_;
    std::terminate_handler previousTerminate_;
};

}  // namespace crashrep
