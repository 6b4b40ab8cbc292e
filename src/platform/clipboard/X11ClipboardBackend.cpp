#include "platform/clipboard/X11ClipboardBackend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h> // XESetError: an error hook of our own connection
#undef min
#undef max
#undef Data

namespace juce
{
// The framework's hidden message window on its own connection. It owns the selection after text
// was copied in this program, and it answers requests on the message thread, which is the thread
// waiting for our answer then, so it is never asked.
extern ::Window juce_messageWindowHandle;
} // namespace juce

namespace platform
{
namespace
{
using Clock = std::chrono::steady_clock;

// Errors of the clipboard connection are expected (a requestor window that closed before our
// answer arrived gives BadWindow) and are dropped here, so the process-wide handler, whose default
// ends the process, never sees them.
int dropClipboardConnectionError (Display*, xError*, XExtCodes*, int* result)
{
    *result = 0;
    return True;
}
} // namespace

//==============================================================================
class X11ClipboardBackend::Connection
{
public:
    enum class Kind
    {
        offers, // is data of the type there?
        store,  // own the selection with the bytes under the type
        fetch,  // the bytes under the type
        owns    // does this window own the selection?
    };

    struct Request
    {
        Kind kind = Kind::offers;
        std::string type;
        juce::MemoryBlock bytes;      // store: the bytes to own; fetch: the answer
        ::Window frameworkWindow = 0; // read on the calling thread, where the framework set it
        bool succeeded = false;
        bool finished = false;  // under the mutex
        bool abandoned = false; // under the mutex: the caller stopped waiting
    };

    static std::unique_ptr<Connection> open (int timeLimitMilliseconds);
    ~Connection();

    static std::shared_ptr<Request> makeRequest (Kind kind, const juce::String& type);

    // Runs the request on the clipboard thread; false when it failed or did not end in time.
    bool run (const std::shared_ptr<Request>& request);

private:
    struct Atoms
    {
        Atom clipboard = None, targets = None, timestamp = None, incr = None;
        Atom transferProperty = None; // where owners put their answers to us
        Atom timeProperty = None;     // appended to for a server time stamp
    };

    struct Owned
    {
        Atom type = None;
        juce::MemoryBlock bytes;
        Time since = CurrentTime;
    };

    enum class Holder
    {
        nobody,
        thisWindow,
        framework,
        otherProgram
    };

    Connection (Display* openedDisplay, int timeLimitMilliseconds);
    bool startThread();

    void runThread();
    void handleEvent (XEvent& event);
    void answer (const XSelectionRequestEvent& request);
    void perform (Request& request);

    // Each request has one deadline for all it waits on: the time limit from its start.
    bool store (const std::string& type, juce::MemoryBlock& bytes, Clock::time_point deadline);
    bool offers (const std::string& type, ::Window frameworkWindow, Clock::time_point deadline);
    bool fetch (const std::string& type, ::Window frameworkWindow, juce::MemoryBlock& bytes, Clock::time_point deadline);
    Holder findHolder (::Window frameworkWindow);
    bool ownerOffers (Atom typeAtom, Clock::time_point deadline);
    bool requestFromOwner (Atom target, int format, juce::MemoryBlock& answer, Clock::time_point deadline);
    bool readTransferProperty (int format, juce::MemoryBlock& answer);
    bool fetchServerTime (Time& time, Clock::time_point deadline);
    bool waitForEvent (XEvent& event, Clock::time_point deadline, const std::function<bool (const XEvent&)>& accept);
    Atom atomFor (const std::string& type, bool createIfMissing);
    size_t largestAnswer() const;
    void wake();

    static void connectionLost (Display*, void* connection);

    Display* const display;
    const std::chrono::milliseconds timeLimit;
    ::Window window = 0;
    Atoms atoms;
    int wakeRead = -1, wakeWrite = -1;

    // The clipboard thread's own state.
    std::optional<Owned> owned;
    std::map<std::string, Atom> typeAtoms;
    std::atomic<bool> broken { false };

