#pragma once

#include "change_set.h"
#include "change_write.h"
#include "file_identity.h"
#include "history.h"

#include <vector>

namespace mordwick {

struct OpenImage;

// applyChanges (change_apply.h) with the image's history kept, which the editor and the companion
// call in its place. Under the history's own lock, held until the end: when the table on disk is
// not what the history's last entry left, an Outside entry first records its bytes as they are
// now; then the set's entry (its kind, the entries that it names, the bytes that it changes, the
// table's SHA-256 before and after) is appended and flushed to the disk before the first byte of
// the image is written; then the set is applied; when that wrote nothing or put back what it wrote
// (refused for bytes changed on disk, or failed), a Failed line says so, with why. A set that writes
// nothing touches neither file. The history is made at the first change. When it cannot be made,
// read or written, nothing is written to the image and that is the outcome's failure.
WriteOutcome applyWithHistory(History& history, const OpenImage& image, const FileIdentity& readFrom,
                              const ChangeSet& set);
// The same for an entry of another kind (Undo, Redo) naming entries: refused, with nothing
// written, when it no longer fits what the history holds (another program undid or changed since).
WriteOutcome applyWithHistory(History& history, const OpenImage& image, const FileIdentity& readFrom, const ChangeSet& set,
                              EntryKind kind, const std::vector<int>& of);

// Whether the image's table is as its history's last entry left it; true without a history. At a
// load, false is worth telling (message::changedSinceHistory): another program changed the image
// since, or the last change did not finish. Throws RomError.
bool tableAsHistoryLeft(const History& history, const OpenImage& image);

}
