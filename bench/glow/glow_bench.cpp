// Median cost of one full paint of the 250 x 65 face and of one fade frame
// (blend and paint), into an off-screen bitmap as the control paints, and of
// the steps of a paint.
// With --save FOLDER it also writes the three looks and a mid-fade frame as
// PNG files there.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "caption_text.h"
#include "face_border.h"
#include "face_fill.h"
#include "gdiplus_api.h"
#include "glow/face_painter.h"
#include "glow/fader.h"
#include "glow/gdip.h"
#include "picture_draw.h"
#include "png_decode.h"
#include "render.h"

namespace {

using namespace glow;
using glow::test::ButtonCaption;
constexpr int W = 250, H = 65, kRuns = 200;

double MedianMicroseconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

void Line(const char* name, double us) { std::printf("  %-34s %8.1f us\n", name, us); }

// The steps of one paint, each on its own.
void Steps(const FaceColors& hot, const FaceColors& normal, const CaptionSpec& caption, const TGlowPicture& picture,
           HDC target) {
    std::vector<std::uint32_t> pixels(W * H);
    Gdiplus::Bitmap surface(W, H, W * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(pixels.data()));
    Gdiplus::Graphics g(&surface);
    std::printf("steps:\n");
    Line("gradient parts, hot (radial)", MedianMicroseconds([&] { FillFace(pixels.data(), W, H, hot); }));
    Line("gradient parts, normal (linear)", MedianMicroseconds([&] { FillFace(pixels.data(), W, H, normal); }));
    Line("border", MedianMicroseconds([&] { DrawBorder(pixels.data(), W, H, hot.border); }));
    Line("picture decode", MedianMicroseconds([&] {
        PngPixels png;
        DecodePng(picture.Data(), png);
    }));
    FaceSurface face{pixels.data(), W, H, g};
    Line("picture decode + draw", MedianMicroseconds([&] { DrawPicture(face, picture, 2, 11); }));
    Line("caption font + format", MedianMicroseconds([&] { CaptionText text(g, caption); }));
    Line("caption font + measure", MedianMicroseconds([&] {
        CaptionText text(g, caption);
        text.MeasureLeft(W, H);
    }));
    Line("caption font + draw", MedianMicroseconds([&] {
        CaptionText text(g, caption);
        text.Draw(FaceLayout{68, 0, 181, 65, 2, 11});
    }));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(info.bmiHeader), W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    Line("copy to the target", MedianMicroseconds([&] {
        ::SetDIBitsToDevice(target, 0, 0, W, H, 0, 0, 0, H, pixels.data(), &info, DIB_RGB_COLORS);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    GlowGDIP_Initialize();
    {
        const TGlowButtonAppearance appearance;
        const TGlowPicture picture = test::MakeTestKeycapPicture();
        CaptionSpec caption = ButtonCaption();
        test::Canvas canvas(W, H);

        // Resolved once, as the control does on each font change.
        const CaptionFace face = ResolveCaptionFace(caption.font.lfFaceName, caption.systemFace);
        caption.face = &face;
        std::wprintf(L"caption face: %ls (%ls)\n", face.name.c_str(), face.gdiplus ? L"GDI+" : L"GDI text");

        const FaceColors hot = LookColors(appearance, Look::Hot);
        const double paint = MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, caption, &picture); });

        GlowFader fader(appearance);
        const double frame = MedianMicroseconds([&] {
            if (!fader.Running()) fader.PointerEnter(), fader.PointerLeave();
            fader.Tick();
            PaintFace(canvas.dc(), W, H, fader.Current(), caption, &picture);
        });

        const double buffered =
            MedianMicroseconds([&] { PaintFaceBuffered(canvas.dc(), W, H, hot, caption, &picture); });

        // Where the time goes.
        const double bare = MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, CaptionSpec{}, nullptr); });
        const double withPicture =
            MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, hot, CaptionSpec{}, &picture); });
        const FaceColors normal = LookColors(appearance, Look::Normal);
        const double bareNormal =
            MedianMicroseconds([&] { PaintFace(canvas.dc(), W, H, normal, CaptionSpec{}, nullptr); });
        const double resolve = MedianMicroseconds([&] { ResolveCaptionFace(caption.font.lfFaceName, true); });

        std::printf("median of %d runs, %dx%d face:\n", kRuns, W, H);
        Line("full paint", paint);
        Line("fade frame (blend + paint)", frame);
        Line("buffered paint + copy", buffered);
        std::printf("parts:\n");
        Line("  face only, hot (radial)", bare);
        Line("  face only, normal", bareNormal);
        Line("  face + picture, hot", withPicture);
        Line("  caption face resolution", resolve);
        Steps(hot, normal, caption, picture, canvas.dc());

        if (argc == 3 && std::string(argv[1]) == "--save") {
            const std::string folder = argv[2];
            GlowFader mid(appearance);
            mid.PointerEnter();
            mid.Tick(), mid.Tick();
            const std::pair<const wchar_t*, FaceColors> frames[] = {
                {L"normal", LookColors(appearance, Look::Normal)},
                {L"hot", hot},
                {L"pressed", LookColors(appearance, Look::Down)},
                {L"fade40", mid.Current()},
            };
            for (const auto& [name, colors] : frames) {
                PaintFace(canvas.dc(), W, H, colors, caption, &picture);
                const std::wstring path = std::wstring(folder.begin(), folder.end()) + L"\\" + name + L".png";
                if (!test::WriteFile(path, canvas.EncodePng())) std::wprintf(L"cannot write %ls\n", path.c_str());
            }
        }
    }
    GlowGDIP_Finalize();
    return 0;
}
