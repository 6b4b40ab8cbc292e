#pragma once

#include "platform/FileDescriptor.h"
#include "platform/ProgramFolder.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <mutex>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform
{
struct SingleInstanceOptions
{
    // Holds the two lock files and the socket. Per user (and per configuration home), unlike a
    // lock in the shared temporary folder, so another user's instance never stops a start.
    juce::File folder = getProgramFolder();

    // A later launch must have sent its whole command line within this time, or it is dropped.
    int clientTimeoutMilliseconds = 3000;

    // How long a later launch waits for the running instance to take its command line.
    int replyTimeoutMilliseconds = 5000;

    // Longer command lines are refused (in bytes of UTF-8).
    int maximumMessageBytes = 1 << 20;

    // Only connections from this user are answered; tests put another one here.
    uid_t acceptedUser = ::geteuid();
};

// Keeps one running instance of the program per user. The first launch takes a lock in the
// program's folder and listens on a Unix domain socket there; a later launch finds the lock taken,
// sends its command line over the socket and quits. The running instance receives on a thread of
// its own and hands each command line to the message thread.
//
// A Unix socket rather than a named pipe: each launch gets a connection of its own (two launches
// at once cannot mix their bytes), the kernel names the peer's user (SO_PEERCRED), a socket file
// nobody listens on is refused at once instead of blocking the sender, and the running instance
// can answer, so a launch quits only once its command line has been taken.
class SingleInstance final : private juce::AsyncUpdater
{
public:
    enum class StartResult
    {
        firstInstance,  // this process goes on; later launches reach it
        handedOver,     // a running instance took the command line: quit with status 0
        notHandedOver,  // an instance runs but did not take the command line (hung, refused, too long)
        lockUnavailable // the folder or its lock cannot be used: nothing guards against a second instance
    };

    using CommandLineCallback = std::function<void (const juce::String& commandLine)>;

    // The callback gets each later launch's command line on the message thread, in order of arrival.
    explicit SingleInstance (CommandLineCallback onCommandLine, SingleInstanceOptions options = {});

    // Stops listening, removes the socket and frees the lock.
    ~SingleInstance() override;

    // Call once, early in the start. The arguments are those of this launch; relative paths among
    // them are taken relative to the working directory before they are sent.
    StartResult start (const juce::StringArray& arguments,
                       const juce::File& workingDirectory = juce::File::getCurrentWorkingDirectory());

    // True for the first instance once its socket is ready for later launches.
    bool isListening() const noexcept { return listener.isValid(); }

    static constexpr const char* lockFileName = "SingleInstance.lock";
    static constexpr const char* startLockFileName = "SingleInstanceStart.lock";
    static constexpr const char* socketFileName = "SingleInstance.socket";

    // The running instance answers a complete command line with one of these bytes.
    static constexpr char acceptedReply = 'A';
    static constexpr char refusedReply = 'R';

private:
    enum class SendResult
    {
        accepted,
        refused,
        closedWithoutAnswer, // the instance was ending: try again, the lock may be free now
        timedOut
    };

    struct Client;

    bool startListening();
    FileDescriptor connectToRunningInstance() const;
    SendResult sendCommandLine (const FileDescriptor& connection, const std::string& message) const;
    bool fillSocketAddress (sockaddr_un& address, socklen_t& length) const;

    void receive();
    bool acceptClients (std::vector<Client>& clients); // false when accepting failed for want of resources
    bool readFrom (Client& client);
    bool isAcceptedPeer (int connection) const;
    void deliver (const juce::String& commandLine);
    void handleAsyncUpdate() override;

    CommandLineCallback onCommandLine;
    const SingleInstanceOptions options;

    FileDescriptor folder; // the folder opened as a path, for names too long for a socket address
    FileDescriptor instanceLock, startLock, listener, wakeRead, wakeWrite;
    std::thread receiver;

    std::mutex pendingLock;
    juce::StringArray pending;

    JUCE_DECLARE_NON_COPYABLE (SingleInstance)
};

// The command line a later launch sends: relative paths made absolute against the working
// directory, options (and the value after a "-NS" option) and empty arguments kept as they are, in
// the text that splitCommandLine turns back into these tokens. An argument holding a double quote
// cannot be carried by that text; it is left out with a line in the log rather than passed on as
// a different path.
juce::String makeHandOverCommandLine (const juce::StringArray& arguments, const juce::File& workingDirectory);
} // namespace platform
