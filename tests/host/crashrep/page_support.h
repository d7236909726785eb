// What the assistant pages' tests share: the program's compiled pages, page
// streams of a test's own and a recording page handler.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "crashrep/page_model.h"
#include "formstream/component_stream.h"

namespace crashrep::test {

// The bytes of a program page ("tcrcontactform" ...) as the build compiled it.
std::vector<std::uint8_t> ProgramPageStream(const std::string& file);
PageDescription ProgramPage(const std::string& file);

// A page stream: the root's properties and its children as (class, name, properties).
struct ChildSpec {
    std::string className;
    std::string name;
    std::vector<formstream::Property> properties;
};
std::vector<std::uint8_t> PageStream(std::vector<formstream::Property> pageProperties, std::vector<ChildSpec> children,
                                     const std::string& className = "TCRTestForm", const std::string& name = "TestForm");
PageDescription TestPage(std::vector<formstream::Property> pageProperties, std::vector<ChildSpec> children);

// Writes down every event in order: "created", "shown", "event NAME" ("event -"
// for a tick), "closed N".
class RecordingHandler : public PageHandler {
public:
    explicit RecordingHandler(std::vector<std::string>& log) : log_(log) {}
    void PageCreated(PageModel&) override { log_.push_back("created"); }
    void PageShown(PageModel&) override { log_.push_back("shown"); }
    void ControlEvent(PageModel&, const PageControl* c) override { log_.push_back("event " + (c ? c->name : "-")); }
    void PageClosed(PageModel&, int result) override { log_.push_back("closed " + std::to_string(result)); }

private:
    std::vector<std::string>& log_;
};

}  // namespace crashrep::test
