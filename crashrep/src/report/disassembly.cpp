#include "disassembly.h"

#include <windows.h>

#include <capstone/capstone.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "report_format.h"

namespace crashrep::report {
namespace {

constexpr std::uintptr_t kWindow = 64;  // bytes each side of the address when no function is known
constexpr std::size_t kByteColumn = 8;  // instruction bytes shown before the mnemonic's column widens

// One capstone handle for the process; decoding on it is not thread-safe.
struct Engine {
    std::mutex lock;
    csh handle = 0;
    bool open = false;
    Engine() {
#ifdef _WIN64
        const cs_mode mode = CS_MODE_64;
#else
        const cs_mode mode = CS_MODE_32;
#endif
        open = cs_open(CS_ARCH_X86, mode, &handle) == CS_ERR_OK;
        if (open) cs_option(handle, CS_OPT_DETAIL, CS_OPT_ON);
    }
    ~Engine() {
        if (open) cs_close(&handle);
    }
};

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

// The readable bytes of [from, to) that hold `at`, read page by page, since
// the code around an address may run into an unmapped page.
struct Code {
    std::uintptr_t start = 0;
    std::vector<std::uint8_t> bytes;
};

bool Readable(std::uintptr_t at) {
    std::uint8_t probe;
    SIZE_T n = 0;
    return ::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(at), &probe, 1, &n) && n == 1;
}

Code ReadCode(std::uintptr_t from, std::uintptr_t to, std::uintptr_t at) {
    constexpr std::uintptr_t kPage = 4096;
    if (!Readable(at)) return {};
    std::uintptr_t low = at & ~(kPage - 1), high = low + kPage;
    while (low > from && low >= kPage && Readable(low - kPage)) low -= kPage;
    while (high < to && Readable(high)) high += kPage;
    low = std::max(low, from);
    high = std::min(high, to);
    Code code;
    code.start = low;
    code.bytes.resize(high - low);
    SIZE_T n = 0;
    if (!::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(low), code.bytes.data(),
                             code.bytes.size(), &n))
        return {};
    code.bytes.resize(n);
    return code;
}

struct Line {
    std::uintptr_t address = 0;
    std::string text;
};

struct Decoded {
    std::vector<Line> lines;
    std::optional<std::size_t> marked;
};

std::optional<std::uintptr_t> ReadPointer(std::uintptr_t at) {
    std::uintptr_t value = 0;
    SIZE_T n = 0;
    if (!::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<const void*>(at), &value, sizeof value, &n) ||
        n != sizeof value)
        return std::nullopt;
    return value;
}

// The name of what a call or jump goes to, when that can be told without running the code.
std::string TargetNote(csh handle, const cs_insn& insn, std::uintptr_t functionStart, std::uintptr_t functionEnd,
                       Symbolizer& symbolizer) {
    const bool call = cs_insn_group(handle, &insn, CS_GRP_CALL);
    if (!call && !cs_insn_group(handle, &insn, CS_GRP_JUMP)) return {};
    const cs_x86& x86 = insn.detail->x86;
    if (x86.op_count < 1) return {};
    const cs_x86_op& op = x86.operands[0];
    if (op.type == X86_OP_IMM) {
        const auto target = static_cast<std::uintptr_t>(op.imm);
        if (!call && target >= functionStart && target < functionEnd) return {};
        return symbolizer.NameOf(target);
    }
    if (op.type == X86_OP_MEM && op.mem.index == X86_REG_INVALID &&
        (op.mem.base == X86_REG_INVALID || op.mem.base == X86_REG_RIP)) {
        std::uintptr_t slot = static_cast<std::uintptr_t>(op.mem.disp);
        if (op.mem.base == X86_REG_RIP) slot += insn.address + insn.size;
        if (const auto target = ReadPointer(slot))
            if (std::string name = symbolizer.NameOf(*target); !name.empty()) return "-> " + name;
    }
    return {};
}

// The instructions of `code` from `offset` on, one at a time.
class InstructionWalk {
public:
    InstructionWalk(csh handle, const Code& code, std::size_t offset)
        : handle_(handle),
          insn_(cs_malloc(handle)),
          bytes_(code.bytes.data() + offset),
          size_(code.bytes.size() - offset),
          address_(code.start + offset) {}
    ~InstructionWalk() {
        if (insn_) cs_free(insn_, 1);
    }
    InstructionWalk(const InstructionWalk&) = delete;
    InstructionWalk& operator=(const InstructionWalk&) = delete;

    // The next instruction, or null at the end or at bytes that decode to none.
    const cs_insn* Next() {
        return insn_ && cs_disasm_iter(handle_, &bytes_, &size_, &address_, insn_) ? insn_ : nullptr;
    }

private:
    csh handle_;
    cs_insn* insn_;
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::uint64_t address_;
};

bool Covers(const cs_insn& insn, std::uintptr_t marked) {
    return insn.address <= marked && marked < insn.address + insn.size;
}

