// Cost of the glow face under GDI+: the first picture decode of a process, one
// full paint, one fade frame (blend and paint) and the repaint after a click of
// the 250 x 65 face into an off-screen bitmap as the control paints, and the
// steps of a paint.
// With --save FOLDER it also writes the three looks and a mid-fade frame as
// PNG files there.
#include <windows.h>
#include <shlwapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "caption_text.h"
#include "win32/com.h"
#include "face_background.h"
#include "gdiplus_headers.h"
#include "glow/dib.h"
#include "glow/face_painter.h"
#include "glow/fader.h"
#include "glow/gdip.h"
#include "picture_draw.h"
#include "render.h"

namespace {

using namespace glow;
using glow::test::ButtonCaption;
using Clock = std::chrono::steady_clock;
constexpr int W = 250, H = 65, kRuns = 200;
// In microseconds, like every time measured here; Aim prints them as 8 and 16 ms.
constexpr double kFadeFrameAimUs = 8000, kClickRepaintAimUs = 16000;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Once(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return MicrosecondsSince(start);
}

// nth_element only puts the value at index 100 of the 200 where a full sort would, which is enough
// for a median: the upper of the two middle values. The first run counts like the others, so
// one-off costs have to be paid or measured beforehand.
double MedianMicroseconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) times.push_back(Once(run));
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

void Line(const char* name, double us) { std::printf("  %-36s %9.1f us\n", name, us); }

void Aim(const char* name, double us, double aimUs) {
    // The time must be strictly below the aim: 7999 us meets an aim of 8000, while 8000 misses it,
    // although both print as 8.00 ms.
    std::printf("  %-36s %9.2f ms   < %2.0f ms   %s\n", name, us / 1000, aimUs / 1000, us < aimUs ? "met" : "MISSED");
}

// GDI+'s decode of the picture alone, as each paint does it.
void Decode(const TGlowPicture& picture) {
    // Declared before the bitmap so that it is released after it: GDI+ may read from the stream
    // for as long as the bitmap lives.
    const win32::com_ptr<IStream> stream(
        ::SHCreateMemStream(picture.Data().data(), static_cast<UINT>(picture.Data().size())));
    Gdiplus::Bitmap bitmap(stream.get());
    bitmap.GetWidth();
}

