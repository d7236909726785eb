/*
 * Compares a parsed PE image with a fixed description of the program's resources: headers,
 * manifest, version information, icons and form. Each comparison passes through one counter that
 * records a message on failure and lets the run go on, so a single run reports as many deviations
 * as it can reach. Where a resource is absent, the checks that need it are skipped, and the total
 * therefore varies with the image. The tables at the top hold the expected values; sizes and texts
 * in them depend on each other and have to be changed together.
 */
#include "tarnwick_check.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "version_info.h"

namespace tarnwick::pe {

namespace {

constexpr std::uint16_t kEnglishUs = 1033;
constexpr std::uint16_t kRtIcon = 3, kRtRcdata = 10, kRtGroupIcon = 14, kRtVersion = 16, kRtManifest = 24;
constexpr std::uint16_t kGuiSubsystem = 2;
// Counts the three letters of \"X86\"; the expected length for the other architecture is derived
// from it.
constexpr std::size_t kManifestSizeX86 = 1101;

struct IconEntry {
    std::uint16_t id;
    int size;
    int bits_per_pixel;
    std::uint32_t bytes;
};

// The last column is the length of the whole DIB. For 16 pixels at 32 bits it is 40 + (64 + 4) *
// 16 = 1128, with 64 bytes per colour row and 4 per mask row. A new size or depth needs its length
// worked out the same way.
constexpr std::array<IconEntry, 8> kIcons = {{
    {1, 48, 8, 3752},
    {2, 48, 32, 9640},
    {3, 32, 8, 2216},
    {4, 32, 32, 4264},
    {5, 24, 8, 1736},
    {6, 24, 32, 2440},
    {7, 16, 8, 1384},
    {8, 16, 32, 1128},
}};

struct VersionString {
    std::u16string_view key, value;
};

// The number of entries is checked as well as their texts, so a string added to the program has to
// be added here. The two version strings must also agree with the numbers in the fixed part.
constexpr std::array<VersionString, 9> kVersionStrings = {{
    {u"CompanyName", u"Tarnwick Project"},
    {u"FileDescription", u"Tarnwick"},
    {u"FileVersion", u"1.1.0.0"},
    {u"InternalName", u"tarnwick"},
    {u"LegalCopyright", u"Copyright (C) 2026 Tarnwick Project"},
    {u"OriginalFilename", u"tarnwick.exe"},
    {u"ProductName", u"Tarnwick"},
    {u"ProductVersion", u"1.1.0.0"},
    {u"Comments", u"https://tarnwick.example/"},
}};

struct FixedField {
    const char* name;
    std::size_t offset;  // in VS_FIXEDFILEINFO
    std::uint32_t value;
};

// The versions are packed as two 16-bit halves per field: 0x00010001 followed by 0 is 1.1.0.0. The
// thirteen fields of 4 bytes make up the 52 bytes that version() expects.
constexpr std::array<FixedField, 13> kFixedInfo = {{
    {"signature", 0, 0xFEEF04BD},
    {"structure version", 4, 0x00010000},
    {"file version (high)", 8, 0x00010001},
    {"file version (low)", 12, 0},
    {"product version (high)", 16, 0x00010001},
    {"product version (low)", 20, 0},
    {"flags mask", 24, 0x3F},
    {"flags", 28, 0},
    {"operating system", 32, 4},
    {"file type", 36, 1},
    {"file subtype", 40, 0},
    {"file date (high)", 44, 0},
    {"file date (low)", 48, 0},
}};

// Each of these must occur exactly once, so a text that is part of another place in the manifest
// cannot be listed. The first entry must also open the file.
constexpr std::array<std::string_view, 12> kManifestTexts = {
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)",
    R"(xmlns="urn:schemas-microsoft-com:asm.v1")",
    R"(manifestVersion="1.0")",
    R"(type="win32")",
    R"(name="Microsoft.Windows.Common-Controls")",
    R"(version="6.0.0.0")",
    R"(publicKeyToken="6595b64144ccf1df")",
    R"(language="*")",
    R"(<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">)",
    R"(<requestedPrivileges>)",
    R"(level="requireAdministrator")",
    R"(uiAccess="false")",
};

constexpr std::array<std::string_view, 4> kManifestAbsent = {"compatibility", "dpiAware", "dpiAwareness",
                                                               "supportedOS"};

