// The X11 clipboard between processes on one display: this test program, a second instance of it
// in the role of a peer program, xclip, and an owner that never answers.
#include "platform/clipboard/X11ClipboardBackend.h"
#include "support/ClipboardChecks.h"
#include "support/PipedProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

#include <iostream>
#include <string>

using platform::X11ClipboardBackend;
using testsupport::PipedProcess;
using testsupport::programContainerBytes;
using testsupport::programType;

namespace
{
// Blocks travel to and from the peer as "x" and their hex digits.
juce::String toHex (const juce::MemoryBlock& bytes) { return "x" + testsupport::hexOf (bytes); }

juce::MemoryBlock fromHex (const juce::String& text)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString (text.substring (1));
    return bytes;
}

// A second program with the clipboard: answers "copy <type> x<hex>", "paste <type>" and
// "available <type>", one line each, until its input ends.
const testsupport::HelperRole clipboardPeer ("clipboard-peer", [] (const juce::StringArray&) {
    const auto clipboard = X11ClipboardBackend::open();
    if (clipboard == nullptr)
    {
        testsupport::helperAnswer ("no display");
        return 1;
    }
    testsupport::helperAnswer ("ready");

    for (std::string line; std::getline (std::cin, line);)
    {
        juce::StringArray words;
        words.addTokens (juce::String (line), " ", "");
        const auto& type = words[1];
        if (words[0] == "copy")
            testsupport::helperAnswer (clipboard->setData (type, fromHex (words[2])) ? "copied" : "refused");
        else if (words[0] == "paste")
        {
            juce::MemoryBlock bytes;
            testsupport::helperAnswer (clipboard->getData (type, bytes) ? "pasted " + toHex (bytes) : "nothing");
        }
        else if (words[0] == "available")
            testsupport::helperAnswer (clipboard->isDataAvailable (type) ? "yes" : "no");
        else
            testsupport::helperAnswer ("unknown");
    }
    return 0;
});

// Takes the clipboard and never reads its connection, so every request to it goes unanswered.
const testsupport::HelperRole silentOwner ("silent-clipboard-owner", [] (const juce::StringArray&) {
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return 1;
    const auto clipboard = XInternAtom (display, "CLIPBOARD", False);
    const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner (display, clipboard, window, CurrentTime);
    const bool owning = XGetSelectionOwner (display, clipboard) == window;
    testsupport::helperAnswer (owning ? "owning" : "not owning");

    for (std::string line; std::getline (std::cin, line);)
    {
    }
    XCloseDisplay (display);
    return owning ? 0 : 1;
});

class X11Clipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clipboard = X11ClipboardBackend::open();
        ASSERT_NE (clipboard, nullptr) << "needs a display: run under xvfb-run";
    }

    // Starts the peer program and waits until its clipboard is open.
    void startPeer (PipedProcess& peer)
    {
        ASSERT_TRUE (peer.startHelper ("clipboard-peer"));
        ASSERT_EQ (peer.readLine(), juce::String ("ready"));
    }

    static juce::String ask (PipedProcess& peer, const juce::String& command)
    {
        EXPECT_TRUE (peer.writeLine (command));
        return peer.readLine().value_or ("(no answer)");
    }

    struct Run
    {
        int exitCode = -1;
        juce::MemoryBlock output;
    };

    // Runs xclip with the arguments and returns what it wrote and its exit code.
    static Run xclip (const juce::StringArray& arguments)
    {
        PipedProcess process;
        juce::StringArray all { "xclip", "-selection", "clipboard" };
        all.addArray (arguments);
        EXPECT_TRUE (process.start (all)) << "xclip is installed by scripts/lib/common.sh";
        process.closeInput();
        Run run;
        run.output = process.readAll().value_or (juce::MemoryBlock());
        run.exitCode = process.waitForExit().value_or (-1);
        return run;
    }

    std::unique_ptr<X11ClipboardBackend> clipboard;
};
} // namespace

TEST_F (X11Clipboard, KeepsOneBlockUnderItsTypeAndIsTheDefaultWithADisplay)
{
    testsupport::checkOneBlockUnderItsType (*clipboard);
    EXPECT_TRUE (clipboard->ownsClipboard());

    platform::ClipboardBackend::setCurrent (nullptr);
    EXPECT_NE (dynamic_cast<X11ClipboardBackend*> (platform::ClipboardBackend::getCurrent().get()), nullptr);
    platform::ClipboardBackend::setCurrent (nullptr);
}

