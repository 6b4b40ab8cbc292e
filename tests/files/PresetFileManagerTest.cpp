/*
 * Exercises the store of installed preset packs: a folder with one file for each pack and an XML
 * index that lists DataID and file name. The manager is a singleton that takes its list from the
 * index on disk and keeps it in memory afterwards. Typically a test writes a pack with writePack,
 * installs it, then checks the list, the files on disk and, through restart, what a new manager
 * finds. Since restart deletes the old manager, a reference taken earlier must not be used after
 * it. The tests expect an empty store at their start.
 */
#include "ExternalTools.h"
#include "FileSizeLimit.h"
#include "data/PresetData.h"
#include "files/FactoryPresetPack.h"
#include "files/MemoryBasedZipBuilder.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFile.h"
#include "files/PresetFileManager.h"
#include "files/ProgramFile.h"
#include "platform/ProgramFolder.h"
#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using r58417_file::PresetFileManager;

namespace
{
// The author marks the copy: two packs with the same DataID can be told apart after an install.
// Each call picks a file name not yet in use, so an earlier pack stays as it was.
juce::File writePack (const juce::String& dataID, const juce::String& author = "A")
{
    r58417_data::PresetData pack;
    pack.getPresetInformation().setDataID (dataID);
    pack.getPresetInformation().setAuthor (author);
    const auto file = testsupport::makeTemporaryFolder ("packs").getNonexistentChildFile ("pack", ".qltnpreset");
    EXPECT_EQ (r58417_file::PresetFileWriter (&pack).write (file), 0);
    return file;
}

// A pack as another program may have written it: its information entry gives the DataID as the
// XML text given here (character references included).
juce::File writeForeignPack (const juce::String& dataIDText, const juce::String& author)
{
    // The text cannot go through setDataID, because writing XML escapes the ampersand of a
    // character reference. So a plain placeholder is written first and then exchanged in the
    // unpacked entry.
    const auto placeholder = "DATAID-PLACEHOLDER";
    const auto ours = writePack (placeholder, author);
    MemoryBasedZipUncompressor zip (ours);
    EXPECT_TRUE (zip.uncompressAll().wasOk());
    MemoryBasedZipBuilder builder;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto& name = zip.getEntry (i)->name;
        auto data = zip.getEntryData (name);
        const auto text = data.toString();
        if (text.contains (placeholder))
        {
            const auto replaced = text.replace (placeholder, dataIDText);
            data.replaceAll (replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
        }
        builder.addEntry (name, data, 5, {});
    }
    juce::MemoryOutputStream out;
    EXPECT_TRUE (builder.writeToStream (out));
    const auto file = ours.getSiblingFile ("foreign-" + ours.getFileName());
    EXPECT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    return file;
}

// A file that cannot be read gives an empty block, since the result of the load is not looked at.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// A new run of the program: the manager is made again from what is on disk.
PresetFileManager& restart()
{
    // Deleting null does nothing, so this also works when no manager exists yet. References to the
    // old manager dangle from here on.
    delete PresetFileManager::getInstanceWithoutCreating();
    return *PresetFileManager::getInstance();
}

// Reads the installed copy itself, not the index, so it shows which contents really reached the
// store.
juce::String authorOfInstalled (PresetFileManager& manager, int i)
{
    r58417_data::PresetData pack;
    EXPECT_EQ (r58417_file::PresetFileReader (&pack).read (manager.getPresetFile (i)), 0);
    return pack.getPresetInformation().getAuthor();
}

// Every file below the program's folder other than the store's own contents.
juce::StringArray filesOutsideTheStore()
{
    juce::StringArray outside;
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto store = platform::getProgramFolder().getChildFile ("Preset Data");
    // Source packs from writePack end in ".qltnpreset" and are left out. Installed names end in
    // ".iqltnpreset", which does not match because of the i after the dot, so an installed file
    // that landed elsewhere is listed.
    for (const auto& f : home.findChildFiles (juce::File::findFiles, true, "*"))
        if (! f.isAChildOf (store) && ! f.getFileName().endsWith (".qltnpreset"))
            outside.add (f.getFullPathName());
    return outside;
}
} // namespace

