// The further attachments of the report's mail, as the AddAttachs setting lists them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace crashrep {

struct Attachment {
    std::string file;    // as stored; a relative name is taken from the executable's folder
    std::string sendAs;  // the name to send it under: given, else the file's own name
    std::string zip;     // the zip archive to pack it into; empty: none
    std::string field;   // the field name of a web upload
    bool operator==(const Attachment&) const = default;
};

// "|"-separated items, each of up to four ">"-separated parts (file, name to
// send it under, zip archive, field name), blanks trimmed. Parts beyond the
// fourth are ignored; an item without a file is dropped.
std::vector<Attachment> ParseAttachments(std::string_view addAttachs);

}  // namespace crashrep