    std::mutex mutex;
    std::condition_variable answered;
    std::deque<std::shared_ptr<Request>> queue;
    bool stopping = false;
    std::thread thread;
};

std::unique_ptr<X11ClipboardBackend::Connection> X11ClipboardBackend::Connection::open (int timeLimitMilliseconds)
{
    // Two threads use Xlib (the message thread on the framework's connection, the clipboard thread
    // on this one) and share its process-wide state, so Xlib must run thread-safe. The framework
    // asks for that only in a standalone application; asking again does no harm.
    XInitThreads();

    juce::String name (std::getenv ("DISPLAY"));
    if (name.isEmpty())
        name = ":0.0";

    auto* display = XOpenDisplay (name.toRawUTF8());
    if (display == nullptr)
        return nullptr;

    std::unique_ptr<Connection> connection (new Connection (display, timeLimitMilliseconds));
    if (! connection->startThread())
        return nullptr;
    return connection;
}

X11ClipboardBackend::Connection::Connection (Display* openedDisplay, int timeLimitMilliseconds)
    : display (openedDisplay), timeLimit (timeLimitMilliseconds)
{
    if (auto* codes = XAddExtension (display))
        XESetError (display, codes->extension, dropClipboardConnectionError);
    XSetIOErrorExitHandler (display, connectionLost, this);

    const char* names[] = { "CLIPBOARD", "TARGETS", "TIMESTAMP", "INCR", "r58417_ClipboardTransfer", "r58417_ClipboardTime" };
    Atom found[6] = {};
    XInternAtoms (display, const_cast<char**> (names), 6, False, found);
    atoms = { found[0], found[1], found[2], found[3], found[4], found[5] };

    XSetWindowAttributes attributes {};
    attributes.event_mask = PropertyChangeMask;
    Visual* const parentVisual = nullptr; // CopyFromParent
    window = XCreateWindow (display, DefaultRootWindow (display), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                            parentVisual, CWEventMask, &attributes);
    XStoreName (display, window, "r58417 clipboard");
    XFlush (display);
}

bool X11ClipboardBackend::Connection::startThread()
{
    int fds[2] = { -1, -1 };
    if (pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    wakeRead = fds[0];
    wakeWrite = fds[1];
    thread = std::thread ([this] { runThread(); });
    return true;
}

X11ClipboardBackend::Connection::~Connection()
{
    if (thread.joinable())
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        wake();
        thread.join();
    }

    // A broken connection is left alone: Xlib has already given up on it.
    if (! broken)
    {
        if (window != 0)
            XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    for (const int fd : { wakeRead, wakeWrite })
        if (fd >= 0)
            close (fd);
}

void X11ClipboardBackend::Connection::connectionLost (Display*, void* connection)
{
    // The server went away. Xlib returns from the call that found out, and the thread stops using
    // the connection; every later request fails at once.
    static_cast<Connection*> (connection)->broken = true;
}

void X11ClipboardBackend::Connection::wake()
{
    const char byte = 1;
    [[maybe_unused]] const auto written = write (wakeWrite, &byte, 1); // a full pipe wakes the thread as well
}

bool X11ClipboardBackend::Connection::run (const std::shared_ptr<Request>& request)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (stopping)
            return false;
        queue.push_back (request);
    }
    wake();

    // The thread waits at most the time limit for one request; the margin covers a slow server. Past it the request is given up, and is skipped if not yet started.
    std::unique_lock<std::mutex> lock (mutex);
    const auto deadline = Clock::now() + timeLimit + std::chrono::seconds (1);
    if (! answered.wait_until (lock, deadline, [&] { return request->finished; }))
    {
        request->abandoned = true;
        return false;
    }
    return request->succeeded;
}

//==============================================================================
void X11ClipboardBackend::Connection::runThread()
{
    for (;;)
    {
        while (! broken && XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            handleEvent (event);
        }

        std::shared_ptr<Request> request;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            while (! queue.empty() && request == nullptr)
            {
                if (! queue.front()->abandoned)
                    request = queue.front();
                queue.pop_front();
            }
            if (request == nullptr && stopping)
                return;
        }

        if (request != nullptr)
        {
            perform (*request);
            {
                const std::lock_guard<std::mutex> lock (mutex);
                request->finished = true;
            }
            answered.notify_all();
            continue; // its answers are flushed and new events read at the top
        }

        pollfd fds[2] = { { broken ? -1 : ConnectionNumber (display), POLLIN, 0 }, { wakeRead, POLLIN, 0 } };
        if (poll (fds, 2, -1) > 0 && (fds[1].revents & POLLIN) != 0)
        {
            char bytes[64];
            while (read (wakeRead, bytes, sizeof (bytes)) > 0)
            {
            }
        }
    }
}