// Past the end of the data the result is 0xFFFFFFFF, which no 16-bit value can equal. A short
// resource thus fails its comparison instead of being read out of bounds.
std::uint32_t le16(const Bytes& b, std::size_t at) { return at + 2 <= b.size() ? b[at] | b[at + 1] << 8 : 0xFFFFFFFF; }
// The same marker is returned for a 32-bit read; none of the values expected in this file equals
// it.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return at + 4 <= b.size() ? le16(b, at) | le16(b, at + 2) << 16 : 0xFFFFFFFF;
}

// Cuts each unit down to one byte, which is enough for the ASCII texts in the tables.
std::string narrow(std::u16string_view s) { return {s.begin(), s.end()}; }

// Moves on by one character after a match, so overlapping occurrences count too.
std::size_t count_of(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Collects the results of one run. It keeps a reference to the image, which has to outlive it, and
// the report accumulates, so run is meant to be called once.
class Checker {
public:
    Checker(const PeImage& image, std::string arch) : image_(image), arch_(std::move(arch)) {}

    CheckReport run() {
        headers();
        manifest();
        version();
        icons();
        form();
        return report_;
    }

private:
    void expect(bool ok, const std::string& what) {
        ++report_.checks;
        if (!ok) report_.failures.push_back(what);
    }

    // The pointers lead into the image's own list and stay valid because the image is not modified
    // here.
    std::vector<const Resource*> of_type(std::uint16_t type) const {
        std::vector<const Resource*> out;
        for (const Resource& r : image_.resources) {
            if (r.type == ResId::number(type)) out.push_back(&r);
        }
        return out;
    }

    // The one resource of a type, checked for its name and language.
    const Resource* only(std::uint16_t type, const ResId& name, const std::string& what) {
        const auto all = of_type(type);
        // Finding several is recorded as a failure, yet the first one is still examined; only when
        // there is none does the caller get null and stop.
        expect(all.size() == 1, what + ": exactly one resource of type " + std::to_string(type) + ", found " +
                                    std::to_string(all.size()));
        if (all.empty()) return nullptr;
        expect(all[0]->name == name, what + ": name " + name.text() + ", found " + all[0]->name.text());
        expect(all[0]->lang == kEnglishUs, what + ": language 1033, found " + std::to_string(all[0]->lang));
        return all[0];
    }

    void headers() {
        // Anything else means amd64 here, since check_tarnwick lets no third value through.
        const bool x86 = arch_ == "X86";
        expect(image_.machine == (x86 ? 0x14C : 0x8664), "machine " + std::string(x86 ? "i386" : "AMD64"));
        expect(image_.is_64bit != x86, "optional header kind matches the machine");
        expect(image_.subsystem == kGuiSubsystem, "GUI subsystem, found " + std::to_string(image_.subsystem));
    }

    void manifest() {
        const Resource* r = only(kRtManifest, ResId::number(1), "manifest");
        if (r == nullptr) return;
        const std::string_view text(reinterpret_cast<const char*>(r->data.data()), r->data.size());
        // The text differs between the architectures only in the architecture's name.
        const std::size_t expected = kManifestSizeX86 - 3 + arch_.size();
        expect(text.size() == expected,
               "manifest: " + std::to_string(expected) + " bytes, found " + std::to_string(text.size()));
        expect(!text.starts_with("\xEF\xBB\xBF"), "manifest: no byte-order mark");
        // Starts out false for a text without a line break. The loop then rejects a line feed
        // without a carriage return before it, and a carriage return without a line feed after it.
        bool crlf = !text.empty() && text.find('\n') != std::string_view::npos;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf = false;
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) crlf = false;
            if (static_cast<unsigned char>(text[i]) >= 0x80) crlf = false;  // plain ASCII, so valid UTF-8
        }
        expect(crlf, "manifest: ASCII lines ended by CR LF");
        expect(text.starts_with(kManifestTexts[0]), "manifest: starts with the XML declaration");
        for (std::string_view t : kManifestTexts) expect(count_of(text, t) == 1, "manifest: once " + std::string(t));
        const std::string arch = "processorArchitecture=\"" + arch_ + "\"";
        expect(count_of(text, arch) == 1, "manifest: once " + arch);
        // The one identity allowed is that of the library the manifest depends on, so a second
        // would be the program's own.
        expect(count_of(text, "<assemblyIdentity") == 1, "manifest: no assembly identity of its own");
        for (std::string_view t : kManifestAbsent) expect(count_of(text, t) == 0, "manifest: no " + std::string(t));
        // Compares the positions of the opening tags. A missing tag gives npos, the largest
        // position, so its comparison fails when it stands on the left.
        expect(text.find("<dependency>") < text.find("<dependentAssembly>") &&
                   text.find("<dependentAssembly>") < text.find("<assemblyIdentity") &&
                   text.find("<security>") < text.find("<requestedPrivileges>") &&
                   text.find("<requestedPrivileges>") < text.find("<requestedExecutionLevel"),
               "manifest: elements nested in order");
    }

    void version() {
        const Resource* r = only(kRtVersion, ResId::number(1), "version");
        if (r == nullptr) return;
        VersionNode root;
        try {
            root = parse_version(r->data);
        } catch (const std::exception& e) {
            // A parse error becomes one failed check, so the icons and the form are still
            // examined.
            expect(false, std::string("version: parses: ") + e.what());
            return;
        }
        expect(root.key == u"VS_VERSION_INFO", "version: root key VS_VERSION_INFO");
        expect(root.value.size() == 52, "version: fixed part of 52 bytes");
        // Runs even if the fixed part has the wrong length; fields beyond its end simply fail.
        for (const FixedField& f : kFixedInfo) {
            expect(le32(root.value, f.offset) == f.value, "version: " + std::string(f.name));
        }
        const VersionNode* strings = root.child(u"StringFileInfo");
        // The key is the language 0409 and the code page 04E4 in hexadecimal, the same pair that
        // the translation entry below holds as numbers.
        expect(strings != nullptr && strings->children.size() == 1 && strings->children[0].key == u"040904E4",
               "version: one string table 040904E4");
        if (strings != nullptr && !strings->children.empty()) {
            const VersionNode& table = strings->children[0];
            // Together with the lookups below, the count rules out additional strings, which the
            // lookups alone would not notice.
            expect(table.children.size() == kVersionStrings.size(), "version: nine strings");
            for (const VersionString& s : kVersionStrings) {
                const VersionNode* v = table.child(std::u16string(s.key));
                expect(v != nullptr && v->value_text() == s.value,
                       "version: " + narrow(s.key) + " = \"" + narrow(s.value) + "\"");
            }
        }
        const VersionNode* vars = root.child(u"VarFileInfo");
        const VersionNode* translation = vars != nullptr ? vars->child(u"Translation") : nullptr;
        // Two 16-bit numbers stored low byte first, so 0x0409 appears as 09 04.
        expect(translation != nullptr && translation->value == Bytes{0x09, 0x04, 0xE4, 0x04},
               "version: Translation 0x0409, 0x04E4");
    }

    // Checks the group's directory and, entry by entry, the image that belongs to it. Without a
    // group only the number of images is checked.
    void icons() {
        const Resource* group = only(kRtGroupIcon, ResId::name(u"MAINICON"), "icon group");
        const auto images = of_type(kRtIcon);
        expect(images.size() == kIcons.size(), "icons: eight images, found " + std::to_string(images.size()));
        if (group == nullptr) return;
        const Bytes& g = group->data;
        // An entry here takes 14 bytes, not the 16 of an .ico file, because it ends in a 16-bit
        // resource id where the file has a 32-bit offset. The second entry starts at 6 + 14 = 20.
        expect(g.size() == 6 + 14 * kIcons.size(), "icon group: header and eight entries");
        expect(le16(g, 0) == 0 && le16(g, 2) == 1 && le16(g, 4) == kIcons.size(), "icon group: icon directory of eight");
        for (std::size_t i = 0; i < kIcons.size(); ++i) {
            const IconEntry& want = kIcons[i];
            const std::size_t e = 6 + 14 * i;
            const std::string at = "icon group entry " + std::to_string(i + 1) + ": ";
            // The size bytes below are read straight from the vector, so an incomplete entry has
            // to be left out; its image is then not examined either.
            if (e + 14 > g.size()) {
                expect(false, at + "present");
                continue;
            }
            expect(g[e] == want.size && g[e + 1] == want.size, at + "size " + std::to_string(want.size));
            expect(g[e + 2] == 0, at + "colour count 0");
            expect(le16(g, e + 4) == 1, at + "1 plane");
            expect(le16(g, e + 6) == static_cast<std::uint32_t>(want.bits_per_pixel),
                   at + std::to_string(want.bits_per_pixel) + " bits per pixel");
            expect(le32(g, e + 8) == want.bytes, at + std::to_string(want.bytes) + " bytes");
            // Ids must follow the table's order, so the same pictures in another order fail.
            expect(le16(g, e + 12) == want.id, at + "id " + std::to_string(want.id));
            icon_image(want);
        }
    }

    // Looks up the image by its numeric name and compares its header with the table. If several
    // have that id, the last one is examined.
    void icon_image(const IconEntry& want) {
        const std::string at = "icon " + std::to_string(want.id) + ": ";
        const Resource* found = nullptr;
        for (const Resource* r : of_type(kRtIcon)) {
            if (r->name == ResId::number(want.id)) found = r;
        }
        expect(found != nullptr, at + "present");
        if (found == nullptr) return;
        const Bytes& d = found->data;
        expect(found->lang == kEnglishUs, at + "language 1033");
        expect(d.size() == want.bytes, at + std::to_string(want.bytes) + " bytes, found " + std::to_string(d.size()));
        // The first field of a DIB is the size of its header. A PNG begins with its own signature,
        // so this number would be a different one.
        expect(le32(d, 0) == 40, at + "BITMAPINFOHEADER, not PNG");
        // The header's height covers the colour part and the mask together: a 48-pixel image
        // states 96.
        expect(le32(d, 4) == static_cast<std::uint32_t>(want.size) && le32(d, 8) == 2u * want.size,
               at + "bitmap of " + std::to_string(want.size) + " pixels with its mask");
        expect(le16(d, 12) == 1 && le16(d, 14) == static_cast<std::uint32_t>(want.bits_per_pixel),
               at + "1 plane, " + std::to_string(want.bits_per_pixel) + " bits");
        expect(le32(d, 16) == 0, at + "uncompressed");
        if (want.bits_per_pixel == 8) {
            // Both values mean a complete palette: 0 stands for the maximum at this depth, which
            // is 256.
            expect(le32(d, 32) == 0 || le32(d, 32) == 256, at + "full 256-colour palette");
        } else {
            // Per-pixel alpha: some pixels clear and some opaque.
            bool clear = false, opaque = false;
            // Alpha is the fourth byte of each pixel, so the reads begin at 43 and advance by 4.
            // For 16 pixels they stop before 40 + 4 * 256 = 1064, where the mask starts; the
            // second limit covers data that is too short.
            for (std::size_t p = 40 + 3; p < 40 + 4u * want.size * want.size && p < d.size(); p += 4) {
                clear = clear || d[p] == 0;
                opaque = opaque || d[p] == 255;
            }
            // Finding only one of the two would mean that the picture is one solid block or
            // entirely invisible.
            expect(clear && opaque, at + "alpha channel used");
        }
    }

    // Searches by name instead of using only(), so further resources of this type are accepted.
    void form() {
        const Resource* r = nullptr;
        for (const Resource* c : of_type(kRtRcdata)) {
            if (c->name == ResId::name(u"TFTARNWICK")) r = c;
        }
        expect(r != nullptr, "form TFTARNWICK present");
        if (r == nullptr) return;
        expect(r->lang == kEnglishUs, "form TFTARNWICK: language 1033");
        // The length test comes first, as the view reads four bytes. It also demands at least one
        // byte after the signature.
        expect(r->data.size() > 4 && std::string_view(reinterpret_cast<const char*>(r->data.data()), 4) == "TPF0",
               "form TFTARNWICK: component stream");
    }

    const PeImage& image_;
    std::string arch_;
    CheckReport report_;
};

}  // namespace

// The spelling is significant because the text goes into the manifest comparison as it stands. Any
// other value throws before a check has run, so it cannot be mistaken for a failed check.
CheckReport check_tarnwick(const PeImage& image, const std::string& arch) {
    if (arch != "X86" && arch != "amd64") throw std::invalid_argument("architecture X86 or amd64");
    return Checker(image, arch).run();
}

}  // namespace tarnwick::pe
