#include "platform/SingleInstance.h"

#include "platform/CommandLineText.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr int maximumClients = 16;
constexpr int startAttempts = 3;
constexpr size_t headerBytes = 4; // the command line's length in bytes, little-endian

// Both lock files are held with flock(): the kernel frees such a lock when its holder dies, so a
// crashed instance leaves a file behind but never a lock.
int lockFile (int fd, int operation)
{
    int result;
    do
        result = ::flock (fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

// Held while an instance sets up or takes down its socket and while a later launch connects to
// it, so that a launch never sees the lock taken but nobody listening yet, or listening no more.
class StartLockScope
{
public:
    explicit StartLockScope (const FileDescriptor& lock) : fd (lock.get()) { locked = lockFile (fd, LOCK_EX) == 0; }
    ~StartLockScope() { unlock(); }

    void unlock()
    {
        if (locked)
            lockFile (fd, LOCK_UN);
        locked = false;
    }

private:
    int fd;
    bool locked = false;
};

int millisecondsUntil (Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds> (deadline - Clock::now()).count();
    return (int) std::clamp<decltype (left)> (left, 0, 1 << 30);
}

// Waits for the events on one descriptor until the deadline; false when the time is up.
bool waitFor (int fd, short events, Clock::time_point deadline)
{
    for (;;)
    {
        pollfd entry { fd, events, 0 };
        const int result = ::poll (&entry, 1, millisecondsUntil (deadline));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

void sendReply (int fd, char reply)
{
    // The socket's buffer is empty at this point, so one byte never blocks.
    [[maybe_unused]] const auto sent = ::send (fd, &reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::string encodeMessage (const std::string& text)
{
    const auto length = (juce::uint32) text.size();
    std::string message (headerBytes, '\0');
    for (size_t i = 0; i < headerBytes; ++i)
        message[i] = (char) ((length >> (8 * i)) & 0xff);
    return message + text;
}

juce::uint32 decodeLength (const std::string& bytes)
{
    juce::uint32 length = 0;
    for (size_t i = 0; i < headerBytes; ++i)
        length |= (juce::uint32) (unsigned char) bytes[i] << (8 * i);
    return length;
}

bool isAcceptableText (const char* text, size_t length)
{
    // Arguments cannot hold a zero byte, and the command line is UTF-8.
    return std::memchr (text, 0, length) == nullptr && juce::CharPointer_UTF8::isValidString (text, (int) length);
}
} // namespace

struct SingleInstance::Client
{
    FileDescriptor connection;
    Clock::time_point deadline;
    std::string bytes; // the header, then the text as far as it has come
    bool finished = false;
};

SingleInstance::SingleInstance (CommandLineCallback callback, SingleInstanceOptions instanceOptions)
    : onCommandLine (std::move (callback)), options (std::move (instanceOptions))
{
}

SingleInstance::~SingleInstance()
{
    if (instanceLock.isValid() && listener.isValid())
    {
        // Under the start lock no launch is between finding the lock taken and connecting. One
        // already connected loses its connection with the socket and tries again; by then it
        // finds the lock free.
        StartLockScope scope (startLock);
        if (receiver.joinable())
        {
            const char wake = 0;
            [[maybe_unused]] const auto written = ::write (wakeWrite.get(), &wake, 1);
            receiver.join();
        }
        listener.reset();
        ::unlinkat (folder.get(), socketFileName, 0);
        instanceLock.reset();
    }
    cancelPendingUpdate();
}

SingleInstance::StartResult SingleInstance::start (const juce::StringArray& arguments, const juce::File& workingDirectory)
{
    jassert (! folder.isValid()); // once per object

    if (options.folder == juce::File() || ! options.folder.createDirectory())
        return StartResult::lockUnavailable;
    folder.reset (::open (options.folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (! folder.isValid())
        return StartResult::lockUnavailable;
    instanceLock.reset (::openat (folder.get(), lockFileName, O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    startLock.reset (::openat (folder.get(), startLockFileName, O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (! instanceLock.isValid() || ! startLock.isValid())
        return StartResult::lockUnavailable;

    std::string message;
    for (int attempt = 0; attempt < startAttempts; ++attempt)
    {
        StartLockScope scope (startLock);
        if (lockFile (instanceLock.get(), LOCK_EX | LOCK_NB) == 0)
        {
            if (! startListening())
                juce::Logger::writeToLog ("Later launches cannot reach this instance: no socket in "
                                          + options.folder.getFullPathName());
            return StartResult::firstInstance;
        }
        if (errno != EWOULDBLOCK)
            return StartResult::lockUnavailable;

        const auto connection = connectToRunningInstance();
        scope.unlock(); // connected: the running instance cannot end without this launch noticing
        if (! connection.isValid())
            return StartResult::notHandedOver;

        if (message.empty())
        {
            const auto text = makeHandOverCommandLine (arguments, workingDirectory);
            if (text.getNumBytesAsUTF8() > (size_t) options.maximumMessageBytes)
            {
                juce::Logger::writeToLog ("The command line is too long to hand over to the running instance");
                return StartResult::notHandedOver;
            }
            message = encodeMessage (text.toStdString());
        }

        switch (sendCommandLine (connection, message))
        {
            case SendResult::accepted:
                return StartResult::handedOver;
            case SendResult::closedWithoutAnswer:
                continue;
            case SendResult::refused:
            case SendResult::timedOut:
                return StartResult::notHandedOver;
        }
    }
    return StartResult::notHandedOver;
}

bool SingleInstance::fillSocketAddress (sockaddr_un& address, socklen_t& length) const
{
    address = {};
    address.sun_family = AF_UNIX;
    const auto fullPath = options.folder.getChildFile (socketFileName).getFullPathName().toStdString();

    // A long home folder does not fit a socket address (108 bytes); the same file is then named
    // through this process's descriptor of the folder, which every process can do for itself.
    const auto path = fullPath.size() < sizeof (address.sun_path)
                          ? fullPath
                          : "/proc/self/fd/" + std::to_string (folder.get()) + "/" + socketFileName;
    if (path.size() >= sizeof (address.sun_path))
        return false;
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    length = (socklen_t) (offsetof (sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

bool SingleInstance::startListening()
{
    sockaddr_un address;
    socklen_t length = 0;
    if (! fillSocketAddress (address, length))
        return false;

    // Holding the lock, this instance owns the name: a socket file left by a crashed one goes.
    ::unlinkat (folder.get(), socketFileName, 0);

    FileDescriptor socket (::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (! socket.isValid() || ::bind (socket.get(), (const sockaddr*) &address, length) != 0)
        return false;
    // Nobody can connect before listen(), so the mode is set before anyone could use it.
    ::fchmodat (folder.get(), socketFileName, 0600, 0);
    if (::listen (socket.get(), maximumClients) != 0)
        return false;

    int wake[2];
    if (::pipe2 (wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    wakeRead.reset (wake[0]);
    wakeWrite.reset (wake[1]);

    listener = std::move (socket);
    receiver = std::thread ([this] { receive(); });
    return true;
}

FileDescriptor SingleInstance::connectToRunningInstance() const
{
    sockaddr_un address;
    socklen_t length = 0;
    if (! fillSocketAddress (address, length))
        return {};
    FileDescriptor connection (::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // A Unix socket connects at once or fails (nobody listening, or too many launches waiting).
    if (! connection.isValid() || ::connect (connection.get(), (const sockaddr*) &address, length) != 0)
        return {};
    return connection;
}

SingleInstance::SendResult SingleInstance::sendCommandLine (const FileDescriptor& connection, const std::string& message) const
{
    const auto deadline = Clock::now() + std::chrono::milliseconds (options.replyTimeoutMilliseconds);
    const int fd = connection.get();

    for (size_t done = 0; done < message.size();)
    {
        if (! waitFor (fd, POLLOUT, deadline))
            return SendResult::timedOut;
        const auto sent = ::send (fd, message.data() + done, message.size() - done, MSG_NOSIGNAL);
        if (sent > 0)
            done += (size_t) sent;
        else if (sent < 0 && errno != EINTR && errno != EAGAIN)
            return SendResult::closedWithoutAnswer;
    }

    for (;;)
    {
        if (! waitFor (fd, POLLIN, deadline))
            return SendResult::timedOut;
        char reply = 0;
        const auto received = ::recv (fd, &reply, 1, 0);
        if (received == 1)
            return reply == acceptedReply ? SendResult::accepted : SendResult::refused;
        if (received == 0 || (errno != EINTR && errno != EAGAIN))
            return SendResult::closedWithoutAnswer;
    }
}

void SingleInstance::receive()
{
    ::pthread_setname_np (::pthread_self(), "SingleInstance");
    std::vector<Client> clients;
    auto listenerResumes = Clock::time_point::min();

    for (;;)
    {
        // A listener that cannot accept (out of descriptors) stays readable: it rests a while
        // instead of waking this thread over and over.
        const bool listenerRests = Clock::now() < listenerResumes;
        std::vector<pollfd> watched { { wakeRead.get(), POLLIN, 0 }, { listenerRests ? -1 : listener.get(), POLLIN, 0 } };
        auto firstDeadline = listenerRests ? listenerResumes : Clock::time_point::max();
        for (const auto& client : clients)
        {
            watched.push_back ({ client.connection.get(), POLLIN, 0 });
            firstDeadline = std::min (firstDeadline, client.deadline);
        }

        const int timeout = firstDeadline == Clock::time_point::max() ? -1 : millisecondsUntil (firstDeadline);
        if (::poll (watched.data(), (nfds_t) watched.size(), timeout) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[0].revents != 0)
            return;

        for (size_t i = 0; i < clients.size(); ++i)
            if (watched[i + 2].revents != 0)
                clients[i].finished = ! readFrom (clients[i]);

        // A silent or half-sent client is dropped when its time is up; the others go on meanwhile.
        const auto now = Clock::now();
        clients.erase (std::remove_if (clients.begin(), clients.end(),
                                       [now] (const Client& c) { return c.finished || c.deadline <= now; }),
                       clients.end());

        if (watched[1].revents != 0 && ! acceptClients (clients))
            listenerResumes = Clock::now() + std::chrono::seconds (1);
    }
}

bool SingleInstance::acceptClients (std::vector<Client>& clients)
{
    for (;;)
    {
        FileDescriptor connection (::accept4 (listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (! connection.isValid())
        {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED;
        }
        if (! isAcceptedPeer (connection.get()) || (int) clients.size() >= maximumClients)
            continue; // closed without an answer

        clients.push_back ({ std::move (connection),
                             Clock::now() + std::chrono::milliseconds (options.clientTimeoutMilliseconds),
                             {} });
    }
}

bool SingleInstance::isAcceptedPeer (int connection) const
{
    ucred credentials {};
    socklen_t length = sizeof (credentials);
    return ::getsockopt (connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
           && credentials.uid == options.acceptedUser;
}

bool SingleInstance::readFrom (Client& client)
{
    const int fd = client.connection.get();
    char buffer[16384];

    for (;;)
    {
        const bool hasHeader = client.bytes.size() >= headerBytes;
        if (hasHeader)
        {
            const auto length = decodeLength (client.bytes);
            if (length > (juce::uint32) options.maximumMessageBytes)
            {
                sendReply (fd, refusedReply);
                return false;
            }
            if (client.bytes.size() == headerBytes + length)
            {
                const char* text = client.bytes.data() + headerBytes;
                if (! isAcceptableText (text, length))
                {
                    sendReply (fd, refusedReply);
                    return false;
                }
                deliver (juce::String::fromUTF8 (text, (int) length));
                sendReply (fd, acceptedReply);
                return false;
            }
        }

        // Never read past this command line: whatever follows it is not looked at.
        const size_t wanted = hasHeader ? headerBytes + decodeLength (client.bytes) - client.bytes.size()
                                        : headerBytes - client.bytes.size();
        const auto received = ::recv (fd, buffer, std::min (wanted, sizeof (buffer)), 0);
        if (received > 0)
            client.bytes.append (buffer, (size_t) received);
        else if (received == 0)
            return false; // ended before its command line was complete
        else if (errno != EINTR)
            return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void SingleInstance::deliver (const juce::String& commandLine)
{
    {
        const std::lock_guard<std::mutex> guard (pendingLock);
        pending.add (commandLine);
    }
    triggerAsyncUpdate();
}

void SingleInstance::handleAsyncUpdate()
{
    juce::StringArray commandLines;
    {
        const std::lock_guard<std::mutex> guard (pendingLock);
        commandLines.swapWith (pending);
    }
    for (const auto& commandLine : commandLines)
        if (onCommandLine)
            onCommandLine (commandLine);
}

juce::String makeHandOverCommandLine (const juce::StringArray& arguments, const juce::File& workingDirectory)
{
    juce::StringArray tokens;
    bool isOptionValue = false;
    for (const auto& argument : arguments)
    {
        auto token = argument;
        if (isOptionValue)
            isOptionValue = false;
        else if (argument.startsWithChar ('-'))
            isOptionValue = argument.startsWith ("-NS");
        else if (argument.isNotEmpty() && ! argument.startsWithChar ('/'))
            // The file class reads a leading "~" as the home folder; here it is a name in the
            // working directory, since a shell has expanded any "~" it was meant to.
            token = argument.startsWithChar ('~')
                        ? workingDirectory.getFullPathName() + "/" + argument
                        : workingDirectory.getChildFile (argument).getFullPathName();

        if (canBeWrittenInCommandLine (token))
            tokens.add (token);
        else
            juce::Logger::writeToLog ("Not handed over, a double quote cannot be passed on: " + token);
    }
    return joinCommandLine (tokens);
}
} // namespace platform
