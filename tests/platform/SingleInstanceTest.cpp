/*
 * Starts instances on a temporary folder and checks who becomes the first one, what later launches
 * hand to it and what it refuses. The lock in the folder decides who is first, and a later start
 * sends its command line over the socket there and waits for a reply byte. Tests play the later
 * launch in three ways: a helper process, a second object in this process, or raw bytes on a
 * hand-made connection. Replies come without the message loop, but command lines reach the
 * receiving list only while it runs, so tests launch first, then run the loop, then compare.
 */
#include "platform/CommandLineText.h"
#include "platform/FileDescriptor.h"
#include "platform/SingleInstance.h"
#include "support/PipedProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace
{
using platform::FileDescriptor;
using platform::SingleInstance;
using platform::SingleInstanceOptions;
using StartResult = SingleInstance::StartResult;

// The helper roles print these names and the parent tests compare them as text, so a changed name
// must be changed in the expected outputs too.
const char* nameOf (StartResult result)
{
    switch (result)
    {
        case StartResult::firstInstance: return "firstInstance";
        case StartResult::handedOver: return "handedOver";
        case StartResult::notHandedOver: return "notHandedOver";
        case StartResult::lockUnavailable: return "lockUnavailable";
    }
    return "?";
}

// Leaves everything but the folder at its default; tests that need another limit or time-out
// change the returned copy before they start the instance.
SingleInstanceOptions optionsFor (const juce::File& folder)
{
    SingleInstanceOptions options;
    options.folder = folder;
    return options;
}

// A later launch as the program makes it: arguments: folder, working directory, then its own
// arguments. Prints how the start went and exits with 0 once its command line was handed over.
const testsupport::HelperRole handOverRole ("hand-over", [] (const juce::StringArray& arguments) {
    // Must come before the start: no directory is passed to it here, so relative arguments are
    // resolved against the process's own working directory.
    juce::File (arguments[1]).setAsCurrentWorkingDirectory();
    SingleInstance instance (nullptr, optionsFor (juce::File (arguments[0])));
    // The first two arguments belong to the helper, so only those from index 2 on are passed as
    // the command line.
    const auto result = instance.start (juce::StringArray (arguments.begin() + 2, arguments.size() - 2));
    std::printf ("%s\n", nameOf (result));
    return result == StartResult::handedOver ? 0 : 1;
});

// An instance that dies without cleaning up, as in a crash: argument: folder.
const testsupport::HelperRole crashRole ("crash", [] (const juce::StringArray& arguments) {
    SingleInstance instance (nullptr, optionsFor (juce::File (arguments[0])));
    const auto result = instance.start ({});
    std::printf ("%s%s\n", nameOf (result), instance.isListening() ? " listening" : "");
    // SIGKILL ends the process without flushing stdio, and output to a pipe is buffered, so
    // without this the parent would read nothing.
    std::fflush (stdout);
    // This signal can't be caught, so no destructor runs and the socket file and lock file stay in
    // the folder.
    std::raise (SIGKILL);
    return 1;
});

// A running instance that collects the command lines it is handed.
struct RunningInstance
{
    explicit RunningInstance (SingleInstanceOptions options)
        : instance ([this] (const juce::String& commandLine) { received.add (commandLine); }, std::move (options))
    {
    }

    // Runs the message loop, since deliveries are posted to it. More than the count also passes,
    // so a test that must rule out extra ones runs the loop a little longer and compares the whole
    // list.
    bool waitForCommandLines (int count)
    {
        return testsupport::runMessageLoopUntil ([&] { return received.size() >= count; });
    }

    // Declared before the instance so that it is destroyed after it; the callback can then not add
    // to a list that is already gone.
    juce::StringArray received;
    SingleInstance instance;
};

juce::StringArray tokensOf (const juce::String& commandLine)
{
    return platform::splitCommandLine (commandLine);
}

// Plays a later launch inside this process. The folder replaces whatever the options held, and the
// working directory is fixed, so "d.qltnprog" arrives as "/work/d.qltnprog". The object is gone on
// return, and with it anything it held.
StartResult launch (const juce::File& folder, const juce::StringArray& arguments, SingleInstanceOptions options = {})
{
    options.folder = folder;
    SingleInstance later (nullptr, options);
    return later.start (arguments, juce::File ("/work"));
}

// A client that talks to the socket by hand, for clients the program itself never makes.
FileDescriptor connectByHand (const juce::File& folder)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = folder.getChildFile (SingleInstance::socketFileName).getFullPathName().toStdString();
    // One byte less than the array is copied, and the address was zeroed, so the path always ends
    // with a zero.
    std::strncpy (address.sun_path, path.c_str(), sizeof (address.sun_path) - 1);
    FileDescriptor connection (::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (::connect (connection.get(), (const sockaddr*) &address, sizeof (address)) != 0)
        return {};
    return connection;
}

// Returns nothing because ASSERT_EQ needs a void function; a failure ends only this helper, not
// the test that called it.
void sendByHand (const FileDescriptor& connection, const std::string& bytes)
{
    // MSG_NOSIGNAL turns a send to a closed connection into an error, where SIGPIPE would
    // otherwise end the whole test program.
    ASSERT_EQ (::send (connection.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), (ssize_t) bytes.size());
}

// The length in four bytes, lowest first, as it precedes each command line: 1001 is 0x3e9 and
// becomes e9 03 00 00.
std::string header (juce::uint32 length)
{
    return { (char) (length & 0xff), (char) ((length >> 8) & 0xff), (char) ((length >> 16) & 0xff), (char) (length >> 24) };
}

// The running instance's answer: its reply byte, "end" when it closed without one, "none" when
// nothing came within the limit.
std::string answerTo (const FileDescriptor& connection, int limitMilliseconds = 10000)
{
    pollfd entry { connection.get(), POLLIN, 0 };
    // A close by the other side also counts as readable, so it gets past this line and shows below
    // as a recv of 0 bytes.
    if (::poll (&entry, 1, limitMilliseconds) != 1)
        return "none";
    char reply = 0;
    return ::recv (connection.get(), &reply, 1, 0) == 1 ? std::string (1, reply) : "end";
}

// With a limit of 0 it looks once without waiting: "none" means that neither a reply nor a close
// has arrived so far.
bool isStillOpen (const FileDescriptor& connection)
{
    return answerTo (connection, 0) == "none";
}
} // namespace

