// Median cost of one full paint of the 250 x 65 face and of one fade frame
// (blend and paint), into an off-screen bitmap as the control paints.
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

#include "glow/face_painter.h"
#include "glow/fader.h"
#include "glow/gdip.h"
#include "render.h"

namespace {

using namespace glow;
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

CaptionSpec ButtonCaption() {
    CaptionSpec spec;
    spec.text = L"Click Here To Disable Caps Lock";
    spec.font.lfHeight = -16;
    spec.font.lfCharSet = DEFAULT_CHARSET;
    wcscpy(spec.font.lfFaceName, L"Tahoma");
    return spec;
}

}  // namespace

int main(int argc, char** argv) {
    GlowGDIP_Initialize();
    {
        const TGlowButtonAppearance appearance;
        const TGlowPicture picture = test::MakeTestKeycapPicture();
        const CaptionSpec caption = ButtonCaption();
        test::Canvas canvas(W, H);

        const CaptionFace face = ResolveCaptionFace(caption.font.lfFaceName, caption.systemFace);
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
        std::printf("  full paint                 %8.1f us\n", paint);
        std::printf("  fade frame (blend + paint) %8.1f us\n", frame);
        std::printf("  buffered paint + BitBlt    %8.1f us\n", buffered);
        std::printf("  parts:\n");
        std::printf("    face only, hot (radial)  %8.1f us\n", bare);
        std::printf("    face only, normal        %8.1f us\n", bareNormal);
        std::printf("    face + picture, hot      %8.1f us\n", withPicture);
        std::printf("    caption face resolution  %8.1f us\n", resolve);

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
