/*
 * Checks that the port wrapper on the ALSA back end stays quiet on a machine without a MIDI
 * sequencer device: the lists are empty, opening and sending fail, and nothing is printed. Both
 * output streams are captured around an inner block, so anything printed while the port and the
 * back end go out of scope counts too. Where the sequencer device exists, the test skips itself.
 */
#include "midi/CHBWMidi.h"
#include "platform/midi/AlsaMidiBackend.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Collects what is written to standard error while it exists.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Flushed first, so that text buffered before the capture does not end up in the file.
        std::fflush (stderr);
        file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("stderr", ".txt");
        saved = dup (STDERR_FILENO);
        const int fd = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2 (fd, STDERR_FILENO);
        close (fd);
    }

    juce::String finish()
    {
        std::fflush (stderr);
        // The flush above must come while descriptor 2 still leads to the file; after this line it
        // leads to the old stream again.
        dup2 (saved, STDERR_FILENO);
        close (saved);
        return file.loadFileAsString();
    }

private:
    juce::File file;
    int saved = -1;
};
} // namespace

TEST (AlsaMidiBackend, WithoutAMidiSystemListsAreEmptyAndOpensFailQuietly)
{
    if (juce::File ("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has a MIDI system";

    testsupport::StdoutCapture out;
    StderrCapture err;
    {
        auto backend = std::make_shared<platform::AlsaMidiBackend>();
        platform::MidiBackend::setCurrent (backend);

        EXPECT_EQ (CHBWMidi::getNumberOfSources(), 0);
        EXPECT_EQ (CHBWMidi::getNumberOfDestinations(), 0);
        EXPECT_EQ (CHBWMidi::getSourceName (0), "");
        EXPECT_EQ (CHBWMidi::getDestinationName (0), "");
        EXPECT_EQ (backend->getSource (0), 0u);
        EXPECT_EQ (backend->getEndpointDeviceName (12345), "");

        CHBWMidi port;
        EXPECT_TRUE (port.createClient ("MidiDevice"));
        EXPECT_FALSE (port.openInput (0));
        EXPECT_FALSE (port.openOutput (0));
        EXPECT_FALSE (port.openInputByName ("Synth - Port 1"));
        EXPECT_FALSE (port.openOutputByName ("Synth - Port 1"));
        const std::uint8_t request[] = { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };
        EXPECT_FALSE (port.sendSysEx (6, request));
        EXPECT_FALSE (port.sendShortMessage (0x90, 0x3C, 0x40));
        // The current back end is process-wide, so it is cleared here and later tests do not
        // inherit it.
        platform::MidiBackend::setCurrent (nullptr);
    }
    const auto printedErrors = err.finish();
    EXPECT_EQ (printedErrors, "");
    EXPECT_EQ (out.finish(), "");
}
