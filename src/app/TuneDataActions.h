#pragma once

#include "app/LibraryEditAction.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <array>

namespace r58417_action
{
// Replaces library user octave octaveIndex (record, information texts and digest).
class SetTuneOctDataAction : public LibraryEditAction
{
public:
    SetTuneOctDataAction (int octaveIndex, const r58417_data::TuneOctData& newOctave);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 180; }

private:
    int octaveIndex;
    r58417_data::TuneOctData newOctave;
    r58417_data::TuneOctData savedOctave;
};

// Stores the user-octave edit buffer, as it is when the action is made, into library user octave
// octaveIndex and sends it to the instrument while the micro-tuning tab is shown.
class SetTuneOctEditAction : public LibraryEditAction
{
public:
    explicit SetTuneOctEditAction (int octaveIndex);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 128; }

private:
    int octaveIndex;
    std::array<juce::uint8, r58417_data::tuneOctBinarySize> editBytes {};
    r58417_data::TuneOctData savedOctave;
};

// Replaces library user scale scaleIndex (record, information texts and digest).
class SetTuneScaleDataAction : public LibraryEditAction
{
public:
    SetTuneScaleDataAction (int scaleIndex, const r58417_data::TuneScaleData& newScale);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 868; }

private:
    int scaleIndex;
    r58417_data::TuneScaleData newScale;
    r58417_data::TuneScaleData savedScale;
};

// Stores the user-scale edit buffer, as it is when the action is made, into library user scale
// scaleIndex and sends it to the instrument while the micro-tuning tab is shown.
class SetTuneScaleEditAction : public LibraryEditAction
{
public:
    explicit SetTuneScaleEditAction (int scaleIndex);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 820; }

private:
    int scaleIndex;
    std::array<juce::uint8, r58417_data::tuneScaleBinarySize> editBytes {};
    r58417_data::TuneScaleData savedScale;
};
} // namespace r58417_action
