#include <cwchar>
#include <string>

#include "gdiplus_api.h"
#include "glow/caption.h"
#include "vcl/handles.h"

namespace glow {
namespace {

void CopyFace(LOGFONTW& lf, std::wstring_view face) {
    const std::size_t n = face.copy(lf.lfFaceName, LF_FACESIZE - 1);
    lf.lfFaceName[n] = L'\0';
}

struct ScalableSearch {
    const wchar_t* face;
    bool found = false;
};

int CALLBACK OnFont(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM param) {
    auto& search = *reinterpret_cast<ScalableSearch*>(param);
    const auto& ntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(tm)->ntmTm;
    const bool scalable = (type & TRUETYPE_FONTTYPE) != 0 ||
                          (ntm.ntmFlags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE)) != 0;
    if (scalable && _wcsicmp(lf->lfFaceName, search.face) == 0) {
        search.found = true;
        return 0;
    }
    return 1;
}

// The face GDI's font mapper picks for the given face name.
std::wstring GdiMappedFace(std::wstring_view face) {
    LOGFONTW lf{};
    lf.lfHeight = -16;
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyFace(lf, face);
    vcl::unique_hdc dc(::CreateCompatibleDC(nullptr));
    vcl::unique_hfont font(::CreateFontIndirectW(&lf));
    if (!dc || !font) return {};
    vcl::select_object select(dc.get(), font.get());
    wchar_t name[LF_FACESIZE] = L"";
    if (::GetTextFaceW(dc.get(), LF_FACESIZE, name) == 0) return {};
    return name;
}

CaptionFace Usable(std::wstring face) {
    const bool scalable = IsScalableInstalledFont(face);
    return {std::move(face), scalable};
}

}  // namespace

std::wstring SystemFaceName() {
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const bool vista = kernel && ::GetProcAddress(kernel, "GetLocaleInfoEx") != nullptr;
    return vista ? L"Segoe UI" : L"Tahoma";
}

bool GdiplusKnowsFamily(std::wstring_view face) {
    const std::wstring name(face);
    Gdiplus::FontFamily family(name.c_str());
    return family.GetLastStatus() == Gdiplus::Ok;
}

bool IsScalableInstalledFont(std::wstring_view face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyFace(lf, face);
    ScalableSearch search{lf.lfFaceName};
    vcl::unique_hdc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return false;
    ::EnumFontFamiliesExW(dc.get(), &lf, reinterpret_cast<FONTENUMPROCW>(&OnFont),
                          reinterpret_cast<LPARAM>(&search), 0);
    return search.found;
}

CaptionFace ResolveCaptionFace(std::wstring_view storedFace, bool systemFace) {
    std::wstring face = systemFace ? SystemFaceName() : std::wstring(storedFace);
    if (GdiplusKnowsFamily(face)) return Usable(std::move(face));
    if (GdiplusKnowsFamily(L"Arial")) return Usable(L"Arial");
    // Neither is installed (as under Wine): take what GDI draws for Arial,
    // the system's own substitute, so the caption stays readable.
    std::wstring mapped = GdiMappedFace(L"Arial");
    if (!mapped.empty() && GdiplusKnowsFamily(mapped)) return Usable(std::move(mapped));
    return {mapped.empty() ? std::move(face) : std::move(mapped), false};
}

}  // namespace glow
