#pragma once

#include "change_set.h"
#include "change_write.h"
#include "history.h"
#include "image_table.h"

#include <optional>
#include <vector>

namespace mordwick {

struct OpenImage;

// The change set that takes back the last steps undoable entries (all of them, when there are
// fewer), labelled "Undo <the newest one's label>": for each byte that they changed, before as the
// history says the disk holds it now (the newest one's after) and after as it was before the
// oldest of them. Empty when there is nothing to undo.
ChangeSet undoSet(const History& history, int steps);
// The same for the next steps redoable entries, labelled "Redo <the oldest one's label>": before
// as the history says the disk holds it (the oldest one's before), after as the newest left it.
ChangeSet redoSet(const History& history, int steps);

// An undo or a redo as the disk holds the image now, to be applied with applyStep.
struct StepPlan {
    EntryKind kind = EntryKind::Undo; // or Redo
    std::vector<int> entries;         // the entry's "of": newest first for an undo, oldest first for a redo
    // undoSet or redoSet with before as the disk holds each byte now, so that applying it
    // holds those values and writes only where they still stand.
    ChangeSet set;
    // The bytes that the disk holds otherwise than the history says, which the set writes over:
    // another program changed them after those entries. Before as the history says, after as
    // found. When there are any, the user is asked (message::overOtherProgramQuestion) before
    // applyStep.
    std::vector<ByteChange> changedOutside;
    // The file offset of the image's table, after a copier header when it has one.
    std::int64_t tableStart = kTableStart;
};
// None when there is nothing to undo or redo. Throws RomError when the bytes cannot be read.
std::optional<StepPlan> planUndo(const History& history, const OpenImage& image, int steps);
std::optional<StepPlan> planRedo(const History& history, const OpenImage& image, int steps);

// The question's facts: the records' fields among changedOutside, and its places outside the table.
std::vector<CellDifference> cellsChangedOutside(const StepPlan& plan);
std::vector<std::int64_t> placesChangedOutside(const StepPlan& plan);

// applyWithHistory for the plan: an entry of its kind naming its entries. A change on disk since
// the plan was made refuses it (outcome.changedOnDisk), as a save is refused: plan again.
WriteOutcome applyStep(History& history, const OpenImage& image, const FileIdentity& readFrom, const StepPlan& plan);

}
