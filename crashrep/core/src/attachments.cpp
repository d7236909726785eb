/*
 * Splits a list at "|" into items and each item at ">" into up to four trimmed parts, where a
 * missing part reads as empty.
 */
#include "crashrep/attachments.h"

#include "text_util.h"

namespace crashrep {

std::vector<Attachment> ParseAttachments(std::string_view addAttachs) {
    std::vector<Attachment> attachments;
    for (std::string_view item : detail::Split(addAttachs, "|")) {
        const std::vector<std::string_view> parts = detail::Split(item, ">");
        auto part = [&](std::size_t i) { return i < parts.size() ? detail::Trim(parts[i]) : std::string_view(); };
        Attachment a{std::string(part(0)), std::string(part(1)), std::string(part(2)), std::string(part(3))};
        // An item that names no file is dropped, so a doubled "|" adds no attachment.
        if (a.file.empty()) continue;
        if (a.sendAs.empty()) a.sendAs = detail::FileNameOf(a.file);
        attachments.push_back(std::move(a));
    }
    return attachments;
}

}  // namespace crashrep
