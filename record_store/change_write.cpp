/*
 * Writes the changing stretches of a change set through functions that the caller hands in, and
 * takes them back when one fails. The parts from writtenParts point into the set's runs, so the
 * set must stay alive and unchanged until writeParts returns. After a failed write, putBackChanged
 * undoes what may have reached the file; finish runs last in either case.
 */
#include "change_write.h"

#include "end_request_hold.h"

#include <algorithm>

namespace mordwick {

namespace {

// Each byte of the parts that may differ from before now gets its value back, the last written
// first; those written with the value they held need none.
void putBackChanged(std::span<const RunPart> made, const PutBackByte& putBack, WriteOutcome& outcome)
{
    // The index drops between the comparison and the body: first 2 with count 3 visits bytes 4, 3,
    // 2.
    for (auto part = made.rbegin(); part != made.rend(); ++part)
        for (std::size_t byte = part->first + part->count; byte-- > part->first;) {
            const ByteChange change = part->run->at(byte);
            if (!change.writes())
                continue;
            try {
                putBack(change.offset, change.before);
                ++outcome.putBack;
            } catch (const RomError& error) {
                // Neither kind of failure ends the loop, so the remaining bytes still get their
                // values back.
                if (error.kind() == FailureKind::OutsideTheFile) {
                    outcome.cutAway.push_back(change.offset);
                    continue;
                }
                if (outcome.putBackFailure.empty())
                    outcome.putBackFailure = error.what();
                outcome.stillNew.push_back(change.offset);
            }
        }
    std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
    std::sort(outcome.cutAway.begin(), outcome.cutAway.end());
}

}

void WriteOutcome::failWith(const RomError& error)
{
    failure = error.what();
    kind = error.kind();
}

std::vector<RunPart> writtenParts(const ChangeSet& set)
{
    std::vector<RunPart> parts;
    for (const ChangeRun& run : set.runs()) {
        std::size_t first = 0;
        std::size_t end = run.size();
        while (first < end && run.before[first] == run.after[first])
            ++first;
        // Before 1 2 3 4 and after 1 9 3 8 give first 1 and count 3; a run that changes nothing
        // ends with first equal to end and yields no part.
        while (end > first && run.before[end - 1] == run.after[end - 1])
            --end;
        if (first < end)
            parts.push_back({&run, first, end - first});
    }
    return parts;
}

WriteOutcome writeParts(const std::vector<RunPart>& parts, const WriteBytes& write, const PutBackByte& putBack,
                        const std::function<void()>& finish)
{
    // Lives until the return, so it covers putting back and finish as well as the writes.
    const EndRequestHold hold;
    WriteOutcome outcome;
    // The parts that may have changed the file: those written, and what the failed one reached.
    std::vector<RunPart> changed;
    for (const RunPart& part : parts) {
        std::size_t reached = 0;
        try {
            write(part.offset(), part.after(), reached);
        } catch (const RomError& error) {
            outcome.failWith(error);
            if (error.kind() == FailureKind::Unconfirmed)
                reached = part.count;
            // Only the stretch that was reached is put back; the parts after it were never tried.
            if (reached > 0)
                changed.push_back({part.run, part.first, reached});
            break;
        }
        changed.push_back(part);
        outcome.written += part.count;
    }
    if (!outcome.failure.empty())
        putBackChanged(changed, putBack, outcome);
    if (!finish)
        return outcome;
    try {
        finish();
    } catch (const RomError& error) {
        // Nothing tells any more which of the bytes written or put back reached the file.
        if (outcome.failure.empty())
            outcome.failWith(error);
        outcome.unconfirmed = true;
        // Rebuilt from every changed part, since a byte counted as put back is now as uncertain as
        // the others.
        outcome.stillNew.clear();
        for (const RunPart& part : changed)
            for (std::size_t byte = part.first; byte < part.first + part.count; ++byte) {
                const ByteChange change = part.run->at(byte);
                if (change.writes()
                    && std::find(outcome.cutAway.begin(), outcome.cutAway.end(), change.offset) == outcome.cutAway.end())
                    outcome.stillNew.push_back(change.offset);
            }
        std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
    }
    return outcome;
}

}
