// The patterns handed to JUCE's chooser: file names are case-sensitive here, so each extension is
// offered in capitals too.
#include "app/FileChooserBackend.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
TEST (FileChooserBackend, PatternsAlsoMatchExtensionsInCapitals)
{
    const std::pair<const char*, const char*> cases[] = {
        { "*.qltnlib", "*.qltnlib;*.QLTNLIB" },
        { "*.qltntuns;*.brnvtuns;*.qltnzrtuns", "*.qltntuns;*.QLTNTUNS;*.brnvtuns;*.BRNVTUNS;*.qltnzrtuns;*.QLTNZRTUNS" },
        { "*.qltne_all", "*.qltne_all;*.QLTNE_ALL" },
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ (r58417_application::makeCaseTolerantPattern (pattern), expected) << pattern;

    // What JUCE's own dialog then shows.
    const juce::WildcardFileFilter filter (r58417_application::makeCaseTolerantPattern ("*.qltnlib"), {}, {});
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    for (const auto* name : { "bank.qltnlib", "BANK.QLTNLIB" })
        EXPECT_TRUE (filter.isFileSuitable (folder.getChildFile (name))) << name;
    EXPECT_FALSE (filter.isFileSuitable (folder.getChildFile ("bank.qltnprog")));
}
} // namespace