TEST (SingleInstance, ASecondProcessHandsOverItsFilesAsAbsolutePathsAndExitsWithZero)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    const auto work = testsupport::makeTemporaryFolder ("work dir");
    RunningInstance first (optionsFor (folder));
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);
    ASSERT_TRUE (first.instance.isListening());

    testsupport::PipedProcess second;
    // The option has to arrive unchanged, while the two relative paths are resolved against the
    // helper's directory: one below it, one beside it. The spaces in both the folder and file name
    // test the quoting.
    ASSERT_TRUE (second.startHelper ("hand-over", { folder.getFullPathName(), work.getFullPathName(), "-psn_0_42",
                                                    "sub dir/My Library.qltnlib", "../other.QLTNPROG" }));
    const auto output = second.readAll();
    ASSERT_TRUE (output.has_value());
    EXPECT_EQ (output->toString(), "handedOver\n");
    EXPECT_EQ (second.waitForExit(), std::optional<int> (0));

    ASSERT_TRUE (first.waitForCommandLines (1));
    EXPECT_EQ (tokensOf (first.received[0]),
               juce::StringArray ("-psn_0_42", work.getChildFile ("sub dir/My Library.qltnlib").getFullPathName(),
                                  work.getSiblingFile ("other.QLTNPROG").getFullPathName()));
}