TEST (PresetFileManager, FirstStartInstallsTheEmbeddedFactoryPack)
{
    auto& manager = *PresetFileManager::getInstance();
    EXPECT_TRUE (manager.getPresetFolder().isDirectory());
    EXPECT_EQ (manager.getPresetFolder(), platform::getProgramFolder().getChildFile ("Preset Data"));
    ASSERT_EQ (manager.getNumPresetFiles(), 0);

    const auto embedded = r58417_file::getEmbeddedFactoryPresetPack();
    ASSERT_FALSE (embedded.isEmpty());
    ASSERT_TRUE (manager.installPresetData (embedded));

    ASSERT_EQ (manager.getNumPresetFiles(), 1);
    EXPECT_EQ (manager.getPresetFileName (0), "Factory Preset.iqltnpreset");
    EXPECT_EQ (bytesOf (manager.getPresetFile (0)), embedded);

    const auto indexXml = juce::parseXML (manager.getIndexFile());
    ASSERT_NE (indexXml, nullptr);
    EXPECT_EQ (indexXml->getTagName(), "quillotan_PresetInformation");
    EXPECT_EQ (indexXml->getChildElement (0)->getChildByName ("DataID")->getAllSubText(), "Factory Preset");
    EXPECT_EQ (indexXml->getChildElement (0)->getChildByName ("File")->getAllSubText(), "Factory Preset.iqltnpreset");

    // From here on manager refers to a deleted object, which is why the lines below ask
    // getInstance again.
    EXPECT_EQ (restart().getNumPresetFiles(), 1) << "the store survives a restart";

    r58417_data::PresetData factory;
    ASSERT_EQ (r58417_file::PresetFileReader (&factory).read (PresetFileManager::getInstance()->getPresetFile (0)), 0);
    const auto& information = factory.getPresetInformation();
    EXPECT_EQ (information.getDataID(), "Factory Preset");
    EXPECT_EQ (information.getName(), "Factory Preset");
    EXPECT_EQ (information.getVersion(), 1);
    EXPECT_EQ (information.getNumOfProg(), 100);
    EXPECT_EQ (information.getAuthor(), "ZARN");
    EXPECT_EQ (information.getCopyright(), "ZARN");
    EXPECT_EQ (information.getPrefix(), "");
    EXPECT_TRUE (information.getDate().isNotEmpty());
    juce::StringArray names;
    for (int i = 0; i < 200; ++i)
        names.addIfNotAlreadyThere (factory.getProgramData (i).getProgramName());
    EXPECT_EQ (names.size(), 200) << "200 distinct programs";

    if (externaltools::isInstalled ("unzip"))
    {
        const auto run = externaltools::run ({ "unzip", "-t", PresetFileManager::getInstance()->getPresetFile (0).getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.output;
    }
}

// Byte equality needs makeFactoryPresetPack and the writer to give the same output on every run;
// the current time or a random value in the pack would break it.
TEST (PresetFileManager, TheEmbeddedPackIsWhatTheToolWrites)
{
    const auto pack = r58417_file::makeFactoryPresetPack();
    const auto file = testsupport::makeTemporaryFolder ("factory").getChildFile ("FactoryPreset.qltnpreset");
    ASSERT_EQ (r58417_file::PresetFileWriter (&pack).write (file), 0);
    EXPECT_EQ (bytesOf (file), r58417_file::getEmbeddedFactoryPresetPack())
        << "resources/FactoryPreset.qltnpreset is stale: run tools/MakeFactoryPresetPack";
}

TEST (PresetFileManager, ReinstallingReplacesByDataIDIgnoringCase)
{
    auto& manager = *PresetFileManager::getInstance();
    ASSERT_TRUE (manager.installPresetFile (writePack ("My Pack", "first")));
    ASSERT_TRUE (manager.installPresetFile (writePack ("My Pack", "second")));
    ASSERT_EQ (manager.getNumPresetFiles(), 1);
    EXPECT_EQ (authorOfInstalled (manager, 0), "second");

    // Kept to show that "MY PACK" replaces the contents alone: the match ignores case, and the
    // file name and DataID in the index stay as first installed.
    const auto indexBefore = bytesOf (manager.getIndexFile());
    ASSERT_TRUE (manager.installPresetFile (writePack ("MY PACK", "third")));
    EXPECT_EQ (manager.getNumPresetFiles(), 1);
    EXPECT_EQ (manager.getPresetFileName (0), "My Pack.iqltnpreset");
    EXPECT_EQ (authorOfInstalled (manager, 0), "third");
    EXPECT_EQ (bytesOf (manager.getIndexFile()), indexBefore) << "the index keeps the old DataID text";

    ASSERT_TRUE (manager.installPresetFile (writePack ("Other")));
    EXPECT_EQ (manager.getNumPresetFiles(), 2);
    EXPECT_EQ (restart().getPresetFileName (1), "Other.iqltnpreset");
}

TEST (PresetFileManager, FilesThatAreNoPacksInstallNothing)
{
    auto& manager = *PresetFileManager::getInstance();
    const auto folder = testsupport::makeTemporaryFolder ("not-packs");
    const auto text = folder.getChildFile ("text.qltnpreset");
    ASSERT_TRUE (text.replaceWithText ("not a pack"));

    // A well-formed file of another kind: being written by one of the program's own writers must
    // not be enough.
    r58417_data::ProgramData program;
    const auto programFile = folder.getChildFile ("p.qltnprog");
    ASSERT_EQ (r58417_file::ProgramFileWriter (&program).write (programFile), 0);

    EXPECT_FALSE (manager.installPresetFile (text));
    EXPECT_FALSE (manager.installPresetFile (programFile));
    EXPECT_FALSE (manager.installPresetFile (folder.getChildFile ("missing.qltnpreset")));
    EXPECT_FALSE (manager.installPresetData (juce::MemoryBlock ("PK\x03\x04", 4)));
    EXPECT_EQ (manager.getNumPresetFiles(), 0);
    // Refused files leave no trace in the store, neither a partial copy nor an index.
    EXPECT_EQ (manager.getPresetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (PresetFileManager, ABrokenIndexCountsAsEmptyAndIsRewritten)
{
    // The second is nested deeper than the parser's recursion survives, behind as many "/>" in a
    // comment that once passed for ends of elements.
    const int levels = 100000;
    // The first text ends with its elements still open. The second holds a proper Preset entry
    // before the deep nesting, and that entry must not be listed either: the index counts as a
    // whole or not at all.
    const juce::String broken[] = {
        "<quillotan_PresetInformation><Preset>",
        "<quillotan_PresetInformation><Preset><DataID>X</DataID><File>X.iqltnpreset</File></Preset><!--"
            + juce::String::repeatedString ("/>", levels) + "-->" + juce::String::repeatedString ("<a>", levels)
            + juce::String::repeatedString ("</a>", levels) + "</quillotan_PresetInformation>",
    };
    for (const auto& text : broken)
    {
        const auto store = PresetFileManager::getInstance()->getPresetFolder();
        ASSERT_TRUE (store.getChildFile ("PresetFileInformation.xml").replaceWithText (text));

        auto& manager = restart();
        // In the second round New.iqltnpreset is still on disk from the first, yet the count must
        // be 0, as the list comes from the index and not from the folder. Installing "New" again
        // then takes over that name without a number.
        EXPECT_EQ (manager.getNumPresetFiles(), 0);
        ASSERT_TRUE (manager.installPresetFile (writePack ("New")));
        EXPECT_EQ (restart().getNumPresetFiles(), 1);
        EXPECT_EQ (PresetFileManager::getInstance()->getPresetFileName (0), "New.iqltnpreset");
    }
}

// A named pipe in the index's place once hung the start-up; it is left as it is.
TEST (PresetFileManager, ANamedPipeAsIndexCountsAsEmptyAndIsNotReplaced)
{
    const auto index = PresetFileManager::getInstance()->getIndexFile();
    ASSERT_TRUE (testsupport::makeNamedPipe (index));
    // Has to exist before restart, which looks at the index. It is asked once after the start-up
    // and again at the end, so that the install calls are covered too.
    const testsupport::PipeWriterOfLastResort guard (index);

    auto& manager = restart();
    EXPECT_FALSE (guard.wasNeeded()) << "the store waited for a writer of the named pipe";
    EXPECT_EQ (manager.getNumPresetFiles(), 0);
    // The install needs to write the index, and the pipe is not overwritten, so it fails as a
    // whole.
    EXPECT_FALSE (manager.installPresetFile (writePack ("New")));
    EXPECT_TRUE (testsupport::isNamedPipe (index));
    EXPECT_FALSE (manager.installPresetFile (index)) << "nor is a pipe installed";
    EXPECT_FALSE (guard.wasNeeded());
}

// A DataID may hold characters that XML 1.0 forbids: they are dropped from the DataID that the
// store lists and names its file after, so the index stays well-formed and finds the pack again.
TEST (PresetFileManager, TheIndexHoldsOnlyCharactersXmlAllows)
{
    // Parsed, this is "Pack" with U+0001, U+FFFE, U+FFFF and U+000B between and after its letters.
    // Dropping those four leaves "Pack", which gives the file name Pack.iqltnpreset.
    const auto id = "P&#1;a&#xFFFE;c&#65535;k&#11;";
    ASSERT_TRUE (PresetFileManager::getInstance()->installPresetFile (writeForeignPack (id, "first")));

    const auto text = PresetFileManager::getInstance()->getIndexFile().loadFileAsString();
    EXPECT_TRUE (testsupport::holdsOnlyXml10Characters (text)) << text;
    if (externaltools::isInstalled ("xmllint"))
    {
        const auto run = externaltools::run ({ "xmllint", "--noout", PresetFileManager::getInstance()->getIndexFile().getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.output;
    }

    auto& manager = restart();
    ASSERT_EQ (manager.getNumPresetFiles(), 1);
    EXPECT_EQ (manager.getPresetFileName (0), "Pack.iqltnpreset");
    EXPECT_EQ (authorOfInstalled (manager, 0), "first");
    // The same raw DataID comes in again with its forbidden characters; it must be reduced before
    // it is compared with the listed "Pack", or a second entry would appear.
    ASSERT_TRUE (manager.installPresetFile (writeForeignPack (id, "second")));
    EXPECT_EQ (manager.getNumPresetFiles(), 1) << "the same pack replaces its installed copy";
    EXPECT_EQ (authorOfInstalled (manager, 0), "second");
}

TEST (PresetFileManager, HostileDataIDsAndIndexEntriesStayInsideTheStore)
{
    auto& manager = *PresetFileManager::getInstance();
    // Path steps, an absolute path, a home sign, a hidden name, a backslash, control characters, a
    // drive prefix, 400 characters and nothing at all. Each must install under some plain file
    // name; none is refused.
    const juce::String hostile[] = { "../../escaped", "/absolute", "..", "~", ".hidden", "a\\b", "tab\there\nline",
                                     "C:evil", juce::String::repeatedString ("long", 100), "" };

    for (const auto& id : hostile)
        EXPECT_TRUE (manager.installPresetFile (writePack (id))) << id;

    EXPECT_EQ (manager.getNumPresetFiles(), (int) std::size (hostile)) << "DataIDs that make the same name get numbered names";
    for (int i = 0; i < manager.getNumPresetFiles(); ++i)
    {
        const auto file = manager.getPresetFile (i);
        EXPECT_EQ (file.getParentDirectory(), manager.getPresetFolder()) << manager.getPresetFileName (i);
        EXPECT_TRUE (PresetFileManager::isPlainFileName (manager.getPresetFileName (i)));
        EXPECT_TRUE (file.existsAsFile());
    }
    // Asked before victim.txt is made, since that file lies beside the store and would count as
    // outside it.
    EXPECT_EQ (filesOutsideTheStore(), juce::StringArray()) << "nothing was written outside the store";

    // An index edited by hand cannot point outside the store.
    const auto victim = manager.getPresetFolder().getSiblingFile ("victim.txt");
    ASSERT_TRUE (victim.replaceWithText ("keep me"));
    ASSERT_TRUE (manager.getIndexFile().replaceWithText (
        "<quillotan_PresetInformation><Preset><DataID>X</DataID><File>../victim.txt</File></Preset>"
        "<Preset><DataID>Y</DataID><File>/etc/passwd</File></Preset></quillotan_PresetInformation>"));
    // Both entries name files outside the store and are dropped on loading, so the list is empty.
    // Installing "X" must then pick a fresh name and not the path the index gave for that DataID.
    auto& reloaded = restart();
    EXPECT_EQ (reloaded.getNumPresetFiles(), 0);
    EXPECT_TRUE (reloaded.installPresetFile (writePack ("X")));
    EXPECT_EQ (victim.loadFileAsString(), "keep me");
    EXPECT_EQ (reloaded.getPresetFileName (0), "X.iqltnpreset");
}

// The store is a user folder, so a file in it may be a link to somewhere else: an install replaces
// the link itself and never writes through it.
TEST (PresetFileManager, LinksInTheStoreAreReplacedNeverWrittenThrough)
{
    auto& manager = *PresetFileManager::getInstance();
    const auto store = manager.getPresetFolder();
    const auto outside = [&] (const char* name) {
        const auto file = store.getSiblingFile (name);
        EXPECT_TRUE (file.replaceWithText ("keep me"));
        return file;
    };
    const auto linkTo = [] (const juce::File& target, const juce::File& link) {
        // createSymbolicLink replaces an existing link but not an ordinary file, so whatever is
        // there goes first.
        link.deleteFile();
        EXPECT_TRUE (target.createSymbolicLink (link, true));
    };

    // An installed pack replaced by a link, then installed again.
    ASSERT_TRUE (manager.installPresetFile (writePack ("Linked", "old")));
    const auto installed = manager.getPresetFile (0);
    const auto victim = outside ("victim.qltnpreset");
    linkTo (victim, installed);
    ASSERT_TRUE (manager.installPresetFile (writePack ("Linked", "new")));
    EXPECT_FALSE (installed.isSymbolicLink());
    EXPECT_EQ (authorOfInstalled (manager, 0), "new");

    // A link where a new pack's file goes, and the index itself as a link.
    const auto otherVictim = outside ("other-victim.qltnpreset");
    // The link sits under the very name that the DataID "Fresh" gives; the install must take that
    // name and not step aside to a numbered one.
    linkTo (otherVictim, store.getChildFile ("Fresh.iqltnpreset"));
    const auto indexVictim = outside ("index-victim.xml");
    linkTo (indexVictim, manager.getIndexFile());
    ASSERT_TRUE (manager.installPresetFile (writePack ("Fresh", "fresh")));
    EXPECT_EQ (manager.getPresetFileName (1), "Fresh.iqltnpreset");
    EXPECT_FALSE (store.getChildFile ("Fresh.iqltnpreset").isSymbolicLink());
    EXPECT_FALSE (manager.getIndexFile().isSymbolicLink());
    EXPECT_EQ (authorOfInstalled (manager, 1), "fresh");
    // The index was swapped for a link to plain text, yet both packs are found: the install writes
    // out the list held in memory, "Linked" included.
    EXPECT_EQ (restart().getNumPresetFiles(), 2);

    for (const auto& file : { victim, otherVictim, indexVictim })
        EXPECT_EQ (file.loadFileAsString(), "keep me") << file.getFileName();
}

TEST (PresetFileManager, FailedCopiesAndIndexWritesKeepTheOldState)
{
    auto& manager = *PresetFileManager::getInstance();
    ASSERT_TRUE (manager.installPresetFile (writePack ("Kept", "old")));
    const auto installed = bytesOf (manager.getPresetFile (0));
    const auto indexBefore = bytesOf (manager.getIndexFile());
    // Both packs are made before the limit applies, because writing them is subject to it too.
    const auto bigPack = writePack ("Kept", "new");
    const auto added = writePack ("Added");

    {
        // The disk fills up while the new copy is written.
        FileSizeLimit limit (1000);
        EXPECT_FALSE (manager.installPresetFile (bigPack));
        EXPECT_FALSE (manager.installPresetFile (added));
    }
    EXPECT_EQ (bytesOf (manager.getPresetFile (0)), installed);
    EXPECT_EQ (bytesOf (manager.getIndexFile()), indexBefore);
    EXPECT_EQ (manager.getNumPresetFiles(), 1);

    // The index cannot be written: the new pack is not installed and not left behind.
    ASSERT_TRUE (manager.getIndexFile().deleteFile());
    // A folder in the index's place makes the index write fail. The install then has to leave
    // nothing of itself: no entry in the list and no pack file.
    ASSERT_TRUE (manager.getIndexFile().createDirectory());
    EXPECT_FALSE (manager.installPresetFile (added));
    EXPECT_EQ (manager.getNumPresetFiles(), 1);
    EXPECT_FALSE (manager.getPresetFolder().getChildFile ("Added.iqltnpreset").exists());
    EXPECT_EQ (manager.getPresetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "no temporary file is left";
}

TEST (PresetFileManager, DeletingTheStoreKeepsTheIndexInMemory)
{
    auto& manager = *PresetFileManager::getInstance();
    ASSERT_TRUE (manager.installPresetFile (writePack ("Gone")));
    EXPECT_TRUE (PresetFileManager::deletePresetFolder());
    EXPECT_FALSE (platform::getProgramFolder().getChildFile ("Preset Data").exists());
    // The list stays at 1 until a new manager reads the disk, though the file behind it is gone.
    EXPECT_EQ (manager.getNumPresetFiles(), 1);
    // Nothing is left to delete, and the second call reports that as false.
    EXPECT_FALSE (PresetFileManager::deletePresetFolder());
    EXPECT_EQ (restart().getNumPresetFiles(), 0);
}
