#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"
#include "data/TuneKinds.h"
#include "data/TuneRecord.h"

#include <juce_core/juce_core.h>

namespace r58417_data
{
// A user scale or user octave with the librarian's texts: what the two records share. Kind gives
// the note count, the information class and the tags; TuneScaleData and TuneOctData add the names
// of their own operations, and code written once for both kinds uses the names here.
template <class Kind>
class TuneData : public data::Data, private data::SerializableData, public TuneRecord<Kind::numNotes>
{
    using Record = TuneRecord<Kind::numNotes>;

public:
    using Information = typename Kind::Information;
    static constexpr const TuneTags& tags = Kind::tags;

    TuneData() = default;
    TuneData (const TuneData&) = default;
    TuneData& operator= (const TuneData&) = default;
    ~TuneData() override = default;

    data::SerializedData serialize() const override;
    // The digest is recomputed whatever the container held.
    bool deserialize (const data::SerializedData& container) override;

    // The identity record; the texts stay.
    void initialize() { this->initializeRecord(); }
    // The other record's bytes and digest; the texts stay.
    void copyBinaryFrom (const TuneData& other) { this->copyRecordFrom (other); }

    // Whole-record stores: binarySize bytes, or the start of a block (the rest 0 when it is short).
    using Record::setBinary;
    using Record::setBinaryFromMemory;
    juce::uint8* getBinary() noexcept { return this->record.data(); }
    const juce::uint8* getBinary() const noexcept { return this->record.data(); }

    Information& getInformation() noexcept { return information; }
    const Information& getInformation() const noexcept { return information; }

private:
    Information information;
};
} // namespace r58417_data
