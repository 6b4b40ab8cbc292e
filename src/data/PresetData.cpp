/*
 * Holds preset packs by value and answers an index out of range with a spare object, so the
 * getters can return a reference for any index. The const getters reuse the non-const ones through
 * a cast and change nothing themselves.
 */
#include "data/PresetData.h"

#include "data/IndexedMember.h"

namespace r58417_data
{
PresetInformation::~PresetInformation() = default;

void PresetInformation::clear()
{
    *this = PresetInformation();
}

//==============================================================================
PresetData::PresetData() = default;

PresetData::PresetData (const PresetData& other)
    : data::Data(), programs (other.programs), information (other.information)
{
}

// spareProgram keeps its own content here, since it is no part of the pack.
PresetData& PresetData::operator= (const PresetData& other)
{
    programs = other.programs;
    information = other.information;
    return *this;
}

PresetData::~PresetData() = default;

void PresetData::initialize()
{
    for (auto& program : programs)
        program.initialize();
    information.clear();
}

ProgramData& PresetData::getProgramData (int n)
{
    return data::memberOrSpare (programs, spareProgram, n, "Preset Program");
}

const ProgramData& PresetData::getProgramData (int n) const
{
    return const_cast<PresetData&> (*this).getProgramData (n);
}

//==============================================================================
PresetLibrary::PresetLibrary() = default;
PresetLibrary::~PresetLibrary() = default;

PresetData& PresetLibrary::getPresetData (int i)
{
    // The cast turns a negative index into a huge one, so one comparison covers both ends.
    if ((unsigned int) i < presets.size())
        return presets[(size_t) i];
    return sparePreset;
}

const PresetData& PresetLibrary::getPresetData (int i) const
{
    return const_cast<PresetLibrary&> (*this).getPresetData (i);
}

void PresetLibrary::addPresetData (const PresetData& preset)
{
    // Growth can move the packs, so references from getPresetData must not be kept across this
    // call.
    presets.push_back (preset);
}

void PresetLibrary::clear()
{
    presets.clear();
}
} // namespace r58417_data
