#include "record_on_disk.h"

#include "image_opening.h"
#include "rom_error.h"

namespace mordwick {

RecordOnDisk lookAtRecord(const OpenImage& image, std::int64_t start)
{
    const std::optional<FileFacts> facts = factsAt(image.path);
    if (!facts)
        return {};
    RecordOnDisk look{facts->identity, std::nullopt};
    // Where a load would now read the table elsewhere in the file, the record is not where the
    // reader would read it: the look is as at another file, and the show that follows opens it anew.
    if (image.reader.isOpen() && facts->identity == image.reader.identity()
        && !tableLiesElsewhere(facts->size, image.reader.romStart())) {
        try {
            look.bytes = image.readRecord(start);
            return look;
        } catch (const RomError&) {
            // A record that cannot be read (the file cut short) is a look of its own; the show that
            // follows it says why.
        }
    }
    look.size = facts->size;
    look.modified = facts->modified;
    return look;
}

}
