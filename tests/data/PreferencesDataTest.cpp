/*
 * Checks the singleton that keeps settings in memory as XML, one child element per key with the
 * setting in its Value attribute, and stores them in a file in the user's configuration folder.
 * Deleting the store saves it and the next getInstance() loads the file again, so the tests change
 * the file only while no store is open and use reopen() to see what really reached the disk.
 * Missing, malformed or unreadable content must lead to the caller's defaults, and save() reports
 * failure through its result.
 */
#include "data/PreferencesData.h"

#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using r58417_preferences::PreferencesData;

namespace
{
juce::File preferencesFile() { return PreferencesData::getPreferencesFile(); }

// Deleting the store saves it, as shutdown does; the next getInstance loads the file again.
PreferencesData& reopen()
{
    // The pointer may be null when no store is open, and deleting null does nothing. References
    // obtained before this call are dangling afterwards, so callers go on with the returned one.
    delete PreferencesData::getInstanceWithoutCreating();
    return *PreferencesData::getInstance();
}

// Replaces the file while no store is open (an open store would save over it when deleted).
void writePreferencesFile (const juce::String& text)
{
    delete PreferencesData::getInstanceWithoutCreating();
    // A failed ASSERT leaves only this helper, not the test that called it; it also requires the
    // function to return void.
    ASSERT_TRUE (preferencesFile().replaceWithText (text));
}
} // namespace

TEST (PreferencesData, TheFolderIsTheProgramFolderInTheConfigHome)
{
    const auto folder = PreferencesData::getPreferencesFolder();
    // The expected path is built from the environment, so XDG_CONFIG_HOME must be set for the test
    // run.
    EXPECT_EQ (folder.getFullPathName(),
               juce::String (std::getenv ("XDG_CONFIG_HOME")) + "/ZARN quillotan Tonvarium");
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (preferencesFile().getFileName(), "PreferencesData.xml");
}

TEST (PreferencesData, StartUpDefaultsGiveTheExpectedFile)
{
    auto& store = *PreferencesData::getInstance();
    // With no element for the key the getters return the default passed in, whatever it is.
    EXPECT_EQ (store.getStringValue ("MidiInPort", "none"), "none");
    EXPECT_EQ (store.getIntValue ("ProgramListHeight", 7), 7);
    EXPECT_TRUE (store.getBoolValue ("AutoReceive", true));

    store.setDefaultBoolValue ("MidiPortAutoScan", true);
    store.setDefaultBoolValue ("AutoReceive", true);
    store.setDefaultBoolValue ("WarnBeforeWriting", true);
    // An empty string is stored as a real value: after reopening, the key yields "" and not the
    // caller's default.
    store.setDefaultStringValue ("MidiInPort", "");
    store.setDefaultStringValue ("MidiOutPort", "");
    store.setDefaultStringValue ("LastSavedFolder", "");
    store.setDefaultBoolValue ("ShowPresetWindow", false);
    store.setDefaultIntValue ("ProgramListHeight", 25);
    store.setDefaultIntValue ("ProgramListHeight", 40); // already there
    ASSERT_TRUE (store.save());

    // The comparison is of the whole text, so the order of elements counts. New keys are appended,
    // which means the calls above must stay in the order of the golden file.
    const auto golden = juce::File (TONVARIUM_SOURCE_DIR "/tests/data/golden/PreferencesDefaults.xml");
    juce::MemoryBlock written, expected;
    ASSERT_TRUE (preferencesFile().loadFileAsData (written));
    ASSERT_TRUE (golden.loadFileAsData (expected));
    EXPECT_EQ (written.toString(), expected.toString());

    auto& reread = reopen();
    // The defaults passed here differ from the stored values, so falling back to them would fail.
    EXPECT_EQ (reread.getIntValue ("ProgramListHeight", 0), 25);
    EXPECT_FALSE (reread.getBoolValue ("ShowPresetWindow", true));
    EXPECT_EQ (reread.getStringValue ("MidiInPort", "none"), "");
}

