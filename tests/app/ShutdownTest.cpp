/*
 * Runs five creators in each of their possible orders and empties JUCE's shutdown list after each
 * round. Every creator makes at least one process-wide object and gives it work: a transaction, a
 * notification, a new edit generation, an open modal scope or a changed preference. The two
 * observers and the scope stay alive until the list is empty, and the round ends by checking that
 * none of the five singletons exists again.
 */
#include "data/ApplicationUndoManager.h"
#include "data/DataEditStatus.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PreferencesData.h"
#include "data/ModalDialogState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
struct NoAction : juce::UndoableAction
{
    bool perform() override { return true; }
    bool undo() override { return true; }
};

// Observers that outlive the process-wide objects, as windows may at shutdown.
struct DataObserver : data::DataChangeObserver
{
    DataObserver() { data::DataChangeBroadcaster::getInstance()->addListener (this); }
    ~DataObserver() override
    {
        // Asking without creating matters here: getInstance() after the shutdown list has run
        // would make a new broadcaster, and the hasInstance() checks at the end of the round would
        // fail.
        if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
            broadcaster->removeListener (this);
    }
    void dataChanged() override {}
};

struct EditObserver : application::DataEditStatusListener
{
    EditObserver() { application::DataEditStatus::getInstance()->addListener (this); }
    ~EditObserver() override
    {
        if (auto* status = application::DataEditStatus::getInstanceWithoutCreating())
            status->removeListener (this);
    }
    void dataEditStatusChanged (const bool&) override {}
};
} // namespace

// Every order of creating the objects, each with work pending when the shutdown list is emptied:
// AddressSanitizer reports any object touched after its deletion.
TEST (Shutdown, EveryCreationOrderIsClean)
{
    std::unique_ptr<DataObserver> dataObserver;
    std::unique_ptr<EditObserver> editObserver;
    std::unique_ptr<ui::ModalDialogScope> scope;

    std::vector<std::function<void()>> creators = {
        [] {
            auto& undoManager = *application::ApplicationUndoManager::getInstance();
            undoManager.beginNewTransaction ("Edit");
            undoManager.perform (new NoAction());
        },
        [&] { dataObserver = std::make_unique<DataObserver>(); data::DataChangeBroadcaster::getInstance()->notify(); },
        [&] { editObserver = std::make_unique<EditObserver>(); application::DataEditStatus::getInstance()->advanceGeneration(); },
        [&] { scope = std::make_unique<ui::ModalDialogScope>(); },
        [] { r58417_preferences::PreferencesData::getInstance()->setIntValue ("ProgramListHeight", 25); },
    };

    // Starts in ascending order, because next_permutation() stops after the highest order; from a
    // later start the lower ones would be skipped.
    std::vector<size_t> order (creators.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;

    int orders = 0;
    do
    {
        for (const auto index : order)
            creators[index]();

        // The singletons go first and their users second, so the three resets below run against
        // objects that are already deleted.
        juce::DeletedAtShutdown::deleteAll();
        dataObserver.reset();
        editObserver.reset();
        scope.reset();

        EXPECT_FALSE (application::ApplicationUndoManager::hasInstance());
        EXPECT_FALSE (data::DataChangeBroadcaster::hasInstance());
        EXPECT_FALSE (application::DataEditStatus::hasInstance());
        EXPECT_FALSE (ui::ModalDialogState::hasInstance());
        EXPECT_FALSE (r58417_preferences::PreferencesData::hasInstance());
        ++orders;
    } while (std::next_permutation (order.begin(), order.end()));

    // Five creators have 5 * 4 * 3 * 2 * 1 = 120 orders.
    EXPECT_EQ (orders, 120);
}
