/*
 * Helps tests wait on JUCE's message loop, find folders, check XML text and capture standard
 * output. The waits dispatch messages on the calling thread, so callbacks run inside them.
 * Temporary and capture files go under the home directory, so a private HOME has to be set before
 * they are used.
 */
#include "support/TestSupport.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace testsupport
{
bool runMessageLoopUntil (const std::function<bool()>& condition, int limitMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) limitMilliseconds;
    auto* mm = juce::MessageManager::getInstance();
    while (! condition())
    {
        // The condition gets a last look at the limit, as it may have come true since the loop's
        // test.
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();
        mm->runDispatchLoopUntil (5);
    }
    return true;
}

void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::File getTestOutputFolder()
{
    auto folder = juce::File (TONVARIUM_TEST_OUTPUT_DIR);
    folder.createDirectory();
    return folder;
}

juce::File makeTemporaryFolder (const juce::String& name)
{
    auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getChildFile ("tmp")
                      .getNonexistentChildFile (name, {}, false);
    folder.createDirectory();
    return folder;
}

juce::File getSharedFixturesFolder()
{
    return juce::File (TONVARIUM_SHARED_FIXTURES_DIR);
}

bool holdsOnlyXml10Characters (const juce::String& documentText)
{
    const auto allowed = [] (juce::juce_wchar c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
               || (c >= 0x10000 && c <= 0x10FFFF);
    };
    for (auto p = documentText.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (! allowed (c))
            return false;
        // A reference is judged by the character it stands for: "&#x1F;" gives 1 * 16 + 15 = 31,
        // which is refused, though each character of its spelling is allowed.
        if (c == '&' && *p == '#')
        {
            ++p;
            const bool hex = (*p == 'x' || *p == 'X');
            if (hex)
                ++p;
            juce::int64 value = 0;
            for (; ! p.isEmpty() && *p != ';' && value <= 0x10FFFF; ++p)
                value = value * (hex ? 16 : 10) + juce::CharacterFunctions::getHexDigitValue (*p);
            // Digits stop counting once the value passes 0x10FFFF; the cap of 0x110000 is itself
            // refused and keeps the cast from wrapping to an allowed character.
            if (! allowed ((juce::juce_wchar) juce::jmin (value, (juce::int64) 0x110000)))
                return false;
        }
    }
    return true;
}

StdoutCapture::StdoutCapture()
{
    // Text printed earlier must leave the buffer first, or it would land in the capture file.
    std::fflush (stdout);
    file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getNonexistentChildFile ("stdout", ".txt");
    savedFd = dup (STDOUT_FILENO);
    const int fd = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2 (fd, STDOUT_FILENO);
    close (fd);
}

StdoutCapture::~StdoutCapture() { finish(); }

juce::String StdoutCapture::finish()
{
    // The destructor calls this too, so a second call must not restore the descriptor again.
    if (finished)
        return {};
    finished = true;
    // Flushed while the descriptor still leads to the file; afterwards the rest would go to the
    // real output.
    std::fflush (stdout);
    dup2 (savedFd, STDOUT_FILENO);
    close (savedFd);
    const auto text = file.loadFileAsString();
    file.deleteFile();
    return text;
}
} // namespace testsupport