TEST (PreferencesData, ReadsHandEditedValuesWithExactKeys)
{
    writePreferencesFile ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<PreferencesData>\n"
                          "  <Yes Value=\"yes\"/><BlankTrue Value=\"  T\"/><No Value=\"no\"/><Empty Value=\"\"/>\n"
                          "  <Digits Value=\"42abc\"/><Letters Value=\"abc\"/><Negative Value=\"-1\"/>\n"
                          "  <NoValue Other=\"1\"/>\n"
                          "  <Twice Value=\"first\"/><Twice Value=\"second\"/>\n"
                          "  <AutoReceive Value=\"0\"/>\n"
                          "</PreferencesData>\n");
    auto& store = reopen();

    const std::pair<const char*, bool> booleans[] = {
        { "Yes", true }, { "BlankTrue", true }, { "No", false }, { "Empty", false }, { "AutoReceive", false },
    };
    // Passing the opposite as default makes sure the result was read from the element. Even an
    // empty Value counts as present and reads as false.
    for (const auto& [key, expected] : booleans)
        EXPECT_EQ (store.getBoolValue (key, ! expected), expected) << key;

    // Numbers are read up to the first character that does not fit, so "42abc" gives 42. "abc"
    // gives 0 and not the default 5, because the attribute exists.
    EXPECT_EQ (store.getIntValue ("Digits", 0), 42);
    EXPECT_EQ (store.getIntValue ("Letters", 5), 0);
    EXPECT_EQ (store.getIntValue ("Negative", 0), -1);
    EXPECT_EQ (store.getStringValue ("Twice", ""), "first");

    // An element without "Value" reads as the default and is not filled by the set-if-missing calls.
    EXPECT_EQ (store.getIntValue ("NoValue", 9), 9);
    store.setDefaultIntValue ("NoValue", 3);
    EXPECT_EQ (store.getIntValue ("NoValue", 9), 9);

    // Keys are compared with their letter case.
    EXPECT_TRUE (store.getBoolValue ("autoreceive", true));
    // Adds a second element beside AutoReceive, whose stored 0 must stay as it is.
    store.setBoolValue ("autoreceive", true);
    EXPECT_FALSE (store.getBoolValue ("AutoReceive", true));
    EXPECT_TRUE (store.getBoolValue ("autoreceive", false));

    store.setBoolValue ("AutoReceive", true);
    // Reads find the first of two equal keys, so the change has to land on that one to be seen
    // after reopening.
    store.setIntValue ("Twice", 12);
    auto& reread = reopen();
    EXPECT_EQ (reread.getStringValue ("AutoReceive", ""), "1");
    EXPECT_EQ (reread.getIntValue ("Twice", 0), 12);
    EXPECT_EQ (reread.getStringValue ("NoValue", "default"), "default");
}

TEST (PreferencesData, AForeignRootAndUnknownContentAreWrittenBack)
{
    writePreferencesFile ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<OtherSettings Version=\"3\"><Unknown Value=\"u\" Extra=\"e\"/></OtherSettings>\n");
    auto& store = reopen();
    // The name of the root element is not checked on loading; its children are read as settings
    // all the same.
    EXPECT_EQ (store.getStringValue ("Unknown", ""), "u");
    store.setIntValue ("ProgramListHeight", 30);
    ASSERT_TRUE (store.save());

    const auto saved = juce::parseXML (preferencesFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getTagName(), "OtherSettings");
    EXPECT_EQ (saved->getStringAttribute ("Version"), "3");
    EXPECT_EQ (saved->getChildElement (0)->getStringAttribute ("Extra"), "e");
    // The new key follows the existing child, which keeps even the attribute the store does not
    // use.
    EXPECT_EQ (saved->getChildElement (1)->getTagName(), "ProgramListHeight");
}

TEST (PreferencesData, AMalformedFileGivesDefaults)
{
    // The third one made the framework's parser loop forever; the fourth, nested deeper than its
    // recursion survives behind as many "/>" in a comment, overflowed its stack.
    const auto levels = 100000;
    const juce::String tooDeep = "<PreferencesData><AutoReceive Value=\"0\"/><!--" + juce::String::repeatedString ("/>", levels)
                               + "-->" + juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels)
                               + "</PreferencesData>";
    // Where AutoReceive appears in these texts it is 0, while the test asks with the default true.
    // A store that salvaged part of a broken file would therefore return false and fail.
    for (const juce::String& text : { juce::String ("<PreferencesData><AutoReceive Value=\"0\">"), juce::String ("not xml at all"),
                                      juce::String ("<PreferencesData><AutoReceive Value=\"0\"/><?x?>t</PreferencesData>"), tooDeep,
                                      juce::String() })
    {
        writePreferencesFile (text);
        auto& store = reopen();
        // The deeply nested text runs to some 900,000 characters, so only its beginning goes into
        // the message.
        EXPECT_TRUE (store.getBoolValue ("AutoReceive", true)) << text.substring (0, 60);
        // A bad file must not block later use: the next save replaces it with one that can be read
        // again.
        store.setBoolValue ("AutoReceive", false);
        ASSERT_TRUE (store.save());
        EXPECT_FALSE (reopen().getBoolValue ("AutoReceive", true));
    }
}

