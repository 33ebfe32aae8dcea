#include "record_on_disk.h"

#include "platform_file.h"
#include "rom_error.h"

namespace mordwick {

RecordOnDisk lookAtRecord(const OpenImage& image, std::int64_t start)
{
    RecordOnDisk look{identityAt(image.path), std::nullopt};
    if (!look.file || !image.reader.isOpen() || *look.file != image.reader.identity())
        return look;
    try {
        look.bytes = image.readRecord(start);
    } catch (const RomError&) {
        // A record that cannot be read (the file cut short) is a look of its own; the show that
        // follows it says why.
    }
    return look;
}

}
