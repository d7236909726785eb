/*
 * Ties the contact page's name, address and remember controls to the stored contact and the
 * report's sender. Controls are looked up by name at each use, and those missing are passed over
 * or read as empty text. The sender string belongs to the creator of the handler and must outlive
 * it.
 */
#include "contact_form_handler.h"

#include "crashrep/email_address.h"
#include "remembered_contact.h"

namespace crashrep {

namespace {

constexpr std::string_view kNameEdit = "NameEdit";
constexpr std::string_view kEmailEdit = "EmailEdit";
constexpr std::string_view kMemCheck = "MemCheck";

std::string TextOf(const PageModel& page, std::string_view name) {
    const PageControl* c = page.Find(name);
    return c ? c->text : std::string();
}

}  // namespace

void ContactFormHandler::PageCreated(PageModel& page) {
    const RememberedContact remembered = ReadRememberedContact();
    if (remembered.name.empty() && remembered.email.empty()) return;
    if (const int i = page.IndexOf(kNameEdit); i >= 0) page.SetEditText(i, remembered.name);
    if (const int i = page.IndexOf(kEmailEdit); i >= 0) page.SetEditText(i, remembered.email);
    // Ticked again because leaving with Continue while it is clear would forget the stored
    // contact.
    if (const int i = page.IndexOf(kMemCheck); i >= 0) page.SetChecked(i, true);
    // Asked after the fields are filled, so the button's state at that point decides.
    if (page.Control(kContinueIndex).enabled) page.SetActiveControl(std::string(kContinueBtn));
}

void ContactFormHandler::ControlEvent(PageModel& page, const PageControl* control) {
    if (!control || control->name != kEmailEdit) return;
    page.SetValid(page.IndexOf(kEmailEdit), EmailAddressPasses(control->text));
}

void ContactFormHandler::PageClosed(PageModel& page, int result) {
    if (result != kContinue) return;
    const std::string name = TextOf(page, kNameEdit);
    const std::string email = TextOf(page, kEmailEdit);
    const PageControl* remember = page.Find(kMemCheck);
    // A page without the check box forgets the contact, just as a cleared one does.
    if (remember && remember->checked) WriteRememberedContact({name, email});
    else ForgetRememberedContact();
    // With an empty name the sender keeps its earlier value.
    if (!name.empty()) mailFrom_ = name + " <" + email + ">";
}

}  // namespace crashrep
