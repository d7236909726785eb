/*
 * Parses the recorded calls back into Call values. ReadCalls walks the numbered folders, and
 * ReadCall splits each message.txt into lines and tab-separated fields, then dispatches on the
 * first one. Splitting comes before unescaping, so tabs and line breaks inside a text are still
 * escaped and cannot be taken for separators.
 */
#include "mapi_record.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace mapi_record {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline reports no field after a final tab, so an empty last text would be lost: "subject"
    // plus a tab must give two fields.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

Text Unescape(const std::string& field) {
    // Only the whole field means null. A text of backslash and 0 is recorded with its backslash
    // doubled, so it does not match here.
    if (field == "\\0") return std::nullopt;
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A lone backslash at the end has nothing to escape and is kept.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        // Consumes both characters of the pair, so an escaped backslash followed by t yields a
        // backslash and a t, not a tab.
        const char c = field[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

// A missing field reads as a null text; where a number is expected, std::stoul throws on it
// instead.
const std::string& At(const std::vector<std::string>& fields, size_t i) {
    static const std::string none = "\\0";
    return i < fields.size() ? fields[i] : none;
}

Recipient RecipientOf(const std::vector<std::string>& f) {
    return {std::stoul(At(f, 1)), Unescape(At(f, 2)), Unescape(At(f, 3))};
}

// Items without a line keep their defaults, and unknown keys are skipped.
Call ReadCall(const fs::path& folder) {
    Call call;
    std::istringstream lines(ReadBytes(folder / L"message.txt"));
    for (std::string line; std::getline(lines, line);) {
        const auto f = SplitTabs(line);
        const std::string& key = At(f, 0);
        const std::string& value = At(f, 1);
        if (key == "thread") call.threadId = std::stoul(value);
        else if (key == "counter") call.counter = std::stoll(value);
        else if (key == "result") call.result = std::stoul(value);
        else if (key == "session") call.session = std::stoull(value);
        else if (key == "ui_param") call.uiParam = std::stoull(value);
        else if (key == "flags") call.flags = std::stoul(value);
        else if (key == "reserved") call.reserved = std::stoul(value);
        else if (key == "subject") call.subject = Unescape(value);
        else if (key == "body") call.body = Unescape(value);
        else if (key == "message_type") call.messageType = Unescape(value);
        else if (key == "date_received") call.dateReceived = Unescape(value);
        else if (key == "conversation_id") call.conversationId = Unescape(value);
        else if (key == "message_flags") call.messageFlags = std::stoul(value);
        else if (key == "originator") call.originator = RecipientOf(f);
        else if (key == "recipient") call.recipients.push_back(RecipientOf(f));
        else if (key == "attachment") {
            Attachment a{std::stoul(At(f, 1)), std::stol(At(f, 2)), Unescape(At(f, 3)), Unescape(At(f, 4)), {}};
            // Without a copy, bytes stays empty as an optional, which differs from a copied file
            // of zero length.
            if (const Text copy = Unescape(At(f, 5))) a.bytes = ReadBytes(folder / fs::u8path(*copy));
            call.attachments.push_back(std::move(a));
        }
    }
    return call;
}

}  // namespace

// Stops at the first number without message.txt: with 1 and 3 complete but 2 still being written,
// only call 1 is returned.
std::vector<Call> ReadCalls(const std::wstring& folder) {
    std::vector<Call> calls;
    for (int n = 1;; ++n) {
        const fs::path call = fs::path(folder) / std::to_wstring(n);
        // Keeps exists from throwing; an error counts as the end of the calls.
        std::error_code ignored;
        if (!fs::exists(call / L"message.txt", ignored)) return calls;
        calls.push_back(ReadCall(call));
    }
}

}  // namespace mapi_record
