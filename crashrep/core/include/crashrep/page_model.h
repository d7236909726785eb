// One assistant page while it lives: its controls' current state, the page
// handler's events, the Continue check, the focus order and the result. It
// knows no window: the page's window shows it and reports the user's input to
// it, and is told of every change through the observer.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crashrep/page_description.h"
#include "crashrep/picture.h"

namespace crashrep {

class PageModel;

// A page handler's events. Control events come from a click on a button, a
// check box or a clickable image, a change of an edit's text, and (without a
// control) each tick of the page's timer.
class PageHandler {
public:
    virtual ~PageHandler() = default;
    virtual void PageCreated(PageModel&) {}
    virtual void PageShown(PageModel&) {}
    virtual void ControlEvent(PageModel&, const PageControl* control) = 0;
    virtual void PageClosed(PageModel&, int result) = 0;
};

enum PageResult : int { kStillOpen = 0, kContinue = 1, kSkip = 2, kCancel = 3 };

class PageModel {
public:
    // `number` counts from 1 up to `count`, the number of the assistant's pages.
    PageModel(PageDescription description, int number, int count);
    PageModel(const PageModel&) = delete;
    PageModel& operator=(const PageModel&) = delete;

    // Runs the page-created event: the last step of reading the page.
    void SetHandler(std::unique_ptr<PageHandler> handler);
    // Told the index of each control whose state changed (-1: the page's
    // active control); the Continue button's enabled state may change with any.
    void SetObserver(std::function<void(int index)> observer);
    // Called once when the page closes, before the page-closed event (the
    // window stops the page's timer there).
    void SetClosingHook(std::function<void()> closing);

    const PageDescription& Description() const { return description_; }
    const std::string& Name() const { return description_.name; }
    int Number() const { return number_; }
    int Count() const { return count_; }
    const std::vector<PageControl>& Controls() const { return description_.controls; }
    const PageControl& Control(int index) const { return description_.controls.at(index); }
    // -1 when the page has no control of that name.
    int IndexOf(std::string_view name) const;
    const PageControl* Find(std::string_view name) const;

    // What handlers and the entry cache change. Setting an edit's text runs
    // its control event and then the Continue check; marking it valid or
    // invalid runs the Continue check.
    void SetEditText(int index, std::string text);
    void SetValid(int index, bool valid);
    void SetChecked(int index, bool checked);
    void SetPicture(int index, Picture picture);
    void SetActiveControl(std::string name);
    const std::string& ActiveControl() const { return description_.activeControl; }
    const Picture* PictureOf(int index) const;

    // False while an edit that is not optional is marked invalid or empty.
    bool ContinueAllowed() const;
    // A control's enabled state as shown: the Continue button's own setting
    // held back by the Continue check.
    bool Enabled(int index) const;
    // Buttons that are shown, edits and check boxes can take the focus while enabled.
    bool CanTakeFocus(int index) const;
    // The active control when it is named, found and can take the focus; else
    // the first control after CancelBtn that can. -1: none can.
    int InitialFocus() const;
    // The next (or previous) control that can take the focus, wrapping round;
    // from -1 the first (or last). -1 when none can.
    int NextFocus(int from, bool forward) const;

    // The user's input, reported by the window.
    void Shown();
    void EditTextTyped(int index, std::string text);  // nothing when the text is the same
    void ControlClicked(int index);                   // buttons, check boxes, images
    void TimerTick();
    // Sets the result and runs the page-closed event. The edits keep their
    // texts. Nothing when the page is closed already.
    void Close(int result);
    int Result() const { return result_; }
    bool Closed() const { return result_ != kStillOpen; }

private:
    void RunControlEvent(int index);
    void Notify(int index);

    PageDescription description_;
    int number_;
    int count_;
    std::vector<std::optional<Picture>> pictures_;
    std::unique_ptr<PageHandler> handler_;
    std::function<void(int)> observer_;
    std::function<void()> closing_;
    int result_ = kStillOpen;
};

// The result of a standard button, or kStillOpen for any other control.
int ResultOfButton(std::string_view name);

}  // namespace crashrep
