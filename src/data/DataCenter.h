#pragma once

#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace r58417_data
{
// The data root: owns the open library and the installed preset packs.
class DataCenter : public Singleton<DataCenter>, public juce::DeletedAtShutdown
{
public:
    DataCenter();
    ~DataCenter() override;

    LibraryData& getLibraryData() noexcept { return libraryData; }
    PresetLibrary& getPresetLibrary() noexcept { return presetLibrary; }

private:
    LibraryData libraryData;
    PresetLibrary presetLibrary;
};
} // namespace r58417_data