// A named pipe in the file's place once hung the start-up.
TEST (PreferencesData, ANamedPipeInPlaceOfTheFileGivesDefaultsAndStays)
{
    delete PreferencesData::getInstanceWithoutCreating();
    ASSERT_TRUE (testsupport::makeNamedPipe (preferencesFile()));
    // Opening a named pipe for reading can block until a writer appears. The guard has to exist
    // before the store is created, so that a waiting load ends in a failed check and not in a
    // hang.
    const testsupport::PipeWriterOfLastResort guard (preferencesFile());

    auto& store = *PreferencesData::getInstance();
    EXPECT_FALSE (guard.wasNeeded()) << "the store waited for a writer of the named pipe";
    EXPECT_TRUE (store.getBoolValue ("AutoReceive", true));
    store.setBoolValue ("AutoReceive", false);
    EXPECT_FALSE (store.save()) << "what is there is not replaced";
    EXPECT_TRUE (testsupport::isNamedPipe (preferencesFile()));
    // Deleting saves once more, so it is done here, while the guard is still alive.
    delete PreferencesData::getInstanceWithoutCreating();
}

// Characters that XML 1.0 forbids are dropped when the file is written, wherever they came from:
// a value set by the program or a hand-edited element kept as it was read.
TEST (PreferencesData, TheSavedFileHoldsOnlyCharactersXmlAllows)
{
    // The character references stand for code points that XML 1.0 forbids, placed both in an
    // attribute and in element text. The store has to read them and drop them only on writing.
    writePreferencesFile ("<PreferencesData><Unknown Value=\"u&#1;v\">t&#x1F;&#65535;x</Unknown></PreferencesData>");
    auto& store = reopen();
    // The closing 0 ends the string. Of the rest, 0x1, 0xB and 0xFFFE are forbidden, while the tab
    // and 0x1F600, which lies beyond 16 bits, are allowed and must survive.
    const juce::juce_wchar port[] = { 'M', 0x1, 'I', 0xB, 'D', 0xFFFE, 'I', '\t', 0x1F600, 0 };
    store.setStringValue ("MidiInPort", juce::String (port));
    ASSERT_TRUE (store.save());

    const auto text = preferencesFile().loadFileAsString();
    EXPECT_TRUE (testsupport::holdsOnlyXml10Characters (text)) << text;
    auto& reread = reopen();
    const juce::juce_wchar kept[] = { 'M', 'I', 'D', 'I', '\t', 0x1F600, 0 };
    EXPECT_EQ (reread.getStringValue ("MidiInPort", ""), juce::String (kept));
    EXPECT_EQ (reread.getStringValue ("Unknown", ""), "uv");
}

TEST (PreferencesData, ADeletedFolderIsCreatedAgainOnSave)
{
    auto& store = *PreferencesData::getInstance();
    store.setStringValue ("MidiInPort", "quillotan MIDI 1");
    // From here on the value exists only in memory, so save() has to create the folder before it
    // can write the file.
    ASSERT_TRUE (PreferencesData::getPreferencesFolder().deleteRecursively());

    ASSERT_TRUE (store.save());
    EXPECT_TRUE (preferencesFile().existsAsFile());
    EXPECT_EQ (reopen().getStringValue ("MidiInPort", ""), "quillotan MIDI 1");
}

TEST (PreferencesData, AFailedSaveIsReportedAndKeepsTheValues)
{
    // A folder where the file should be: nothing can replace it.
    delete PreferencesData::getInstanceWithoutCreating();
    ASSERT_TRUE (preferencesFile().createDirectory());
    // Opening the store must succeed although a folder stands at the path it would load from.
    auto& store = *PreferencesData::getInstance();
    store.setIntValue ("ProgramListHeight", 40);
    EXPECT_FALSE (store.save());
    EXPECT_TRUE (preferencesFile().isDirectory());
    // The value set before the failed save is still served from memory.
    EXPECT_EQ (store.getIntValue ("ProgramListHeight", 0), 40);
}