void X11ClipboardBackend::Connection::perform (Request& request)
{
    request.succeeded = false;
    if (broken)
        return;

    const auto deadline = Clock::now() + timeLimit;

    switch (request.kind)
    {
        case Kind::store:
            request.succeeded = store (request.type, request.bytes, deadline);
            break;
        case Kind::offers:
            request.succeeded = offers (request.type, request.frameworkWindow, deadline);
            break;
        case Kind::fetch:
            request.succeeded = fetch (request.type, request.frameworkWindow, request.bytes, deadline);
            if (! request.succeeded)
                request.bytes.reset();
            break;
        case Kind::owns:
            request.succeeded = findHolder (request.frameworkWindow) == Holder::thisWindow;
            break;
    }
}

void X11ClipboardBackend::Connection::handleEvent (XEvent& event)
{
    switch (event.type)
    {
        case SelectionRequest:
            answer (event.xselectionrequest);
            break;

        case SelectionClear:
            // Another program took the selection. Asking the server tells a clear that is
            // older than our latest copy from a real loss.
            if (event.xselectionclear.selection == atoms.clipboard && owned.has_value()
                && XGetSelectionOwner (display, atoms.clipboard) != window)
                owned.reset();
            break;

        default:
            break; // late answers to requests given up, property notices
    }
}

void X11ClipboardBackend::Connection::answer (const XSelectionRequestEvent& request)
{
    XSelectionEvent reply {};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None; // refused

    // Obsolete requestors name no property; the target then serves as the property.
    const Atom property = request.property != None ? request.property : request.target;
    // A request made before we took the selection belongs to the former owner (server times are
    // 32-bit milliseconds that wrap, so they are compared by their difference).
    const bool ours = owned.has_value() && request.selection == atoms.clipboard && request.owner == window
                   && (request.time == CurrentTime || (std::int32_t) (std::uint32_t) (request.time - owned->since) >= 0);

    if (ours && request.target == atoms.targets)
    {
        const Atom offered[] = { atoms.targets, atoms.timestamp, owned->type };
        XChangeProperty (display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (offered), 3);
        reply.property = property;
    }
    else if (ours && request.target == atoms.timestamp)
    {
        const long since = (long) owned->since;
        XChangeProperty (display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (&since), 1);
        reply.property = property;
    }
    else if (ours && request.target == owned->type)
    {
        XChangeProperty (display, request.requestor, property, owned->type, 8, PropModeReplace,
                         static_cast<const unsigned char*> (owned->bytes.getData()), (int) owned->bytes.getSize());
        reply.property = property;
    }

    XSendEvent (display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*> (&reply));
}

//==============================================================================
bool X11ClipboardBackend::Connection::store (const std::string& type, juce::MemoryBlock& bytes, Clock::time_point deadline)
{
    if (bytes.getSize() > largestAnswer())
        return false;

    // Ownership is claimed with a server time, not CurrentTime, so that the requests and clears
    // that belong to an older ownership can be told apart.
    Time time = CurrentTime;
    if (! fetchServerTime (time, deadline))
        return false;

    const Atom typeAtom = atomFor (type, true);
    XSetSelectionOwner (display, atoms.clipboard, window, time);
    if (broken || XGetSelectionOwner (display, atoms.clipboard) != window)
        return false;

    owned = Owned { typeAtom, std::move (bytes), time };
    return true;
}

bool X11ClipboardBackend::Connection::offers (const std::string& type, ::Window frameworkWindow, Clock::time_point deadline)
{
    const Atom typeAtom = atomFor (type, false);
    if (typeAtom == None)
        return false; // nobody ever named the type on this display

    switch (findHolder (frameworkWindow))
    {
        case Holder::thisWindow:
            return owned->type == typeAtom;
        case Holder::otherProgram:
            break;
        case Holder::nobody:
        case Holder::framework:
            return false;
    }

    return ownerOffers (typeAtom, deadline);
}

