/*
 * Keeps the built-in table of settings, which serves two purposes: DefaultOf supplies the value
 * for a setting that was not stored, and KnownKindOf derives from that same value the kind a
 * stored setting must have. The table is built and sorted on first use and then searched by binary
 * search. Numbered assistant definitions are recognised by their name instead, since they have a
 * kind but no default.
 */
#include "setting_defaults.h"

#include <algorithm>
#include <vector>

namespace crashrep::detail {

namespace {

Setting B(const char* name, bool v) { return {name, v}; }
Setting I(const char* name, std::int32_t v) { return {name, v}; }
// The std::string is spelled out so that the value is a text for certain; a bare const char* could
// also convert to bool.
Setting T(const char* name, const char* v) { return {name, std::string(v)}; }

// Where a setting has a value of the program's, its default is that value, so a
// resource that leaves a setting out behaves as the program's own resource; the
// recipient and the further attachments are the program's alone and default to
// empty, and AutoDelay, MailFrom and AddFields are the ones it never stores.
const std::vector<Setting>& Defaults() {
    // Built once, on the first call, and constant from then on, so the pointers that DefaultOf
    // hands out stay valid. The language makes this first initialisation thread-safe.
    static const std::vector<Setting> table = [] {
        // The order here is free, because the table is sorted below, but each name may appear only
        // once: the search would find just one of two equal names, and std::sort does not fix
        // which.
        std::vector<Setting> t = {
            B("Enabled", true), B("NoSettings", false), B("CheckFileCrc", true),
            T("BitFaultMsg", "The file \"%modname%\" seems to be corrupt!"),
            T("TitleBar", "%appname%"), T("ExceptMsg", "An error occurred in the application."),
            B("SendBtnVis", true), B("SaveBtnVis", false), B("PrintBtnVis", false), B("ShowBtnVis", true),
            B("ContinueBtnVis", true), B("RestartBtnVis", true), B("CloseBtnVis", true),
            T("SendBtnTxt", "send bug report"), T("SaveBtnTxt", "save bug report"),
            T("PrintBtnTxt", "print bug report"), T("ShowBtnTxt", "show bug report"),
            T("ContinueBtnTxt", "continue application"), T("RestartBtnTxt", "restart application"),
            T("CloseBtnTxt", "close application"), T("OkBtnTxt", "&OK"), T("DetailsBtnTxt", "&Details"),
            I("FocusedBtn", 0), B("AutoShowBugRep", false), B("UglyBtns", false), B("AutoContinue", false),
            I("AutoRestart", 0), I("AutoClose", 0), I("AutoDelay", 60), B("PauseThreads", false),
            B("PlWaitBox", true), T("PlWaitTitle", "Information"), T("PlWaitText", "Please wait a moment..."),
            B("ListThreads", true), B("CpuRegs", true), B("StackDump", true), B("ShowDisAsm", true),
            I("LimitDisAsm", 5), B("FormatDisAsm", false), B("HideUglyItems", false),
            B("ShowRelAddrs", true), B("ShowRelLines", true), T("Plugins", "modules|processes|hardware"),
            B("AutoSave", true), B("AutoSaveIfNotSent", true), T("BugRepFile", "bugreport.txt"),
            B("AppendBugReps", false), I("BugRepFileSize", 100000),
            T("MailAddr", ""), T("MailFrom", ""), B("MailViaMapi", true), B("MailAsSmtpServer", false),
            B("MailAsSmtpClient", false), B("UploadViaHttp", false), B("MailViaMailto", false),
            T("SmtpServer", ""), T("SmtpAccount", ""), T("SmtpPassword", ""), I("SmtpPort", 25),
            T("HttpServer", ""), T("HttpAccount", ""), T("HttpPassword", ""), I("HttpPort", 80),
            B("SendInBackgr", true), T("MailSubj", "bug report"),
            T("MailBody", "please find the bug report attached"), B("AttachBugRep", true),
            B("AttachBugRepFile", true), B("DelBugRepFile", true), T("BugRepSendAs", "bugreport.txt"),
            T("BugRepZip", ""), I("ScrShotDepth", 8), B("ScrShotAppOnly", true),
            T("ScrShotSendAs", "screenshot.png"), T("ScrShotZip", ""), T("AddAttachs", ""),
            T("AddFields", ""), B("AutoSend", false), B("AutoSendBox", false), B("AutoClip", false),
            T("SendBoxTitle", "Sending bug report..."), T("PrepAttMsg", "Preparing attachments..."),
            T("MxLookMsg", "Searching for mail server..."), T("ConnMsg", "Connecting to server..."),
            T("AuthMsg", "Authentication..."), T("SendMailMsg", "Sending mail..."),
            T("FieldMsg", "Setting fields..."), T("SendAttMsg", "Sending attachments..."),
            T("SendFinalMsg", "Finalizing..."), T("SendFailMsg", "Sorry, sending the bug report didn't work."),
            T("F1Classes", "EDBEditError"), B("F1NoBugRep", true), B("F1NoScrShot", true),
            B("F1NoHandlers", true), B("F1NoSuspend", true), I("F1ShowCfg", 3), T("F1Assis", ""),
            T("F2Classes", ""), B("F2NoBugRep", false), B("F2NoScrShot", false), B("F2NoHandlers", false),
            B("F2NoSuspend", false), I("F2ShowCfg", 0), T("F2Assis", ""),
            B("GnNoBugRep", false), B("GnNoScrShot", false), B("GnNoHandlers", false),
            B("GnNoSuspend", false), I("GnShowCfg", 0), T("GnAssis", ""),
            B("NoDupExcepts", true), B("NoDupFreezes", true), I("DupExceptDef", 1), I("DupFreezeDef", 2),
            B("CheckFreeze", false), I("FreezeTimeout", 60000),
            T("FrozenMsg", "The application seems to be frozen."),
            T("SendAssis", "SendAssistant"), T("SaveAssis", "SaveAssistant"), T("PrintAssis", "PrintAssistant"),
        };
        // DefaultOf's binary search needs this order. It compares bytes, so upper case sorts
        // before lower case, and names are case-sensitive.
        std::sort(t.begin(), t.end(), [](const Setting& a, const Setting& b) { return a.name < b.name; });
        return t;
    }();
    return table;
}

// "Assistant1", "Assistant2", ...: numbered from 1, without leading zeros.
bool IsAssistantDefinition(std::string_view name) {
    constexpr std::string_view prefix = "Assistant";
    // The bare prefix is refused here, which also guarantees that number[0] below exists.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    const std::string_view number = name.substr(prefix.size());
    // "Assistant12" passes, while "Assistant0", "Assistant01" and "Assistant1a" do not. Each
    // number thus has exactly one spelling, and two names cannot stand for the same definition.
    return number[0] != '0' && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const SettingValue* DefaultOf(std::string_view name) {
    const auto& t = Defaults();
    // lower_bound gives the first name that is not less than the wanted one, which need not be
    // equal. For "Assistant1" it stops at "AttachBugRep", so only the comparison below turns that
    // into "no default".
    auto it = std::lower_bound(t.begin(), t.end(), name, [](const Setting& s, std::string_view n) { return s.name < n; });
    return it != t.end() && it->name == name ? &it->value : nullptr;
}

// A default settles the kind. Without one, a numbered assistant definition is text, and any other
// name has no known kind, which leaves the caller nothing to check against.
std::optional<SettingKind> KnownKindOf(std::string_view name) {
    if (const SettingValue* d = DefaultOf(name)) return KindOf(*d);
    if (IsAssistantDefinition(name)) return SettingKind::Text;
    return std::nullopt;
}

}  // namespace crashrep::detail
