/*
 * Builds the factory pack in code and, separately, hands out the copy embedded in the binary. The
 * two functions share no state, so a change to the builder reaches the embedded copy only once the
 * resource file is written again.
 */
#include "files/FactoryPresetPack.h"

#include "data/PresetData.h"

#if TONVARIUM_HAS_RESOURCES
 #include "TonvariumBinaryData.h"
#endif

namespace r58417_file
{
namespace
{
// resources/FactoryPreset.qltnpreset, as the binary-data generator names it.
[[maybe_unused]] constexpr const char* embeddedResourceName = "FactoryPreset_qltnpreset";
} // namespace

r58417_data::PresetData makeFactoryPresetPack()
{
    r58417_data::PresetData pack;
    auto& information = pack.getPresetInformation();
    information.setDataID (factoryPresetDataID);
    information.setName (factoryPresetDataID);
    information.setAuthor ("ZARN");
    information.setCopyright ("ZARN");
    information.setDate ("2026/12/18");
    information.setPrefix ("");
    information.setVersion (1);
    information.setNumOfProg (100); // the preset window lists the first 100

    // The slot index is zero-based but the names count from 1, padded to three digits: "Factory
    // 001" to "Factory 200".
    for (int i = 0; i < 200; ++i)
    {
        auto& program = pack.getProgramData (i);
        program.initialize();
        program.setProgramName ("Factory " + juce::String (i + 1).paddedLeft ('0', 3));
        program.getProgramInformation().setProgrammer ("ZARN");
    }

    return pack;
}

juce::MemoryBlock getEmbeddedFactoryPresetPack()
{
#if TONVARIUM_HAS_RESOURCES
    int size = 0;

    // An unknown resource name yields null and so an empty block; otherwise the returned block
    // holds its own copy of the bytes.
    if (const auto* data = TonvariumBinaryData::getNamedResource (embeddedResourceName, size))
        return { data, (size_t) size };

    return {};
#else
    return {};
#endif
}
} // namespace r58417_file