TEST (SingleInstance, AKilledInstanceLeavesNothingThatBlocksTheNextStart)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    {
        testsupport::PipedProcess crashed;
        ASSERT_TRUE (crashed.startHelper ("crash", { folder.getFullPathName() }));
        const auto output = crashed.readAll();
        ASSERT_TRUE (output.has_value());
        EXPECT_EQ (output->toString(), "firstInstance listening\n");
        // A process ended by a signal is reported as 128 plus its number, here 128 + 9 = 137.
        EXPECT_EQ (crashed.waitForExit(), std::optional<int> (128 + SIGKILL));
    }
    // Without both leftovers the next start would prove nothing about a crash.
    ASSERT_TRUE (folder.getChildFile (SingleInstance::socketFileName).exists()); // left behind
    ASSERT_TRUE (folder.getChildFile (SingleInstance::lockFileName).exists());

    RunningInstance next (optionsFor (folder));
    ASSERT_EQ (next.instance.start ({}), StartResult::firstInstance);
    EXPECT_TRUE (next.instance.isListening());
    // The dead instance's socket file can't answer, so a hand-over shows that the new instance
    // listens on a socket of its own.
    EXPECT_EQ (launch (folder, { "/x/l.qltnlib" }), StartResult::handedOver);
    ASSERT_TRUE (next.waitForCommandLines (1));
    EXPECT_EQ (next.received[0], "/x/l.qltnlib");
}

TEST (SingleInstance, LaterLaunchesArriveInOrderAndAnEmptyCommandLineToo)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    RunningInstance first (optionsFor (folder));
    // The first instance's own arguments are not delivered to its callback: the list below begins
    // with the first later launch.
    ASSERT_EQ (first.instance.start ({ "/own/start.qltnlib" }), StartResult::firstInstance);

    EXPECT_EQ (launch (folder, {}), StartResult::handedOver);
    EXPECT_EQ (launch (folder, { "/a b/c.qltnlib", "d.qltnprog" }), StartResult::handedOver);
    EXPECT_EQ (launch (folder, { "-NSDocumentRevisionsDebugMode", "YES" }), StartResult::handedOver);

    ASSERT_TRUE (first.waitForCommandLines (3));
    // An empty command line still counts as a delivery, so a plain second launch is noticed too.
    EXPECT_EQ (first.received[0], "");
    EXPECT_EQ (tokensOf (first.received[1]), juce::StringArray ({ "/a b/c.qltnlib", "/work/d.qltnprog" }));
    EXPECT_EQ (first.received[2], "-NSDocumentRevisionsDebugMode YES");
}

TEST (SingleInstance, OfLaunchesAtTheSameTimeOneRunsAndTheOthersHandOver)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    constexpr int launches = 6;
    // Every instance lives until the test ends; if the winner went early, its lock would be free
    // and a slower thread could become first as well.
    std::vector<std::unique_ptr<RunningInstance>> instances;
    for (int i = 0; i < launches; ++i)
        instances.push_back (std::make_unique<RunningInstance> (optionsFor (folder)));

    std::vector<StartResult> results (launches);
    std::vector<std::thread> threads;
    for (int i = 0; i < launches; ++i)
        threads.emplace_back ([&, i] {
            // Each thread writes only its own element, and the results are read after the joins,
            // so no lock is needed.
            results[(size_t) i] = instances[(size_t) i]->instance.start ({ "/x/" + juce::String (i) });
        });
    // This blocks the message thread until every start has returned, so a reply that waited for
    // the message loop would hold up the hand-overs.
    for (auto& thread : threads)
        thread.join();

    const auto first = std::find (results.begin(), results.end(), StartResult::firstInstance);
    ASSERT_NE (first, results.end());
    EXPECT_EQ (std::count (results.begin(), results.end(), StartResult::handedOver), launches - 1);
    // Results and instances share their index, so the winner's position finds the object that
    // received the other five command lines.
    auto& running = *instances[(size_t) (first - results.begin())];
    EXPECT_TRUE (running.waitForCommandLines (launches - 1));
}

TEST (SingleInstance, EndingRemovesTheSocketAndFreesTheLock)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    {
        RunningInstance first (optionsFor (folder));
        ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);
        EXPECT_TRUE (folder.getChildFile (SingleInstance::socketFileName).exists());
    }
    EXPECT_FALSE (folder.getChildFile (SingleInstance::socketFileName).exists());

    RunningInstance next (optionsFor (folder));
    EXPECT_EQ (next.instance.start ({}), StartResult::firstInstance);
}

