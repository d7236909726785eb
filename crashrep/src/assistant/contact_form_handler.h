// HandleContactForm: the remembered name and address fill the contact page,
// the address is checked as it is typed, and leaving with Continue remembers
// or forgets the details and sets the report's sender.
#pragma once
#include <string>

#include "crashrep/page_model.h"

namespace crashrep {

class ContactFormHandler : public PageHandler {
public:
    explicit ContactFormHandler(std::string& mailFrom) : mailFrom_(mailFrom) {}

    void PageCreated(PageModel& page) override;
    void ControlEvent(PageModel& page, const PageControl* control) override;
    void PageClosed(PageModel& page, int result) override;

private:
    std::string& mailFrom_;
};

}  // namespace crashrep
