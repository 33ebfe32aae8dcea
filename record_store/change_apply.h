#pragma once

#include "change_set.h"
#include "change_write.h"
#include "file_identity.h"

namespace mordwick {

struct OpenImage;

// The one way a change set reaches an image: into the file readFrom, which image holds and its
// path still names, through one handle opened for this set and one checked close, all or nothing.
// While the bytes are compared and written, the file is locked against the other writers of this
// program. Just before the first write, every byte of the set is compared with the disk: when one
// no longer holds its before value, nothing is written and the outcome lists them; when one is no
// longer in the file at all, nothing is written and that is the failure. A set that writes nothing
// opens nothing. A request to end the program waits until the writes and any putting back are
// done.
WriteOutcome applyChanges(const OpenImage& image, const FileIdentity& readFrom, const ChangeSet& set);

}