TEST (SingleInstance, AFolderTooLongForASocketAddressStillWorks)
{
    auto folder = testsupport::makeTemporaryFolder ("instance");
    // Each round adds 26 characters, separator included, until the path exceeds the 108 bytes
    // Linux has for a socket address. Only the path grows here; createDirectory then makes the
    // whole chain.
    while (folder.getFullPathName().length() < 160)
        folder = folder.getChildFile ("a rather long folder name");
    ASSERT_TRUE (folder.createDirectory());

    RunningInstance first (optionsFor (folder));
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);
    ASSERT_TRUE (first.instance.isListening());
    EXPECT_TRUE (folder.getChildFile (SingleInstance::socketFileName).exists());

    EXPECT_EQ (launch (folder, { "/x/l.qltnlib" }), StartResult::handedOver);
    ASSERT_TRUE (first.waitForCommandLines (1));
    EXPECT_EQ (first.received[0], "/x/l.qltnlib");
}

TEST (SingleInstance, AnotherUsersConnectionIsClosedUnanswered)
{
    // Running as one user here, the check is tried by expecting another one.
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    auto options = optionsFor (folder);
    // No connection from this process can match this user id, so even an ordinary launch counts as
    // another user's.
    options.acceptedUser = ::geteuid() + 1;
    RunningInstance first (options);
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);

    EXPECT_EQ (launch (folder, { "/x/l.qltnlib" }), StartResult::notHandedOver);
    EXPECT_EQ (answerTo (connectByHand (folder)), "end");

    testsupport::runMessageLoopFor (50); // a delivery would have been posted before the close
    EXPECT_TRUE (first.received.isEmpty());
}

TEST (SingleInstance, ASilentOrHalfSentClientDoesNotHoldUpTheNextLaunch)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    auto options = optionsFor (folder);
    // Far longer than the test should take, so the two stuck clients can't be dropped by time-out
    // and make the launch succeed that way.
    options.clientTimeoutMilliseconds = 60000;
    RunningInstance first (options);
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);

    const auto silent = connectByHand (folder);
    const auto halfSent = connectByHand (folder);
    ASSERT_TRUE (silent.isValid() && halfSent.isValid());
    // Promises 100 bytes and sends 7, so the instance keeps waiting for the other 93. Both clients
    // connect before the launch and so are ahead of it in the queue.
    sendByHand (halfSent, header (100) + "/x/half");

    EXPECT_EQ (launch (folder, { "/x/l.qltnlib" }), StartResult::handedOver);
    ASSERT_TRUE (first.waitForCommandLines (1));
    EXPECT_EQ (first.received, juce::StringArray ("/x/l.qltnlib"));
    EXPECT_TRUE (isStillOpen (silent)); // served while the others were still waited for
    EXPECT_TRUE (isStillOpen (halfSent));
}

TEST (SingleInstance, ASilentOrHalfSentClientIsDroppedWhenItsTimeIsUp)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    auto options = optionsFor (folder);
    // Short enough to pass well within the ten seconds that answerTo waits, so "end" means dropped
    // and not merely slow.
    options.clientTimeoutMilliseconds = 200;
    RunningInstance first (options);
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);

    const auto silent = connectByHand (folder);
    const auto halfSent = connectByHand (folder);
    const std::string half = header (100) + "/x/half";
    ::send (halfSent.get(), half.data(), half.size(), MSG_NOSIGNAL); // fails only if dropped already
    EXPECT_EQ (answerTo (silent), "end");
    EXPECT_EQ (answerTo (halfSent), "end");
    testsupport::runMessageLoopFor (50);
    EXPECT_TRUE (first.received.isEmpty());
}

