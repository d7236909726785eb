/*
 * Runs one showing of the exception box, from building the window to the user's choice. The
 * constructor creates the frame, text, buttons and, when detailed, the report pages, then measures
 * and places them; Run shows the window and stays in the message loop until Choose stores an
 * outcome. The report buttons instead call back into the request and leave the loop running. The
 * first layout and later resizes both go through LayOut. A change in the detailed form's report
 * posts a message that leads back to Refresh. The request is held by reference and must outlive
 * the window.
 */
#include "exception_box_window.h"

#include <commctrl.h>

#include <algorithm>

#include "box_text.h"
#include "report/report_builder.h"

namespace crashrep::box {
namespace {

constexpr UINT kReportChanged = WM_APP + 1;
constexpr int kFirstButtonId = 100;

// Clicked undoes this sum: a button of enum value 3 gets id 103, and 103 - 100 gives 3 again.
int IdOf(BoxButton b) { return kFirstButtonId + static_cast<int>(b); }

// Room enough for a call-stack line with its source file and function.
constexpr SIZE kDetailedClient{800, 560};
constexpr int kMinTextWidth = 160;
constexpr int kMinPagesHeight = 160;
constexpr int kMaxShortClientWidth = 640;

}  // namespace

ExceptionBoxWindow::ExceptionBoxWindow(const BoxRequest& request, bool detailed)
    : DialogWindow(request.settings.Boolean("UglyBtns")), request_(request), detailed_(detailed) {
    const DWORD style = detailed ? WS_OVERLAPPEDWINDOW : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    CreateFrame(kExceptionBoxClass, request.caption, style, detailed ? 0 : WS_EX_DLGMODALFRAME);
    icon_ = Glyph::Load(L"CRIBIG");

    text_ = AddText(request.text);

    const auto buttons = VisibleButtons(request.settings, {.canContinue = request.canContinue, .detailed = detailed});
    for (const auto& b : buttons) {
        AddButton(IdOf(b.button), b.caption, Glyph::Load(b.glyph), b.enabled);
        (IsApplicationButton(b.button) ? applicationButtons_ : reportButtons_).push_back(b.button);
    }
    if (const auto preferred = DefaultButton(request.settings, buttons)) SetDefaultButton(IdOf(*preferred));
    // Taken once all buttons exist, and before the first LayOut, which gives every button this
    // width.
    buttonWidth_ = WidestButton();

    if (detailed) pages_ = std::make_unique<ReportPages>(Handle(), Style());

    // Asking for no room at all yields the smallest client area, kept as the lower limit for
    // resizing.
    smallestClient_ = LayOut({0, 0}).client;
    SIZE wanted = smallestClient_;
    if (detailed) {
        // As large as reads well, and never larger than the screen.
        const RECT work = WorkArea();
        const SIZE frame = FrameFor({0, 0});
        // The frame is taken off because the limit is for the whole window: on a work area 800
        // wide, 800 * 9 / 10 = 720 less the frame wins over an unscaled 800.
        wanted = {std::min<LONG>(Style().Scale(kDetailedClient.cx), (work.right - work.left) * 9 / 10 - frame.cx),
                  std::min<LONG>(Style().Scale(kDetailedClient.cy), (work.bottom - work.top) * 9 / 10 - frame.cy)};
    }
    SetClientSizeCentred(LayOut(wanted).client);
    PlaceParts();

    if (detailed) {
        // Set before the first snapshot, so that no section added meanwhile goes unseen.
        const HWND box = Handle();
        // The callback only posts, so the pages are refreshed from the box's own message loop and
        // the caller does not wait for it.
        request_.report.SetOnChange([box] { ::PostMessageW(box, kReportChanged, 0, 0); });
        Refresh();
    }
}

ExceptionBoxWindow::~ExceptionBoxWindow() {
    // The callback goes first, so that it no longer posts to a window being destroyed.
    if (detailed_) request_.report.SetOnChange(nullptr);
    DestroyFrame();
}

BoxOutcome ExceptionBoxWindow::Run(bool beep) {
    ShowInFront(beep);
    if (request_.onShown) request_.onShown();
    RunModal();
    // Without a stored choice the answer is the same as for Cancelled.
    return outcome_.value_or(request_.canContinue ? BoxOutcome::Continue : BoxOutcome::Close);
}

BoxLayout ExceptionBoxWindow::LayOut(SIZE client) const {
    const BoxStyle& s = Style();
    return LayOutBox({.margin = s.Margin(),
                      .gap = s.ButtonGap(),
                      .columnGap = s.ColumnGap(),
                      .iconSize = s.IconSize(),
                      .minTextWidth = s.Scale(kMinTextWidth),
                      .button = {buttonWidth_, s.ButtonHeight()},
                      .applicationButtons = static_cast<int>(applicationButtons_.size()),
                      .reportButtons = static_cast<int>(reportButtons_.size()),
                      .textHeight =
                          [&](int width) {
                              // A callback, since the wrapped text's height depends on the width
                              // the layout settles on.
                              return static_cast<int>(
                                  MeasureText(request_.text, width, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS).bottom);
                          },
                      .client = client,
                      .maxClientWidth = s.Scale(kMaxShortClientWidth),
                      .pages = detailed_,
                      .minPagesHeight = s.Scale(kMinPagesHeight)});
}

void ExceptionBoxWindow::PlaceParts() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const BoxLayout layout = LayOut({client.right, client.bottom});
    iconPlace_ = layout.icon;
    const RECT& t = layout.text;
    ::SetWindowPos(text_, nullptr, t.left, t.top, t.right - t.left, t.bottom - t.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Rectangles and buttons are matched by index, so both lists must keep the same order and
    // length.
    for (size_t i = 0; i < applicationButtons_.size(); ++i)
        PlaceButton(IdOf(applicationButtons_[i]), layout.applicationButtons[i]);
    for (size_t i = 0; i < reportButtons_.size(); ++i) PlaceButton(IdOf(reportButtons_[i]), layout.reportButtons[i]);
    if (pages_) pages_->Place(layout.pages);
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void ExceptionBoxWindow::Refresh() {
    if (pages_) pages_->Refresh(request_.report.Snapshot(), request_.report.PlannedSections());
}

// Only records the outcome and lets the loop end; Run returns it afterwards.
void ExceptionBoxWindow::Choose(BoxOutcome outcome) {
    outcome_ = outcome;
    EndModal();
}

void ExceptionBoxWindow::Clicked(int id) {
    const auto button = static_cast<BoxButton>(id - kFirstButtonId);
    const std::function<void(HWND)>* action = nullptr;
    switch (button) {
    case BoxButton::Send: action = &request_.onSend; break;
    case BoxButton::Save: action = &request_.onSave; break;
    case BoxButton::Print: action = &request_.onPrint; break;
    case BoxButton::Show: return Choose(BoxOutcome::ShowDetails);
    case BoxButton::Continue: return Choose(BoxOutcome::Continue);
    case BoxButton::Restart: return Choose(BoxOutcome::Restart);
    case BoxButton::Close: return Choose(BoxOutcome::Close);
    }
    // The box stays open while a report action runs; its own windows may run
    // messages meanwhile, and a second press must not start it again.
    if (!action || !*action || reportActionRunning_) return;
    reportActionRunning_ = true;
    // Clears the flag on every way out, also when the action throws, or the report buttons would
    // stay dead.
    win32::scope_exit done([this] { reportActionRunning_ = false; });
    (*action)(Handle());
}

void ExceptionBoxWindow::Cancelled() {
    Choose(request_.canContinue ? BoxOutcome::Continue : BoxOutcome::Close);
}

std::wstring ExceptionBoxWindow::ClipboardText() const {
    if (detailed_) return WithCrLf(runtime::FromAnsi(request_.report.Text()));
    return request_.exceptionMessage;
}

std::vector<HWND> ExceptionBoxWindow::MoreTabStops() const {
    return pages_ ? pages_->TabStops() : std::vector<HWND>{};
}

bool ExceptionBoxWindow::PreviewKey(const MSG& m) {
    // GetKeyState is negative while a key is down, so this lets everything but Ctrl+Tab through;
    // plain Tab must return false to keep moving the focus.
    if (!pages_ || m.message != WM_KEYDOWN || m.wParam != VK_TAB || ::GetKeyState(VK_CONTROL) >= 0) return false;
    pages_->SelectNeighbour(::GetKeyState(VK_SHIFT) < 0);
    return true;
}

LRESULT ExceptionBoxWindow::OtherMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        win32::unique_hdc_paint paint(hwnd);
        icon_.Draw(paint.get(), iconPlace_);
        return 0;
    }
    case WM_PRINTCLIENT:
        // Here the caller supplies the device context in wParam, so there is no paint to begin or
        // end.
        icon_.Draw(reinterpret_cast<HDC>(wParam), iconPlace_);
        return 0;
    case WM_SIZE:
        // A minimized window has no client area worth laying out; restoring it sends WM_SIZE
        // again.
        if (wParam != SIZE_MINIMIZED) PlaceParts();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // The minimum track size counts the whole window, hence the frame around the smallest
        // client area.
        const SIZE frame = FrameFor(smallestClient_);
        info->ptMinTrackSize = {frame.cx, frame.cy};
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (pages_ && header->code == TCN_SELCHANGE) pages_->ShowSelected();
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // The read-only report text reads as a document, not as the box's face.
        if (pages_ && reinterpret_cast<HWND>(lParam) == pages_->Text()) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
            // Windows fills the control's background with the returned brush; a system colour
            // brush is shared and must not be deleted.
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case kReportChanged:
        // Each refresh takes a new snapshot, so several queued messages merely repeat the work.
        Refresh();
        return 0;
    }
    return DefaultMessage(hwnd, msg, wParam, lParam);
}

}  // namespace crashrep::box
