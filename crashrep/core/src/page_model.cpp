/*
 * Holds the state of one dialog page, that is its controls, their pictures and its result, and
 * applies the rules for enabling, focus and closing. Input comes in through EditTextTyped,
 * ControlClicked, TimerTick and Shown. Changes go to the observer by control index, with -1 when
 * no single control changed, while the handler gets the events and may call the same setters again
 * from inside them. Close stores the result and tells the handler; after that, clicks and timer
 * ticks are ignored.
 */
#include "crashrep/page_model.h"

#include <algorithm>

namespace crashrep {

// pictures_ gets one empty slot per control, so a control and its picture share an index. The
// count is read from description_, which must therefore be declared before pictures_ in the class.
PageModel::PageModel(PageDescription description, int number, int count)
    : description_(std::move(description)), number_(number), count_(count),
      pictures_(description_.controls.size()) {}

void PageModel::SetHandler(std::unique_ptr<PageHandler> handler) {
    // Stored before PageCreated runs, so an edit text set from there already reaches the handler
    // as a control event.
    handler_ = std::move(handler);
    if (handler_) handler_->PageCreated(*this);
}

void PageModel::SetObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }
void PageModel::SetClosingHook(std::function<void()> closing) { closing_ = std::move(closing); }

int PageModel::IndexOf(std::string_view name) const {
    const auto& c = description_.controls;
    const auto it = std::find_if(c.begin(), c.end(), [&](const PageControl& p) { return p.name == name; });
    return it == c.end() ? -1 : static_cast<int>(it - c.begin());
}

const PageControl* PageModel::Find(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &description_.controls[i];
}

void PageModel::Notify(int index) {
    if (observer_) observer_(index);
}

void PageModel::RunControlEvent(int index) {
    // A negative index means an event without a control, and the handler then gets a null pointer.
    // An index past the end throws from at().
    if (handler_) handler_->ControlEvent(*this, index < 0 ? nullptr : &description_.controls.at(index));
}

void PageModel::SetEditText(int index, std::string text) {
    PageControl& c = description_.controls.at(index);
    if (c.kind != ControlKind::Edit) return;
    c.text = std::move(text);
    Notify(index);
    RunControlEvent(index);
    Notify(index);  // the Continue check, after whatever the handler marked
}

void PageModel::EditTextTyped(int index, std::string text) {
    // Text equal to the stored one is dropped, so a view that echoes a SetEditText back does not
    // run the handler a second time.
    if (description_.controls.at(index).text == text) return;
    SetEditText(index, std::move(text));
}

void PageModel::SetValid(int index, bool valid) {
    PageControl& c = description_.controls.at(index);
    if (c.kind != ControlKind::Edit) return;
    c.valid = valid;
    Notify(index);
}

void PageModel::SetChecked(int index, bool checked) {
    PageControl& c = description_.controls.at(index);
    if (c.kind != ControlKind::CheckBox) return;
    c.checked = checked;
    Notify(index);
}

void PageModel::SetPicture(int index, Picture picture) {
    if (description_.controls.at(index).kind != ControlKind::Image) return;
    pictures_.at(index) = std::move(picture);
    Notify(index);
}

const Picture* PageModel::PictureOf(int index) const {
    const auto& p = pictures_.at(index);
    return p ? &*p : nullptr;
}

void PageModel::SetActiveControl(std::string name) {
    description_.activeControl = std::move(name);
    Notify(-1);
}

bool PageModel::ContinueAllowed() const {
    // Only edits can block Continue: each one that is not optional must be both valid and
    // non-empty. A page without such edits can always continue.
    return std::none_of(description_.controls.begin(), description_.controls.end(), [](const PageControl& c) {
        return c.kind == ControlKind::Edit && !c.optional && (!c.valid || c.text.empty());
    });
}

bool PageModel::Enabled(int index) const {
    const PageControl& c = description_.controls.at(index);
    // The Continue button needs its own flag and the page's consent, so its state changes with the
    // edits even though nobody sets it.
    if (index == kContinueIndex) return c.enabled && ContinueAllowed();
    return c.enabled;
}

bool PageModel::CanTakeFocus(int index) const {
    const PageControl& c = description_.controls.at(index);
    switch (c.kind) {
    case ControlKind::Button: return c.visible && Enabled(index);
    case ControlKind::Edit:
    case ControlKind::CheckBox: return Enabled(index);
    default: return false;
    }
}

int PageModel::InitialFocus() const {
    // The named control wins if it can take the focus. Otherwise the search starts behind the
    // standard buttons, so those are never picked by default.
    if (const int named = IndexOf(description_.activeControl); named >= 0 && CanTakeFocus(named)) return named;
    const int n = static_cast<int>(description_.controls.size());
    for (int i = kStandardButtons; i < n; ++i)
        if (CanTakeFocus(i)) return i;
    return -1;
}

int PageModel::NextFocus(int from, bool forward) const {
    const int n = static_cast<int>(description_.controls.size());
    // Without a starting point the index is put one step before the wanted end: with 5 controls,
    // forward starts at 4 and first tries 0, backward starts at 0 and first tries 4.
    int i = from < 0 ? (forward ? n - 1 : 0) : from;
    // After n steps the search has come round to `from` itself, so a lone focusable control keeps
    // the focus.
    for (int step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        if (CanTakeFocus(i)) return i;
    }
    return -1;
}

void PageModel::Shown() {
    if (handler_) handler_->PageShown(*this);
}

void PageModel::ControlClicked(int index) {
    if (Closed() || !Enabled(index)) return;
    PageControl& c = description_.controls.at(index);
    switch (c.kind) {
    case ControlKind::Button:
        RunControlEvent(index);
        // The handler has run first and may already have closed the page; its result then stands,
        // because Close ignores a second call.
        if (const int result = ResultOfButton(c.name); result != kStillOpen) Close(result);
        break;
    case ControlKind::CheckBox:
        // Toggled before the event, so the handler sees the new state.
        SetChecked(index, !c.checked);
        RunControlEvent(index);
        break;
    case ControlKind::Image:
        if (c.clickable) RunControlEvent(index);
        break;
    default: break;
    }
}

void PageModel::TimerTick() {
    if (!Closed()) RunControlEvent(-1);
}

void PageModel::Close(int result) {
    if (Closed()) return;
    // The hook runs before the result is stored, the handler's PageClosed after it, so only the
    // latter finds the result on the page.
    if (closing_) closing_();
    result_ = result;
    if (handler_) handler_->PageClosed(*this, result);
}

int ResultOfButton(std::string_view name) {
    if (name == kContinueBtn) return kContinue;
    if (name == kSkipBtn) return kSkip;
    if (name == kCancelBtn) return kCancel;
    return kStillOpen;
}

}  // namespace crashrep
