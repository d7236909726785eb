// The tests' recording mapi32.dll (tests/win/mapi_recorder) for a copy of a
// program in a folder of its own: the DLL beside the copy, Wine's load order
// for the copy's file name, and the record's folder, answer and hold in the
// environment that the programs started meanwhile inherit.
#pragma once
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "mapi_load_order.h"
#include "mapi_record.h"

namespace crash_e2e {

class mail_recorder_beside {
public:
    enum class library { recorder, none };  // none: Wine loads no mail library at all

    // `exe` is the program's copy; the record goes into a folder beside it.
    mail_recorder_beside(const std::wstring& exe, library which);
    ~mail_recorder_beside();
    mail_recorder_beside(const mail_recorder_beside&) = delete;
    mail_recorder_beside& operator=(const mail_recorder_beside&) = delete;

    // MAPISendMail's answer (0 success, 1 the user's abort, 2 failure) for programs started from now on.
    void answer(unsigned long result);
    // While this file exists, a call does not return.
    void hold_while_exists(const std::wstring& file);

    std::vector<mapi_record::Call> calls() const { return mapi_record::ReadCalls(record_); }
    // Waits for at least one complete call; false on time-out.
    bool wait_call(std::chrono::milliseconds timeout) const;

private:
    mapi_record::ScopedMapiLoadOrder load_order_;
    std::wstring record_;
};

// Waits until the thread that made the call has ended: the send it belongs
// to is over, with all that follows the mail library's answer.
bool wait_send_end(const mapi_record::Call& call, std::chrono::milliseconds timeout);

}  // namespace crash_e2e