// The steps of one paint, each on its own.
void Steps(const FaceColors& hot, const FaceColors& normal, const CaptionSpec& caption, const TGlowPicture& picture,
           HDC target) {
    std::vector<std::uint32_t> pixels(W * H);
    // The bitmap draws straight into the vector's memory, with a stride of 250 * 4 = 1000 bytes,
    // so the vector must outlive it and must not be resized.
    Gdiplus::Bitmap surface(W, H, W * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels.data()));
    Gdiplus::Graphics g(&surface);
    std::printf("steps:\n");
    Line("gradients + border, hot (radial)", MedianMicroseconds([&] { DrawFaceBackground(g, W, H, hot); }));
    Line("gradients + border, normal (linear)", MedianMicroseconds([&] { DrawFaceBackground(g, W, H, normal); }));
    Line("picture decode", MedianMicroseconds([&] { Decode(picture); }));
    // Contains the decode measured above; the difference between the two lines is the drawing. The
    // caption lines work the same way: each builds the font and format anew, so subtract that line
    // to get the measuring or drawing alone.
    Line("picture decode + draw", MedianMicroseconds([&] { DrawPicture(g, picture, 2, 11); }));
    Line("caption font + format", MedianMicroseconds([&] { CaptionText text(g, caption); }));
    Line("caption font + measure", MedianMicroseconds([&] {
        CaptionText text(g, caption);
        text.MeasureLeft(W, H);
    }));
    Line("caption font + draw", MedianMicroseconds([&] {
        CaptionText text(g, caption);
        text.Draw(FaceLayout{68, 0, 181, 65, 2, 11});
    }));
    // GDI+ may still hold back drawing. The flush waits until it has reached the pixels, because
    // GDI reads that memory directly below.
    g.Flush(Gdiplus::FlushIntentionSync);
    const BITMAPINFO info = TopDownDib32(W, H);
    Line("copy to the target", MedianMicroseconds([&] {
        ::SetDIBitsToDevice(target, 0, 0, W, H, 0, 0, 0, H, pixels.data(), &info, DIB_RGB_COLORS);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    GlowGDIP_Initialize();
    {
        const TGlowButtonAppearance appearance;
        TGlowPicture picture;
        if (!picture.SetData(test::ReadFile(L"" TARNWICK_KEYCAP_PNG))) {
            std::printf("cannot read the key cap %s\n", TARNWICK_KEYCAP_PNG);
            return 1;
        }
        // Before anything else has used GDI+'s decoders: what the program's first paint pays.
        const double firstDecode = Once([&] { Decode(picture); });
        // The same work again, so the difference from the first is what the process pays once.
        const double secondDecode = Once([&] { Decode(picture); });

        CaptionSpec caption = ButtonCaption();
        test::Canvas canvas(W, H);
        const FaceColors hot = LookColors(appearance, Look::Hot);
        // Has to stay behind the two decodes, so that the cost of the first one is not counted
        // here as well.
        const double firstPaint = Once([&] { PaintFace(canvas.dc(), W, H, hot, caption, &picture); });

        // Resolved once, as the control does on each font change.
        const CaptionFace face = ResolveCaptionFace(caption.font.lfFaceName, caption.systemFace);
        // Only a pointer is stored, so the face must live as long as this caption and the copies
        // made from it.
        caption.face = &face;
        std::wprintf(L"caption face: %ls (%ls)\n", face.name.c_str(), face.gdiplus ? L"GDI+" : L"GDI text");

        const double paint = MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, caption, &picture); });
        GlowFader fader(appearance);
        const double frame = MedianMicroseconds([&] {
            // An enter followed at once by a leave starts a new fade whenever the last has run
            // out, so that the 200 runs keep having a fade to advance. The comma puts both calls
            // under the one if.
            if (!fader.Running()) fader.PointerEnter(), fader.PointerLeave();
            fader.Tick();
            PaintFace(canvas.dc(), W, H, fader.Current(), caption, &picture);
        });
        // The repaint a click's release brings: the hot look and the new caption.
        const CaptionSpec after = [&] {
            // The copy keeps the pointer to the resolved face, so this paint differs from the full
            // paint above in its text alone.
            CaptionSpec c = caption;
            c.text = L"Click Here To ENABLE Caps Lock";
            return c;
        }();
        const double click = MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, after, &picture); });

        // Where the time goes.
        const double bare = MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, CaptionSpec{}, nullptr); });
        const FaceColors normal = LookColors(appearance, Look::Normal);
        const double bareNormal =
            MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, normal, CaptionSpec{}, nullptr); });
        const double withPicture =
            MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, CaptionSpec{}, &picture); });
        // Measured on its own because the paints above are handed a face already resolved; the
        // result is dropped.
        const double resolve = MedianMicroseconds([&] { ResolveCaptionFace(caption.font.lfFaceName, true); });

        std::printf("first use in the process, once:\n");
        Line("first key-cap decode (GDI+)", firstDecode);
        Line("second key-cap decode", secondDecode);
        Line("first full paint after it", firstPaint);
        std::printf("  (the program pays the first decode on its first paint: it counts in its\n"
                    "   start-up time; the decoders are Wine's, loaded on first use)\n");
        std::printf("median of %d runs, %dx%d face, key cap and caption:\n", kRuns, W, H);
        Line("full paint", paint);
        Line("fade frame (blend + paint)", frame);
        Line("repaint after a click", click);
        std::printf("parts:\n");
        Line("  face only, hot (radial)", bare);
        Line("  face only, normal", bareNormal);
        Line("  face + picture, hot", withPicture);
        Line("  caption face resolution", resolve);
        Steps(hot, normal, caption, picture, canvas.dc());
        std::printf("aims, under Wine:\n");
        Aim("one fade frame", frame, kFadeFrameAimUs);
        Aim("a click to repaint (the paint)", click, kClickRepaintAimUs);
        std::printf("  (the click from input to the status line, from outside: the start-up benchmark)\n");

        // Comes after all measuring, so saving cannot disturb the figures. Any other number of
        // arguments, or another first one, is ignored without a message.
        if (argc == 3 && std::string(argv[1]) == "--save") {
            const std::string folder = argv[2];
            // A fader of its own, entered and ticked twice, gives the same frame on every run,
            // wherever the timed fader happened to stop.
            GlowFader mid(appearance);
            mid.PointerEnter();
            mid.Tick(), mid.Tick();
            const std::pair<const wchar_t*, FaceColors> frames[] = {
                {L"normal", normal},
                {L"hot", hot},
                {L"pressed", LookColors(appearance, Look::Down)},
                {L"fade40", mid.Current()},
            };
            for (const auto& [name, colors] : frames) {
                // All four looks share one canvas, so each has to be encoded before the next is
                // painted over it.
                PaintFace(canvas.dc(), W, H, colors, caption, &picture);
                const std::wstring path = std::wstring(folder.begin(), folder.end()) + L"\\" + name + L".png";
                if (!test::WriteFile(path, canvas.EncodePng())) std::wprintf(L"cannot write %ls\n", path.c_str());
            }
        }
    }
    // The block above has ended by now, so the canvas, the picture and the faders are destroyed
    // before the finalisation.
    GlowGDIP_Finalize();
    return 0;
}
