#pragma once

#include "data/EditBufferSender.h"
#include "data/ProgramData.h"

#include <juce_core/juce_core.h>

namespace testsupport
{
// Stands in for the background senders while it lives: the names of the programs handed over for
// the instrument's edit buffer, in order. Tunings handed over are ignored.
struct RecordingEditBufferSender : r58417_data::EditBufferSender
{
    RecordingEditBufferSender() { install (this); }
    ~RecordingEditBufferSender() override { install (nullptr); }
    void sendCurrentProgram (const r58417_data::ProgramData& program) override { names.add (program.getProgramName().trim()); }
    void sendCurrentTuneScale (const r58417_data::TuneScaleData&) override {}
    void sendCurrentTuneOct (const r58417_data::TuneOctData&) override {}
    juce::StringArray names;
};
} // namespace testsupport
