#pragma once

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

// Base of every process-wide object: one instance per class, created on first use on the message
// thread. Derive as `class X : public Singleton<X>` (and from juce::DeletedAtShutdown when X is to be
// deleted at shutdown; the shutdown list then deletes the objects in reverse order of creation).
//
// Deleting the instance clears the instance pointer, so the next getInstance creates a fresh object
// (tests recreate process-wide objects this way). Code that only wants to leave an object alone
// when it is gone, such as an observer unregistering in its destructor while the shutdown list is
// being emptied, asks getInstanceWithoutCreating instead of getInstance:
//
//     if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
//         broadcaster->removeListener (this);
//
// No lock: process-wide objects that worker threads reach are created on the message thread before
// any worker starts.
template <class T>
class Singleton
{
public:
    virtual ~Singleton()
    {
        // A short-lived local object of the class must not forget the real instance.
        if (registeredBase == this)
        {
            instance = nullptr;
            registeredBase = nullptr;
        }
    }

    // The instance, created with T's default constructor when there is none. A constructor may
    // ask for other process-wide objects, never for its own class.
    static T* getInstance()
    {
        if (instance == nullptr)
        {
            if (beingCreated)
            {
                jassertfalse; // T's constructor asked for its own instance
                return nullptr;
            }

            assertCreatedOnTheMessageThread();
            beingCreated = true;
            auto* created = new T();
            beingCreated = false;
            instance = created;
            registeredBase = created;
        }

        return instance;
    }

    // The instance when it exists, or nullptr; never creates one.
    static T* getInstanceWithoutCreating() noexcept { return instance; }

    static bool hasInstance() noexcept { return instance != nullptr; }

protected:
    Singleton() = default;

private:
    // There is no lock: an object that a worker thread uses must already exist when the worker
    // starts. Debug builds stop at once when a first use happens off the message thread.
    static void assertCreatedOnTheMessageThread()
    {
       #if JUCE_DEBUG
        const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        if (messageManager != nullptr && ! messageManager->isThisTheMessageThread())
        {
            std::fprintf (stderr, "A process-wide object was created off the message thread\n");
            std::abort();
        }
       #endif
    }

    // The instance as T for callers and as this base for the comparison in the destructor, where
    // the T part is already gone.
    static inline T* instance = nullptr;
    static inline Singleton* registeredBase = nullptr;
    static inline bool beingCreated = false;

    JUCE_DECLARE_NON_COPYABLE (Singleton)
};