bool X11ClipboardBackend::Connection::ownerOffers (Atom typeAtom, Clock::time_point deadline)
{
    juce::MemoryBlock answer;
    if (! requestFromOwner (atoms.targets, 32, answer, deadline))
        return false;

    const auto* offered = static_cast<const long*> (answer.getData());
    for (size_t i = 0; i < answer.getSize() / sizeof (long); ++i)
        if ((Atom) offered[i] == typeAtom)
            return true;
    return false;
}

bool X11ClipboardBackend::Connection::fetch (const std::string& type, ::Window frameworkWindow, juce::MemoryBlock& bytes,
                                             Clock::time_point deadline)
{
    bytes.reset();
    const Atom typeAtom = atomFor (type, false);
    if (typeAtom == None)
        return false;

    switch (findHolder (frameworkWindow))
    {
        case Holder::thisWindow:
            if (owned->type != typeAtom)
                return false;
            bytes.replaceAll (owned->bytes.getData(), owned->bytes.getSize()); // assigning an empty block hands memcpy a null pointer
            return true;
        case Holder::otherProgram:
            // Some owners (xclip among them) hand their text over for any target asked for;
            // only an owner that lists the type among its targets has data of it.
            return ownerOffers (typeAtom, deadline) && requestFromOwner (typeAtom, 8, bytes, deadline);
        case Holder::nobody:
        case Holder::framework:
            break;
    }
    return false;
}

X11ClipboardBackend::Connection::Holder X11ClipboardBackend::Connection::findHolder (::Window frameworkWindow)
{
    const auto owner = XGetSelectionOwner (display, atoms.clipboard);
    if (broken)
        return Holder::nobody;
    if (owner == window && owned.has_value())
        return Holder::thisWindow;

    owned.reset(); // taken by another; its clear may still be on the way
    if (owner == None || owner == window)
        return Holder::nobody;
    if (owner == frameworkWindow)
        return Holder::framework;
    return Holder::otherProgram;
}

bool X11ClipboardBackend::Connection::requestFromOwner (Atom target, int format, juce::MemoryBlock& answer,
                                                        Clock::time_point deadline)
{
    Time time = CurrentTime;
    if (! fetchServerTime (time, deadline))
        return false;

    XDeleteProperty (display, window, atoms.transferProperty);
    XConvertSelection (display, atoms.clipboard, target, atoms.transferProperty, window, time);

    // Answers to earlier requests that were given up carry their own time and are passed over.
    XEvent event;
    const bool notified = waitForEvent (event, deadline, [&] (const XEvent& e) {
        return e.type == SelectionNotify && e.xselection.requestor == window && e.xselection.selection == atoms.clipboard
            && e.xselection.target == target && e.xselection.time == time;
    });

    return notified && event.xselection.property == atoms.transferProperty && readTransferProperty (format, answer);
}

bool X11ClipboardBackend::Connection::readTransferProperty (int format, juce::MemoryBlock& answer)
{
    Atom type = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    // Never more than the largest block we accept: an owner offering more is refused.
    const long maximumLongs = (long) (ClipboardBackend::maximumDataSize / 4);
    const int status = XGetWindowProperty (display, window, atoms.transferProperty, 0, maximumLongs, True,
                                           AnyPropertyType, &type, &actualFormat, &count, &remaining, &data);

    // An incremental transfer (INCR) is refused as well; its owner gives up on its own.
    const bool accepted = ! broken && status == Success && type != None && type != atoms.incr
                       && actualFormat == format && remaining == 0;
    if (accepted)
    {
        // Xlib hands 32-bit items over as longs.
        const size_t itemSize = format == 32 ? sizeof (long) : (size_t) format / 8;
        answer.replaceAll (data, count * itemSize);
    }

    if (data != nullptr)
        XFree (data);
    if (! broken)
        XDeleteProperty (display, window, atoms.transferProperty);
    return accepted;
}