TEST (SingleInstance, BadCommandLinesAreRefusedAndTheNextOneIsTaken)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    auto options = optionsFor (folder);
    options.maximumMessageBytes = 1000;
    RunningInstance first (options);
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);

    struct Case
    {
        const char* fault;
        std::string bytes;
        const char* answer;
    };
    const Case cases[] = {
        { "longer than allowed", header (1001), "R" },
        { "not UTF-8", header (3) + "a\xff" "b", "R" },
        { "a zero byte", header (3) + std::string ("a\0b", 3), "R" },
        { "good", header (13) + "/x/l.qltnlib ", "A" },
    };
    for (const auto& c : cases)
    {
        const auto connection = connectByHand (folder);
        sendByHand (connection, c.bytes);
        EXPECT_EQ (answerTo (connection), c.answer) << c.fault;
    }
    {
        const auto endsEarly = connectByHand (folder);
        // Sends 3 of 10 promised bytes, then closes at the end of the block. The incomplete text
        // must neither be delivered nor keep the launch below from being served.
        sendByHand (endsEarly, header (10) + "/x/");
    }
    EXPECT_EQ (launch (folder, { "/y/l.qltnlib" }), StartResult::handedOver);

    ASSERT_TRUE (first.waitForCommandLines (2));
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (first.received, juce::StringArray ({ "/x/l.qltnlib ", "/y/l.qltnlib" }));
}

TEST (SingleInstance, ACommandLineTooLongIsNotSent)
{
    const auto folder = testsupport::makeTemporaryFolder ("instance");
    RunningInstance first (optionsFor (folder));
    ASSERT_EQ (first.instance.start ({}), StartResult::firstInstance);

    SingleInstanceOptions small;
    // Only the launching side gets this limit; the running instance keeps its default. The 22
    // bytes of the path are thus too long for the sender itself.
    small.maximumMessageBytes = 10;
    EXPECT_EQ (launch (folder, { "/x/a-long-name.qltnlib" }, small), StartResult::notHandedOver);
    testsupport::runMessageLoopFor (50);
    EXPECT_TRUE (first.received.isEmpty());
}

TEST (SingleInstance, ARunningInstanceThatDoesNotAnswerDoesNotHangTheLaunch)
{
    // The lock is held by hand: once with a socket that nobody accepts on, once with none at all.
    for (const bool withSocket : { true, false })
    {
        const auto folder = testsupport::makeTemporaryFolder ("instance");
        FileDescriptor lock (::open (folder.getChildFile (SingleInstance::lockFileName).getFullPathName().toRawUTF8(),
                                     O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        // flock locks belong to the opened file, not to the process, so a start in this same
        // process finds the lock taken when it opens the file again.
        ASSERT_EQ (::flock (lock.get(), LOCK_EX | LOCK_NB), 0);

        FileDescriptor listener (::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (withSocket)
        {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const auto path = folder.getChildFile (SingleInstance::socketFileName).getFullPathName().toStdString();
            std::strncpy (address.sun_path, path.c_str(), sizeof (address.sun_path) - 1);
            ASSERT_EQ (::bind (listener.get(), (const sockaddr*) &address, sizeof (address)), 0);
            // The kernel completes connections into this queue without an accept, so the launch
            // can connect and then waits for a reply that never comes.
            ASSERT_EQ (::listen (listener.get(), 4), 0);
        }

        SingleInstanceOptions impatient;
        // Bounds that wait to a fifth of a second, so the test ends quickly.
        impatient.replyTimeoutMilliseconds = 200;
        EXPECT_EQ (launch (folder, { "/x/l.qltnlib" }, impatient), StartResult::notHandedOver) << withSocket;
    }
}

TEST (SingleInstance, AFolderThatCannotBeUsedGivesNoLock)
{
    const auto plainFile = testsupport::makeTemporaryFolder ("instance").getChildFile ("file");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));
    // Three unusable folders: no path at all, a plain file in the folder's place, and a path below
    // a plain file, where no directory can be created.
    for (const auto& folder : { juce::File(), plainFile, plainFile.getChildFile ("below") })
    {
        SingleInstance instance (nullptr, optionsFor (folder));
        EXPECT_EQ (instance.start ({}), StartResult::lockUnavailable) << folder.getFullPathName();
        EXPECT_FALSE (instance.isListening());
    }
}
