#pragma once

#include "data/Data.h"
#include "data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace r58417_data
{
// The description of a preset pack, as its information document holds it.
class PresetInformation
{
public:
    PresetInformation() = default;
    PresetInformation (const PresetInformation&) = default;
    PresetInformation& operator= (const PresetInformation&) = default;
    virtual ~PresetInformation();

    // Empty texts, Version 0, NumOfProg 200.
    void clear();

    const juce::String& getDataID() const noexcept { return dataID; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getAuthor() const noexcept { return author; }
    const juce::String& getCopyright() const noexcept { return copyright; }
    const juce::String& getDate() const noexcept { return date; }
    const juce::String& getPrefix() const noexcept { return prefix; }
    int32_t getVersion() const noexcept { return version; }
    int32_t getNumOfProg() const noexcept { return numOfProg; }

    void setDataID (const juce::String& text) { dataID = text; }
    void setName (const juce::String& text) { name = text; }
    void setAuthor (const juce::String& text) { author = text; }
    void setCopyright (const juce::String& text) { copyright = text; }
    void setDate (const juce::String& text) { date = text; }
    void setPrefix (const juce::String& text) { prefix = text; }
    void setVersion (int32_t value) noexcept { version = value; }
    void setNumOfProg (int32_t value) noexcept { numOfProg = value; }

    static constexpr int32_t defaultNumOfProg = 200;

private:
    juce::String dataID, name, author, copyright, date, prefix;
    int32_t version = 0;
    int32_t numOfProg = defaultNumOfProg;
};

// One installed preset pack: 200 programs and their description. Packs are read-only to the user.
class PresetData : public data::Data
{
public:
    static constexpr int numPrograms = 200;

    PresetData();
    // Copies the programs and the description; the copy's spare is a fresh initial program.
    PresetData (const PresetData& other);
    PresetData& operator= (const PresetData& other);
    ~PresetData() override;

    // Records back to the initial program (their texts stay) and the description cleared.
    void initialize();

    // Program n for 0 to 199; otherwise a diagnostic line and the spare program.
    ProgramData& getProgramData (int n);
    const ProgramData& getProgramData (int n) const;

    PresetInformation& getPresetInformation() noexcept { return information; }
    const PresetInformation& getPresetInformation() const noexcept { return information; }

private:
    std::array<ProgramData, numPrograms> programs;
    PresetInformation information;
    ProgramData spareProgram;
};

// The installed preset packs in the order they were added.
class PresetLibrary : public data::Data
{
public:
    PresetLibrary();
    ~PresetLibrary() override;

    int size() const noexcept { return (int) presets.size(); }
    // Pack i, or without a message the spare pack for any other i.
    PresetData& getPresetData (int i);
    const PresetData& getPresetData (int i) const;
    void addPresetData (const PresetData& preset);
    void clear();

private:
    std::vector<PresetData> presets;
    PresetData sparePreset;
};
} // namespace r58417_data