bool X11ClipboardBackend::Connection::fetchServerTime (Time& time, Clock::time_point deadline)
{
    // Appending nothing to a property of our window makes the server report the time of the change.
    XChangeProperty (display, window, atoms.timeProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);

    XEvent event;
    if (! waitForEvent (event, deadline, [this] (const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == atoms.timeProperty;
        }))
        return false;

    time = event.xproperty.time;
    return true;
}

bool X11ClipboardBackend::Connection::waitForEvent (XEvent& event, Clock::time_point deadline,
                                                    const std::function<bool (const XEvent&)>& accept)
{
    // Other events stay queued for the thread's loop.
    auto matches = [] (Display*, XEvent* e, XPointer arg) -> Bool {
        return (*reinterpret_cast<const std::function<bool (const XEvent&)>*> (arg)) (*e) ? True : False;
    };

    for (;;)
    {
        if (broken)
            return false;
        // Flushes our requests and reads whatever has arrived.
        if (XCheckIfEvent (display, &event, matches, reinterpret_cast<XPointer> (const_cast<std::function<bool (const XEvent&)>*> (&accept))))
            return true;
        if (broken)
            return false;

        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now()).count();
        if (left <= 0)
            return false;

        pollfd fd { ConnectionNumber (display), POLLIN, 0 };
        poll (&fd, 1, (int) left);
    }
}

Atom X11ClipboardBackend::Connection::atomFor (const std::string& type, bool createIfMissing)
{
    if (const auto known = typeAtoms.find (type); known != typeAtoms.end())
        return known->second;

    const Atom atom = XInternAtom (display, type.c_str(), createIfMissing ? False : True);
    if (atom != None && ! broken)
        typeAtoms[type] = atom;
    return broken ? None : atom;
}

size_t X11ClipboardBackend::Connection::largestAnswer() const
{
    // One ChangeProperty request carries the whole answer; its header takes 24 bytes.
    const long units = XExtendedMaxRequestSize (display) > 0 ? XExtendedMaxRequestSize (display) : XMaxRequestSize (display);
    const auto requestBytes = (size_t) units * 4;
    return juce::jmin (ClipboardBackend::maximumDataSize, requestBytes > 64 ? requestBytes - 64 : 0);
}

//==============================================================================
std::unique_ptr<X11ClipboardBackend> X11ClipboardBackend::open (int timeLimitMilliseconds)
{
    auto connection = Connection::open (timeLimitMilliseconds);
    if (connection == nullptr)
        return nullptr;
    return std::unique_ptr<X11ClipboardBackend> (new X11ClipboardBackend (std::move (connection)));
}

X11ClipboardBackend::X11ClipboardBackend (std::unique_ptr<Connection> openedConnection)
    : connection (std::move (openedConnection))
{
}

X11ClipboardBackend::~X11ClipboardBackend() = default;

std::shared_ptr<X11ClipboardBackend::Connection::Request> X11ClipboardBackend::Connection::makeRequest (Kind kind,
                                                                                                 const juce::String& type)
{
    auto request = std::make_shared<Request>();
    request->kind = kind;
    request->type = type.toStdString();
    request->frameworkWindow = juce::juce_messageWindowHandle;
    return request;
}

bool X11ClipboardBackend::isDataAvailable (const juce::String& type)
{
    return type.isNotEmpty() && connection->run (Connection::makeRequest (Connection::Kind::offers, type));
}

bool X11ClipboardBackend::setData (const juce::String& type, const juce::MemoryBlock& data)
{
    if (type.isEmpty() || data.getSize() > maximumDataSize)
        return false;

    auto request = Connection::makeRequest (Connection::Kind::store, type);
    request->bytes.replaceAll (data.getData(), data.getSize());
    return connection->run (request);
}

bool X11ClipboardBackend::getData (const juce::String& type, juce::MemoryBlock& data)
{
    data.reset();
    if (type.isEmpty())
        return false;

    auto request = Connection::makeRequest (Connection::Kind::fetch, type);
    if (! connection->run (request))
        return false;

    data = std::move (request->bytes); // the thread is done with it
    return true;
}

bool X11ClipboardBackend::ownsClipboard()
{
    return connection->run (Connection::makeRequest (Connection::Kind::owns, {}));
}
} // namespace platform
