#include "change_write.h"

#include "end_request_hold.h"

#include <algorithm>

namespace mordwick {

namespace {

// Each byte that may differ from before now gets its value back; those written with the value they
// held need none.
void putBackChanged(const std::vector<ByteChange>& changed, const PutBackByte& putBack, WriteOutcome& outcome)
{
    for (auto byte = changed.rbegin(); byte != changed.rend(); ++byte) {
        if (!byte->writes())
            continue;
        try {
            putBack(byte->offset, byte->before);
            ++outcome.putBack;
        } catch (const RomError& error) {
            if (error.kind() == FailureKind::OutsideTheFile) {
                outcome.cutAway.push_back(byte->offset);
                continue;
            }
            if (outcome.putBackFailure.empty())
                outcome.putBackFailure = error.what();
            outcome.stillNew.push_back(byte->offset);
        }
    }
    std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
    std::sort(outcome.cutAway.begin(), outcome.cutAway.end());
}

std::size_t writtenIn(ChangeRun run)
{
    return static_cast<std::size_t>(std::count_if(run.begin(), run.end(), [](const ByteChange& change) { return change.writes(); }));
}

}

void WriteOutcome::failWith(const RomError& error)
{
    failure = error.what();
    kind = error.kind();
}

std::vector<ChangeRun> sideBySideRuns(std::span<const ByteChange> changes)
{
    std::vector<ChangeRun> runs;
    std::size_t first = 0;
    while (first < changes.size()) {
        std::size_t end = first + 1;
        while (end < changes.size() && changes[end].offset == changes[end - 1].offset + 1)
            ++end;
        runs.push_back(changes.subspan(first, end - first));
        first = end;
    }
    return runs;
}

std::vector<ChangeRun> writtenRuns(std::span<const ByteChange> changes)
{
    std::vector<ChangeRun> runs;
    for (ChangeRun run : sideBySideRuns(changes)) {
        while (!run.empty() && !run.front().writes())
            run = run.subspan(1);
        while (!run.empty() && !run.back().writes())
            run = run.first(run.size() - 1);
        if (!run.empty())
            runs.push_back(run);
    }
    return runs;
}

WriteOutcome writeRuns(const std::vector<ChangeRun>& runs, const WriteRun& write, const PutBackByte& putBack,
                       const std::function<void()>& finish)
{
    const EndRequestHold hold;
    WriteOutcome outcome;
    std::vector<ByteChange> made;
    std::vector<std::uint8_t> bytes;
    for (const ChangeRun run : runs) {
        bytes.clear();
        for (const ByteChange& change : run)
            bytes.push_back(change.after);
        try {
            write(run.front().offset, bytes);
        } catch (const RomError& error) {
            outcome.failWith(error);
            // A run of many bytes may have reached the file in part, and a close that failed after it
            // leaves unknown what did.
            const bool reachedNothing = error.kind() == FailureKind::OutsideTheFile
                                        || (run.size() == 1 && error.kind() != FailureKind::Unconfirmed);
            if (!reachedNothing)
                made.insert(made.end(), run.begin(), run.end());
            break;
        }
        made.insert(made.end(), run.begin(), run.end());
        outcome.written += writtenIn(run);
    }
    if (!outcome.failure.empty())
        putBackChanged(made, putBack, outcome);
    if (!finish)
        return outcome;
    try {
        finish();
    } catch (const RomError& error) {
        // Nothing tells any more which of the bytes written or put back reached the file.
        if (outcome.failure.empty())
            outcome.failWith(error);
        outcome.unconfirmed = true;
        outcome.stillNew.clear();
        for (const ByteChange& byte : made)
            if (byte.writes() && std::find(outcome.cutAway.begin(), outcome.cutAway.end(), byte.offset) == outcome.cutAway.end())
                outcome.stillNew.push_back(byte.offset);
        std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
    }
    return outcome;
}

}
