#pragma once

#include "image_table.h"
#include "open_image.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace mordwick {

// Everything File > Load reads, read and checked before the window takes any of it.
struct LoadedImage {
    OpenImage image;     // the image held open for reading, the keys and the name list
    ImageTable table;    // its whole table as the load read it
    QStringList entries; // the record selector's texts: entry i names record i
};

struct LoadResult {
    std::optional<LoadedImage> loaded;
    QString error; // without loaded: the whole sentence that tells the user what failed and why
};

// Opens the image at romPath, reads the name list at namesPath and names every record by its
// sprite number. Every failure, running out of memory too, comes back as the error sentence;
// nothing is kept open then.
LoadResult loadImage(const QString& romPath, const QString& namesPath);

}
