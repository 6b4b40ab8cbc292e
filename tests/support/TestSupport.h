#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace testsupport
{
// Runs the message loop until the condition holds or the limit passes; true when it holds.
// Tests wait on asynchronous notifications with this instead of sleeping.
bool runMessageLoopUntil (const std::function<bool()>& condition, int limitMilliseconds = 5000);

// Runs the message loop for the given time, dispatching whatever arrives (for "nothing else
// happens" checks after the event being waited on).
void runMessageLoopFor (int milliseconds);

// A folder for files a test writes (snapshots, logs); kept after the run.
juce::File getTestOutputFolder();

// A fresh empty folder inside the test process's private home.
juce::File makeTemporaryFolder (const juce::String& name);

// The folder of Scala and other files that nobody on this project wrote, when present.
juce::File getSharedFixturesFolder();

// Whether the text of an XML document holds only characters that XML 1.0 allows, both as they
// stand and written as character references (tab, line feed, carriage return, U+0020 to U+D7FF,
// U+E000 to U+FFFD, U+10000 to U+10FFFF). The program's own reader is more lenient than others.
bool holdsOnlyXml10Characters (const juce::String& documentText);

// Captures what the code under test prints to standard output (diagnostic lines).
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    juce::String finish();

private:
    int savedFd = -1;
    juce::File file;
    bool finished = false;
};
} // namespace testsupport
