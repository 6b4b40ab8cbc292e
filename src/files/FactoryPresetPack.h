#pragma once

#include <juce_core/juce_core.h>

namespace r58417_data
{
class PresetData;
}

namespace r58417_file
{
// The factory preset pack the program installs into an empty store on its first start: 200
// programs of its own (initial programs with distinct names) and its preset information.
// tools/MakeFactoryPresetPack writes it to resources/, from where it is embedded in the program.
r58417_data::PresetData makeFactoryPresetPack();

// The embedded file of that pack; empty when the program was built without resources.
juce::MemoryBlock getEmbeddedFactoryPresetPack();

inline constexpr const char* factoryPresetDataID = "Factory Preset";
} // namespace r58417_file