// Of the instruction that covers `marked`: whether it is the one to mark, one
// starting at `marked` (a fault's address), or, when `returnAddress`, the call
// that ends right after it.
bool IsMarked(const cs_insn& insn, std::uintptr_t marked, bool returnAddress) {
    return returnAddress ? insn.address + insn.size == marked + 1 : insn.address == marked;
}

// Whether decoding from `offset` falls in step with the instruction to mark, as
// Decode would find it, without formatting anything.
bool InStep(csh handle, const Code& code, std::size_t offset, std::uintptr_t marked, bool returnAddress) {
    InstructionWalk walk(handle, code, offset);
    while (const cs_insn* insn = walk.Next())
        if (Covers(*insn, marked)) return IsMarked(*insn, marked, returnAddress);
    return false;
}

// Decodes from `offset` in `code` to its end; false when the instruction to
// mark is not found in step (IsMarked).
bool Decode(csh handle, const Code& code, std::size_t offset, std::uintptr_t marked, bool returnAddress,
            std::uintptr_t functionStart, std::uintptr_t functionEnd, Symbolizer& symbolizer, Decoded& out) {
    InstructionWalk walk(handle, code, offset);
    while (const cs_insn* insn = walk.Next()) {
        std::string hex;
        for (std::size_t i = 0; i < insn->size; ++i) hex += Hex(insn->bytes[i], 2) + " ";
        hex.resize(std::max(hex.size(), kByteColumn * 3), ' ');
        std::string text = HexAddress(insn->address) + "  " + hex + " " + insn->mnemonic;
        if (insn->op_str[0]) text += std::string(" ") + insn->op_str;
        if (const std::string note = TargetNote(handle, *insn, functionStart, functionEnd, symbolizer); !note.empty())
            text += "  ; " + note;
        if (Covers(*insn, marked)) {
            if (!IsMarked(*insn, marked, returnAddress)) break;
            out.marked = out.lines.size();
        }
        out.lines.push_back({static_cast<std::uintptr_t>(insn->address), std::move(text)});
    }
    return out.marked.has_value();
}

// Without a known function start, the earliest start in the window from which
// the decoding falls in step with the instruction at `marked`; only that one is
// formatted.
Decoded DecodeWindow(csh handle, const Code& code, std::uintptr_t marked, bool returnAddress, Symbolizer& symbolizer) {
    for (std::size_t offset = 0; code.start + offset <= marked; ++offset) {
        if (!InStep(handle, code, offset, marked, returnAddress)) continue;
        Decoded d;
        if (Decode(handle, code, offset, marked, returnAddress, 0, 0, symbolizer, d)) return d;
    }
    return {};
}

}  // namespace

bool OpenDisassembler() { return TheEngine().open; }

std::string Disassembly(std::uintptr_t address, bool returnAddress, int limit, Symbolizer& symbolizer) {
    Engine& engine = TheEngine();
    if (!engine.open) return "the disassembler is not available\n";
    const std::uintptr_t marked = returnAddress ? address - 1 : address;
    const std::optional<FunctionExtent> function = symbolizer.FunctionAt(marked);
    const ModuleOfAddress* module = symbolizer.ModuleOf(marked);
    const std::string moduleName = module ? module->fileName : "no module";

    std::string heading;
    Decoded decoded;
    const std::lock_guard hold(engine.lock);
    if (function) {
        const Code code = ReadCode(function->start, function->start + function->size, marked);
        if (code.start == function->start &&
            Decode(engine.handle, code, 0, marked, returnAddress, function->start, function->start + function->size,
                   symbolizer, decoded))
            heading = function->name + " (" + moduleName + ", " + HexAddress(function->start) + ", " +
                      std::to_string(function->size) + " bytes)";
        else
            decoded = {};
    }
    if (heading.empty()) {
        const Code code = ReadCode(marked > kWindow ? marked - kWindow : 0, marked + kWindow, marked);
        if (code.bytes.empty()) return "the code at " + HexAddress(marked) + " cannot be read\n";
        decoded = DecodeWindow(engine.handle, code, marked, returnAddress, symbolizer);
        heading = "code around " + HexAddress(marked) + " (" + moduleName + ")";
    }
    if (!decoded.marked) return heading + "\nno instruction could be decoded at " + HexAddress(marked) + "\n";

    const std::size_t at = *decoded.marked;
    std::size_t first = 0, last = decoded.lines.size();
    if (limit > 0) {
        first = at > static_cast<std::size_t>(limit) ? at - limit : 0;
        last = std::min(decoded.lines.size(), at + limit + 1);
    }
    std::string text = heading + ":\n";
    if (first > 0) text += "  ...\n";
    for (std::size_t i = first; i < last; ++i) text += (i == at ? "> " : "  ") + decoded.lines[i].text + "\n";
    if (last < decoded.lines.size()) text += "  ...\n";
    return text;
}

}  // namespace crashrep::report
