/*
 * Checks that a save either puts the complete new bytes in the target or leaves the old file as it
 * was, with a distinct result code for each kind of failure. The tests work in temporary folders
 * with seeded random contents, and compare the target's bytes and the folder's file list after a
 * save. They also cover permissions, symbolic links and the clean-up of temporary files left by
 * killed saves.
 */
#include "files/FileSizeLimit.h"
#include "platform/SafeFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::SafeFileWriter;

namespace
{
// The same seed gives the same bytes on each run, and different seeds let a test tell which save
// the file now holds.
juce::MemoryBlock makeBytes (size_t size, int seed)
{
    juce::MemoryBlock block (size);
    juce::Random random (seed);
    for (size_t i = 0; i < size; ++i)
        static_cast<uint8_t*> (block.getData())[i] = (uint8_t) random.nextInt (256);
    return block;
}

// A file that cannot be read gives an empty block, which then fails the comparison with the
// expected bytes.
juce::MemoryBlock readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// Only the target may be left in the folder: no temporary file survives a save.
void expectOnlyFiles (const juce::File& folder, const juce::StringArray& names)
{
    juce::StringArray found;
    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        found.add (child.getFileName()); // hidden files included: temporary names begin with "."
    // Folder listings come in no fixed order, so both lists are sorted before they are compared.
    found.sort (false);
    auto expected = names;
    expected.sort (false);
    EXPECT_EQ (found, expected);
}
} // namespace

TEST (SafeFileWriter, CreatesAndReplacesFilesLeavingNoTemporaryFile)
{
    const auto folder = testsupport::makeTemporaryFolder ("safe-write");
    const auto target = folder.getChildFile ("song.qltnlib");

    const auto first = makeBytes (5000, 1);
    ASSERT_EQ (SafeFileWriter::write (target, first), SafeFileWriter::written);
    EXPECT_EQ (readBytes (target), first);

    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a replacement
    // with default permissions would show.
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0640), 0);
    const auto second = makeBytes (123, 2);
    ASSERT_EQ (SafeFileWriter::write (target, second), SafeFileWriter::written);
    EXPECT_EQ (readBytes (target), second);

    struct stat info {};
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ (info.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";

    // Null data with size 0 is a valid save: it empties the file.
    ASSERT_EQ (SafeFileWriter::write (target, nullptr, 0), SafeFileWriter::written);
    EXPECT_EQ (target.getSize(), 0);

    // The literal is split before "e" because a hex escape takes in every hex digit that follows.
    // The "\r\n" has to arrive unchanged.
    ASSERT_EQ (SafeFileWriter::writeText (target, juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f" "e\r\n"))), 0);
    const char expected[] = "Gr\xc3\xbc\xc3\x9f" "e\r\n";
    // The - 1 leaves out the literal's terminating zero.
    EXPECT_EQ (readBytes (target), juce::MemoryBlock (expected, sizeof (expected) - 1)) << "UTF-8 without a byte-order mark";

    expectOnlyFiles (folder, { "song.qltnlib" });
}

TEST (SafeFileWriter, FailuresLeaveTheOldFileByteIdentical)
{
    const auto folder = testsupport::makeTemporaryFolder ("safe-write-fail");
    const auto target = folder.getChildFile ("kept.qltnlib");
    const auto old = makeBytes (3000, 3);
    ASSERT_EQ (SafeFileWriter::write (target, old), 0);

    {
        // A disk that fills up in the middle of the save.
        FileSizeLimit limit (1000);
        // 200000 bytes cannot fit under the limit of 1000, so writing fails after the save has
        // begun. The limit object lives only in this block, ahead of the checks on the old file.
        EXPECT_EQ (SafeFileWriter::write (target, makeBytes (200000, 4)), SafeFileWriter::cannotWriteData);
    }
    EXPECT_EQ (readBytes (target), old);
    expectOnlyFiles (folder, { "kept.qltnlib" });

    // The target's folder is missing: nothing can be opened, nothing is created.
    const auto missing = folder.getChildFile ("no such folder").getChildFile ("x.qltnlib");
    EXPECT_EQ (SafeFileWriter::write (missing, old), SafeFileWriter::cannotOpenFile);
    EXPECT_FALSE (missing.getParentDirectory().exists());
    // An empty path fails with the same code as a missing folder.
    EXPECT_EQ (SafeFileWriter::write (juce::File(), old), SafeFileWriter::cannotOpenFile);

    // A folder in the target's place is never replaced, nor is anything inside it touched.
    const auto folderTarget = folder.getChildFile ("folder.qltnlib");
    ASSERT_TRUE (folderTarget.createDirectory());
    ASSERT_TRUE (folderTarget.getChildFile ("inside").replaceWithText ("x"));
    // The folder has contents that must survive, and the code says that the target is in the way,
    // not that it could not be opened.
    EXPECT_EQ (SafeFileWriter::write (folderTarget, old), SafeFileWriter::cannotReplaceExistingFile);
    EXPECT_TRUE (folderTarget.getChildFile ("inside").existsAsFile());
    expectOnlyFiles (folder, { "kept.qltnlib", "folder.qltnlib" });
}

TEST (SafeFileWriter, WriteProtectedFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file; the folder-target case covers code 1 there";

    const auto folder = testsupport::makeTemporaryFolder ("safe-write-protected");
    const auto target = folder.getChildFile ("locked.qltnlib");
    const auto old = makeBytes (100, 5);
    ASSERT_EQ (SafeFileWriter::write (target, old), 0);
    // The folder itself stays writable, so renaming a new file over this one would still succeed.
    // The refusal has to come from the target's own permissions.
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0444), 0);

    EXPECT_EQ (SafeFileWriter::write (target, makeBytes (10, 6)), SafeFileWriter::cannotReplaceExistingFile);
    EXPECT_EQ (readBytes (target), old);
}

