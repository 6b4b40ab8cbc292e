/*
 * Tests three broadcasters that gather changes and tell listeners in a later message loop pass.
 * Log structs register themselves for the length of a test and collect what a pass delivers, so a
 * test makes several changes, runs the loop and counts the entries. The edited flag is also tested
 * without listeners, through the generation numbers that tie undo and redo to the last save.
 */
#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using application::DataEditStatus;
using application::LastSavedFileStatus;

namespace
{
// Keeps the delivered values in order, which shows both how many passes ran and what the flag was
// in each.
struct EditLog : application::DataEditStatusListener
{
    EditLog() { DataEditStatus::getInstance()->addListener (this); }
    ~EditLog() override { DataEditStatus::getInstance()->removeListener (this); }
    void dataEditStatusChanged (const bool& edited) override { values.push_back (edited); }
    std::vector<bool> values;
};

struct FileLog : application::LastSavedFileStatusListener
{
    FileLog() { LastSavedFileStatus::getInstance()->addListener (this); }
    ~FileLog() override { LastSavedFileStatus::getInstance()->removeListener (this); }
    void lastSavedFileChanged (const juce::File& file) override { files.add (file.getFullPathName()); }
    juce::StringArray files;
};

struct PreferencesLog : application::PreferencesDataChangeBroadcasterObserver
{
    PreferencesLog() { application::PreferencesDataChangeBroadcaster::getInstance()->addListener (this); }
    ~PreferencesLog() override { application::PreferencesDataChangeBroadcaster::getInstance()->removeListener (this); }
    void preferencesDataChanged() override { ++calls; }
    int calls = 0;
};

// Lets every pending pass run.
void finishEvent() { testsupport::runMessageLoopFor (30); }
} // namespace

TEST (DataEditStatus, OnePassPerEventWithTheFlagAsItIsThen)
{
    EditLog log;
    auto& status = *DataEditStatus::getInstance();
    EXPECT_FALSE (status.isEdited());

    status.setEdited();
    status.setEdited();
    finishEvent();
    EXPECT_EQ (log.values, (std::vector<bool> { true }));

    // Three changes that end in false are delivered as one false; the true in between is not
    // reported.
    status.clearEdited();
    status.setEdited();
    status.clearEdited();
    finishEvent();
    EXPECT_EQ (log.values, (std::vector<bool> { true, false }));

    status.clearEdited(); // no change, no pass
    finishEvent();
    EXPECT_EQ (log.values.size(), 2u);
}

TEST (DataEditStatus, EditedMeansDiffersFromTheLastSavePoint)
{
    auto& status = *DataEditStatus::getInstance();

    // Edit, save, undo: the library no longer matches its file.
    const auto beforeEdit = status.getGeneration();
    const auto afterEdit = status.advanceGeneration();
    EXPECT_TRUE (status.isEdited());
    // Saving remembers the current generation, and edited then means that the current one differs
    // from it. Undo and redo can thus turn the flag on or off in either direction.
    status.markSaved();
    EXPECT_FALSE (status.isEdited());
    status.setGeneration (beforeEdit);
    EXPECT_TRUE (status.isEdited());
    status.setGeneration (afterEdit); // redo back to what was saved
    EXPECT_FALSE (status.isEdited());

    // Undo to the save point, then a different edit: a generation is never handed out twice.
    status.setGeneration (beforeEdit);
    status.markSaved();
    const auto otherEdit = status.advanceGeneration();
    // If numbering went on from the restored generation, this edit would get the number of the
    // undone one. A file saved at that number would then look up to date although the content
    // differs.
    EXPECT_NE (otherEdit, afterEdit);
    EXPECT_TRUE (status.isEdited());
    status.setGeneration (beforeEdit);
    EXPECT_FALSE (status.isEdited());
}

TEST (LastSavedFileStatus, ASameFileRequestsNoPass)
{
    FileLog log;
    auto& status = *LastSavedFileStatus::getInstance();
    EXPECT_FALSE (status.hasFile());

    const auto file = juce::File ("/tmp/library.qtlib");
    status.setFile (file);
    finishEvent();
    // A separate File object with an equal path, so the comparison must go by path and not by
    // object.
    status.setFile (juce::File ("/tmp/library.qtlib"));
    finishEvent();
    EXPECT_EQ (log.files, juce::StringArray { file.getFullPathName() });
    EXPECT_TRUE (status.hasFile());

    // An empty File is a change like any other: it brings a second pass and leaves the status
    // without a file.
    status.setFile (juce::File());
    finishEvent();
    EXPECT_FALSE (status.hasFile());
    EXPECT_EQ (log.files.size(), 2);
}

TEST (PreferencesDataChangeBroadcaster, SeveralNotificationsGiveOnePass)
{
    PreferencesLog log;
    // The three calls fall in one event and carry no value, so a single pass serves them.
    for (int i = 0; i < 3; ++i)
        application::PreferencesDataChangeBroadcaster::getInstance()->notify();
    finishEvent();
    EXPECT_EQ (log.calls, 1);
}
