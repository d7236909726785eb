/*
 * Decides which face the caption is drawn in and whether GDI+ or plain GDI draws it.
 * ResolveCaptionFace feeds the answers of the running system into ChooseCaptionFace, which holds
 * the rule itself and makes no system calls of its own. GDI+ must be started before the family
 * test.
 */
#include <cwchar>
#include <string>

#include "gdiplus_headers.h"
#include "glow/caption.h"
#include "win32/handles.h"

namespace glow {
namespace {

void CopyFace(LOGFONTW& lf, std::wstring_view face) {
    // Cuts the name to the 31 characters that fit before the terminator; copy adds none itself.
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
    // The name is compared again so that only the requested face counts, ignoring case. Returning
    // 0 ends the enumeration at the first match.
    if (scalable && _wcsicmp(lf->lfFaceName, search.face) == 0) {
        search.found = true;
        return 0;
    }
    return 1;
}

}  // namespace

std::wstring SystemFaceName() {
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const bool vista = kernel && ::GetProcAddress(kernel, "GetLocaleInfoEx") != nullptr;
    return vista ? L"Segoe UI" : L"Tahoma";
}

bool GdiplusKnowsFamily(std::wstring_view face) {
    // A view need not end in a null character, which the FontFamily constructor requires.
    const std::wstring name(face);
    Gdiplus::FontFamily family(name.c_str());
    return family.GetLastStatus() == Gdiplus::Ok;
}

bool IsScalableInstalledFont(std::wstring_view face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyFace(lf, face);
    // Points into lf, which must stay alive and unchanged until the enumeration returns.
    ScalableSearch search{lf.lfFaceName};
    win32::unique_hdc dc(::CreateCompatibleDC(nullptr));
    if (!dc) return false;
    ::EnumFontFamiliesExW(dc.get(), &lf, reinterpret_cast<FONTENUMPROCW>(&OnFont),
                          reinterpret_cast<LPARAM>(&search), 0);
    return search.found;
}

CaptionFace ChooseCaptionFace(std::wstring_view storedFace, bool systemFace, std::wstring_view systemFaceName,
                              const FaceTest& gdiplusKnows, const FaceTest& scalableInstalled) {
    std::wstring face(systemFace ? systemFaceName : storedFace);
    // The scalable test below then runs on Arial, not on the face that was refused.
    if (!gdiplusKnows(face)) face = L"Arial";
    // A face that is no installed scalable font goes through plain GDI text,
    // where the system substitutes what it has.
    const bool gdiplus = scalableInstalled(face);
    return {std::move(face), gdiplus};
}

CaptionFace ResolveCaptionFace(std::wstring_view storedFace, bool systemFace) {
    return ChooseCaptionFace(storedFace, systemFace, SystemFaceName(), GdiplusKnowsFamily, IsScalableInstalledFont);
}

}  // namespace glow
