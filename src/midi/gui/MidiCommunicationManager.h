#pragma once

#include "data/EditBufferSender.h"
#include "data/Singleton.h"
#include "midi/AsyncCurrentDataTransmitter.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

namespace r58417_data
{
class LibraryData;
}

namespace r58417_midi
{
// The one entry point for exchanges with the instrument (message thread).
//
// The eight modal exchanges run under the progress dialog and answer 0 (success) or 1 (failure,
// cancel or no connection); the reason is shown in the dialog only. Before the dialog opens, the
// background senders are stopped and their threads waited for, so an edit-buffer send in progress
// ends its transaction before the exchange's first request goes out.
//
// The three send operations hand the item being edited to its background sender; while a modal
// exchange runs they are ignored (the item is dropped, not deferred). The manager is the
// application's edit-buffer sender: it installs itself when it is created.
class MidiCommunicationManager : public Singleton<MidiCommunicationManager>,
                                 public juce::DeletedAtShutdown,
                                 public r58417_data::EditBufferSender
{
public:
    MidiCommunicationManager();
    ~MidiCommunicationManager() override;

    int receiveLibrary (r58417_data::LibraryData& library);
    int writeLibrary (r58417_data::LibraryData& library);
    int receiveSelectedPrograms (std::vector<int> programNumbers, r58417_data::LibraryData& library);
    int writeSelectedPrograms (std::vector<int> programNumbers, r58417_data::LibraryData& library);
    int receiveTuneScale (const int& slot, r58417_data::TuneScaleData& scale);
    int writeTuneScale (const int& slot, r58417_data::TuneScaleData& scale);
    int receiveTuneOct (const int& slot, r58417_data::TuneOctData& octave);
    int writeTuneOct (const int& slot, r58417_data::TuneOctData& octave);

    void sendCurrentProgram (const r58417_data::ProgramData& program) override;
    void sendCurrentTuneScale (const r58417_data::TuneScaleData& scale) override;
    void sendCurrentTuneOct (const r58417_data::TuneOctData& octave) override;

    bool isBusy() const noexcept { return busy; }

    // Shows one exchange modally and answers 0 or 1. The progress dialog unless replaced (tests
    // put a stand-in here; an empty function puts the dialog back).
    using ModalProcessRunner = std::function<int (const juce::String& title, midi::MidiCommunicationProcess& process)>;
    void setModalProcessRunner (ModalProcessRunner runner);

    AsyncCurrentProgramTransmitter& getProgramTransmitter() noexcept { return programTransmitter; }
    AsyncCurrentTuneScaleTransmitter& getTuneScaleTransmitter() noexcept { return tuneScaleTransmitter; }
    AsyncCurrentTuneOctTransmitter& getTuneOctTransmitter() noexcept { return tuneOctTransmitter; }

private:
    int runModalExchange (std::unique_ptr<midi::MidiCommunicationProcess> process);
    void stopBackgroundSenders();

    AsyncCurrentProgramTransmitter programTransmitter;
    AsyncCurrentTuneScaleTransmitter tuneScaleTransmitter;
    AsyncCurrentTuneOctTransmitter tuneOctTransmitter;
    bool busy = false;
    ModalProcessRunner modalProcessRunner;

    JUCE_DECLARE_NON_COPYABLE (MidiCommunicationManager)
};
} // namespace r58417_midi