TEST_F (X11Clipboard, CopyInOneProcessPasteInTheOther)
{
    PipedProcess peer;
    startPeer (peer);
    const auto here = programContainerBytes ("Copied Here");
    const auto there = programContainerBytes ("Copied There");

    ASSERT_TRUE (clipboard->setData (programType, here));
    EXPECT_EQ (ask (peer, "available " + programType), "yes");
    EXPECT_EQ (ask (peer, "paste " + programType), "pasted " + toHex (here));
    EXPECT_EQ (ask (peer, "available r58417_Other"), "no");
    EXPECT_EQ (ask (peer, "paste r58417_Other"), "nothing");

    // The peer's copy replaces ours.
    ASSERT_EQ (ask (peer, "copy " + programType + " " + toHex (there)), "copied");
    EXPECT_FALSE (clipboard->ownsClipboard());
    testsupport::expectHolds (*clipboard, programType, there);
    testsupport::expectNothingOf (*clipboard, "r58417_Other");

    ASSERT_EQ (ask (peer, "copy " + programType + " x"), "copied");
    testsupport::expectHolds (*clipboard, programType, juce::MemoryBlock());

    ASSERT_TRUE (clipboard->setData (programType, juce::MemoryBlock()));
    EXPECT_EQ (ask (peer, "paste " + programType), "pasted x");

    juce::MemoryBlock largest (platform::ClipboardBackend::maximumDataSize, true);
    largest[0] = 1;
    ASSERT_TRUE (clipboard->setData (programType, largest));
    EXPECT_EQ (ask (peer, "paste " + programType), "pasted " + toHex (largest));

    EXPECT_EQ (peer.waitForExit(), 0);
}

TEST_F (X11Clipboard, OtherProgramsReadTheContainerBytesUnderTheTypeAndNothingElse)
{
    const auto first = programContainerBytes ("First");
    const auto second = programContainerBytes ("Second");
    ASSERT_TRUE (clipboard->setData (programType, first));
    ASSERT_TRUE (clipboard->setData (programType, second));

    const auto program = xclip ({ "-t", programType, "-o" });
    EXPECT_EQ (program.exitCode, 0);
    EXPECT_EQ (testsupport::hexOf (program.output), testsupport::hexOf (second));

    const auto targets = xclip ({ "-t", "TARGETS", "-o" });
    EXPECT_EQ (targets.exitCode, 0);
    juce::StringArray offered;
    offered.addLines (targets.output.toString());
    offered.removeEmptyStrings();
    offered.sort (false);
    EXPECT_EQ (offered, juce::StringArray (juce::String ("TARGETS"), juce::String ("TIMESTAMP"), programType));

    EXPECT_EQ (xclip ({ "-t", "TIMESTAMP", "-o" }).exitCode, 0);

    // Text-only programs find nothing to paste.
    for (const auto* target : { "UTF8_STRING", "STRING", "text/plain" })
    {
        SCOPED_TRACE (target);
        const auto refused = xclip ({ "-t", target, "-o" });
        EXPECT_NE (refused.exitCode, 0);
        EXPECT_EQ (refused.output.getSize(), 0u);
    }

    ASSERT_TRUE (clipboard->setData (programType, juce::MemoryBlock()));
    const auto empty = xclip ({ "-t", programType, "-o" });
    EXPECT_EQ (empty.exitCode, 0);
    EXPECT_EQ (empty.output.getSize(), 0u);
}

TEST_F (X11Clipboard, TextCopiedByAnotherProgramOffersNoProgram)
{
    ASSERT_TRUE (clipboard->setData (programType, programContainerBytes ("Before The Text")));

    // xclip stays in the foreground while it owns the selection and ends when it loses it.
    PipedProcess text;
    ASSERT_TRUE (text.start ({ "xclip", "-quiet", "-selection", "clipboard", "-i" }));
    const juce::String words ("some words");
    ASSERT_TRUE (text.write (words.toRawUTF8(), words.getNumBytesAsUTF8()));
    text.closeInput();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! clipboard->ownsClipboard(); }, 10000));

    testsupport::expectNothingOf (*clipboard, programType);
    PipedProcess peer;
    startPeer (peer);
    EXPECT_EQ (ask (peer, "available " + programType), "no");
    EXPECT_EQ (ask (peer, "paste " + programType), "nothing");

    // Copying again takes the clipboard back, and xclip ends.
    ASSERT_TRUE (clipboard->setData (programType, programContainerBytes ("After The Text")));
    EXPECT_EQ (text.waitForExit(), 0);
    EXPECT_EQ (ask (peer, "available " + programType), "yes");
}

