// Sending a bug report: the report completed, the attachments prepared in the
// working folder while the progress window shows, then the mail handed to the
// user's mail program. With SendInBackgr each send runs on a thread of its own,
// so the exception box stays usable while the mail program is busy.
#pragma once
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "crashrep/settings.h"
#include "exception_case.h"
#include "report/report_builder.h"

namespace crashrep {

// What goes out with one send, fixed when it starts.
struct SendJob {
    std::shared_ptr<ReportBuilder> report;
    std::optional<Screenshot> screenshot;  // only when it is to be attached
    std::string modulePath;                // for the placeholders of the mail's texts
};

class Sender {
public:
    Sender(const Settings& settings, std::wstring workingFolder);

    // Starts a send (in the background when SendInBackgr says so); a further
    // call while one runs starts a further send.
    void Start(SendJob job);
    // Whether a send of this exception's report succeeded. One still running does not count.
    bool Sent() const { return sent_->load(); }

private:
    const Settings& settings_;
    std::wstring workingFolder_;
    std::shared_ptr<std::atomic<bool>> sent_ = std::make_shared<std::atomic<bool>>(false);
};

// Waits, without limit, until the most recent send of the process has ended.
void WaitForMostRecentSend();

}  // namespace crashrep
