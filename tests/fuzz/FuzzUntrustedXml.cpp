// Any bytes as an XML document from outside: no hang, no crash, memory bounded.
#include "data/UntrustedXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* bytes, size_t size)
{
    const auto element = data::parseUntrustedXmlBytes (bytes, size, (size & 1) != 0);
    // Element and attribute names are pooled process-wide; forget them between inputs.
    juce::StringPool::getGlobalPool().garbageCollect();
    return 0;
}
