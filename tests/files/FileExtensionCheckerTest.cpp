/*
 * Checks how a chosen file name is turned into the name to save under.
 */
#include "files/FileExtensionChecker.h"

#include <gtest/gtest.h>

TEST (FileExtensionChecker, ReplacesOnlyTheExtensionAfterTheLastDot)
{
    const juce::File folder ("/home/user/Libraries");
    const file::FileExtensionChecker checker (".qltnlib");

    // A dot at the very start does not begin an extension, so ".hidden" keeps its whole name,
    // while the bare final dot of "song." is replaced.
    const std::pair<const char*, const char*> cases[] = {
        { "song", "song.qltnlib" },       { "song.txt", "song.qltnlib" },
        { "song.qltnlib", "song.qltnlib" }, { ".hidden", ".hidden.qltnlib" },
        { "a.tar.gz", "a.tar.qltnlib" },  { "song.", "song.qltnlib" },
        { "my song v2.QLTNLIB", "my song v2.qltnlib" } };

    for (const auto& [chosen, saved] : cases)
        EXPECT_EQ (checker.getFileWithExtension (folder.getChildFile (chosen)), folder.getChildFile (saved)) << chosen;

    // An extension given without its dot gets one.
    EXPECT_EQ (file::FileExtensionChecker ("qltnprog").getExtension(), ".qltnprog");
}