TEST (SafeFileWriter, SavesThroughASymbolicLink)
{
    const auto folder = testsupport::makeTemporaryFolder ("safe-write-link");
    const auto real = folder.getChildFile ("real.qltnlib");
    const auto link = folder.getChildFile ("link.qltnlib");
    ASSERT_EQ (SafeFileWriter::write (real, makeBytes (10, 7)), 0);
    ASSERT_TRUE (real.createSymbolicLink (link, true));

    const auto data = makeBytes (20, 8);
    ASSERT_EQ (SafeFileWriter::write (link, data), 0);
    // Renaming a temporary file onto the link's path would replace the link by a regular file and
    // leave the real file old. Both checks are needed to rule that out.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (readBytes (real), data);
}

// A save killed midway leaves its temporary file behind; the next save of the same target removes
// those of its own that are older than a minute and that no live writer holds. Nothing else goes.
TEST (SafeFileWriter, RemovesStaleTemporaryFilesOfItsTargetOnly)
{
    const auto folder = testsupport::makeTemporaryFolder ("safe-write-stale");
    const auto target = folder.getChildFile ("song.qltnlib");
    ASSERT_EQ (SafeFileWriter::write (target, makeBytes (100, 9)), 0);

    // Creates a leftover of the given age. The time is set after the contents, because writing
    // sets it to now.
    const auto aged = [] (const juce::File& file, int seconds) {
        EXPECT_TRUE (file.replaceWithData ("partial", 7));
        EXPECT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::seconds (seconds)));
        return file;
    };
    // The first two match in full: the target's name, ".saving-", hex digits, and an age of 120 or
    // 3600 seconds, over the minute. Each of the next files misses one condition: too young at 5
    // seconds, locked, another target, letters that are not hex, no digits at all, or a further
    // ending.
    const auto stale = aged (folder.getChildFile (".song.qltnlib.saving-1f2e3d4c5b6a7980"), 120);
    const auto staleShort = aged (folder.getChildFile (".song.qltnlib.saving-a"), 3600);
    const auto fresh = aged (folder.getChildFile (".song.qltnlib.saving-77"), 5);
    const auto held = aged (folder.getChildFile (".song.qltnlib.saving-88"), 120);
    const auto otherTarget = aged (folder.getChildFile (".other.qltnlib.saving-99"), 120);
    const auto notHex = aged (folder.getChildFile (".song.qltnlib.saving-notes"), 120);
    const auto noRandomPart = aged (folder.getChildFile (".song.qltnlib.saving-"), 120);
    const auto longerName = aged (folder.getChildFile (".song.qltnlib.saving-12.bak"), 120);
    const auto staleFolder = folder.getChildFile (".song.qltnlib.saving-abc");
    ASSERT_TRUE (staleFolder.createDirectory());

    // A writer in another process still works on this one: it holds its lock.
    const auto fd = ::open (held.getFullPathName().toRawUTF8(), O_RDWR | O_CLOEXEC);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::flock (fd, LOCK_EX | LOCK_NB), 0);

    const auto data = makeBytes (200, 10);
    // This save does the clean-up, so the descriptor must stay open until it returns; closing it
    // releases the lock.
    ASSERT_EQ (SafeFileWriter::write (target, data), SafeFileWriter::written);
    EXPECT_EQ (readBytes (target), data);
    ::close (fd);

    EXPECT_FALSE (stale.exists());
    EXPECT_FALSE (staleShort.exists());
    for (const auto& kept : { fresh, held, otherTarget, notHex, noRandomPart, longerName, staleFolder })
        EXPECT_TRUE (kept.exists()) << kept.getFileName();
}