TEST_F (X11Clipboard, BytesAnotherProgramOffersUnderTheTypeArePastedUpToTheLimit)
{
    struct Case
    {
        size_t size;
        bool pasted;
    };
    // xclip answers in one piece up to a megabyte and incrementally (INCR) beyond it.
    for (const auto c : { Case { 1000, true }, Case { platform::ClipboardBackend::maximumDataSize, true },
                          Case { platform::ClipboardBackend::maximumDataSize + 1, false }, Case { 3 << 20, false } })
    {
        SCOPED_TRACE ((juce::int64) c.size);
        ASSERT_TRUE (clipboard->setData (programType, programContainerBytes ("Ours")));

        juce::MemoryBlock offered (c.size);
        for (size_t i = 0; i < offered.getSize(); ++i)
            offered[i] = (char) (i % 251);
        PipedProcess owner;
        ASSERT_TRUE (owner.start ({ "xclip", "-quiet", "-selection", "clipboard", "-t", programType, "-i" }));
        ASSERT_TRUE (owner.write (offered.getData(), offered.getSize()));
        owner.closeInput();
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! clipboard->ownsClipboard(); }, 10000));

        EXPECT_TRUE (clipboard->isDataAvailable (programType));
        juce::MemoryBlock fetched;
        EXPECT_EQ (clipboard->getData (programType, fetched), c.pasted);
        EXPECT_EQ (testsupport::hexOf (fetched), c.pasted ? testsupport::hexOf (offered) : juce::String());

        ASSERT_TRUE (clipboard->setData (programType, programContainerBytes ("Ours Again")));
        if (c.size < (1 << 20))
            EXPECT_EQ (owner.waitForExit(), 0);
        else
            owner.kill(); // xclip waits for the rest of its incremental transfer for ever
    }
}

TEST_F (X11Clipboard, ASilentOwnerGivesAFailureWithinTheTimeLimit)
{
    constexpr int limit = 500;
    clipboard = X11ClipboardBackend::open (limit);
    ASSERT_NE (clipboard, nullptr);

    // A program was copied before, so the type is known to the display.
    ASSERT_TRUE (clipboard->setData (programType, programContainerBytes ("Before")));
    PipedProcess owner;
    ASSERT_TRUE (owner.startHelper ("silent-clipboard-owner"));
    ASSERT_EQ (owner.readLine(), juce::String ("owning"));

    // Not a measurement: a bound far below the test's own time-out shows that nothing hangs.
    const auto started = juce::Time::getMillisecondCounter();
    testsupport::expectNothingOf (*clipboard, programType);
    const auto elapsed = juce::Time::getMillisecondCounter() - started;
    EXPECT_LT (elapsed, (juce::uint32) (2 * limit + 2000));

    // Copying needs no answer from the owner.
    const auto copied = programContainerBytes ("Copied");
    ASSERT_TRUE (clipboard->setData (programType, copied));
    testsupport::expectHolds (*clipboard, programType, copied);
    EXPECT_EQ (owner.waitForExit(), 0);
}

TEST_F (X11Clipboard, TheContentGoesWhenItsOwnerQuits)
{
    PipedProcess peer;
    startPeer (peer);
    ASSERT_EQ (ask (peer, "copy " + programType + " " + toHex (programContainerBytes ("Leaving"))), "copied");
    ASSERT_TRUE (clipboard->isDataAvailable (programType));
    ASSERT_EQ (peer.waitForExit(), 0);
    testsupport::expectNothingOf (*clipboard, programType);
}

TEST_F (X11Clipboard, TextCopiedInThisProgramIsNoProgramAndIsNotWaitedFor)
{
    // A limit far beyond the test's own time-out: waiting on the framework's window, which only
    // the blocked message thread could answer, would show as a hang.
    clipboard = X11ClipboardBackend::open (600000);
    ASSERT_NE (clipboard, nullptr);
    ASSERT_TRUE (clipboard->setData (programType, programContainerBytes ("Before The Text")));

    juce::SystemClipboard::copyTextToClipboard ("words copied in a text field");
    // The framework's next round trip sends its claim to the server (the application's
    // event loop flushes it soon anyway); it answers its own text from memory.
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "words copied in a text field");
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! clipboard->ownsClipboard(); }, 10000));

    const auto started = juce::Time::getMillisecondCounter();
    testsupport::expectNothingOf (*clipboard, programType);
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 5000u);
}
