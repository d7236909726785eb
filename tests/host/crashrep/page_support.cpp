/*
 * Loads compiled program pages and builds small pages in memory for the tests. Both kinds end as
 * bytes that go through ReadPageDescription, so a test's own page is parsed just like a compiled
 * one.
 */
#include "page_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace crashrep::test {

std::vector<std::uint8_t> ProgramPageStream(const std::string& file) {
    const std::string path = std::string(TARNWICK_CRASHREP_PAGES) + "/" + file + ".bin";
    std::ifstream in(path, std::ios::binary);
    // A missing file fails the test but the function still returns, with no bytes. ASSERT_TRUE
    // can't be used here, as it needs a function returning void.
    EXPECT_TRUE(in) << "the compiled page " << path << " is missing";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PageDescription ProgramPage(const std::string& file) { return ReadPageDescription(ProgramPageStream(file)); }

std::vector<std::uint8_t> PageStream(std::vector<formstream::Property> pageProperties, std::vector<ChildSpec> children,
                                     const std::string& className, const std::string& name) {
    formstream::Component root;
    root.className = className;
    root.name = name;
    root.properties = std::move(pageProperties);
    // The parameter is a copy of the caller's list, so its strings and properties can be moved
    // out.
    for (ChildSpec& c : children) {
        formstream::Component child;
        child.className = std::move(c.className);
        child.name = std::move(c.name);
        child.properties = std::move(c.properties);
        root.children.push_back(std::move(child));
    }
    return formstream::WriteStream(root);
}

PageDescription TestPage(std::vector<formstream::Property> pageProperties, std::vector<ChildSpec> children) {
    return ReadPageDescription(PageStream(std::move(pageProperties), std::move(children)));
}

}  // namespace crashrep::test
