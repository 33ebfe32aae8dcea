#include "record_write.h"

#include "end_request_hold.h"

#include <algorithm>

namespace mordwick {

namespace {

// Each byte that may differ from before now gets its value back; the ones that do not are kept.
void putBack(const std::vector<ByteToWrite>& changed, std::span<const std::uint8_t> before, const WriteRecordByte& write,
             RecordWriteOutcome& outcome)
{
    for (auto byte = changed.rbegin(); byte != changed.rend(); ++byte) {
        const std::uint8_t old = before[static_cast<std::size_t>(byte->recordByte)];
        if (byte->value == old)
            continue;
        try {
            write(byte->recordByte, old);
            ++outcome.putBack;
        } catch (const RomError& error) {
            if (outcome.putBackFailure.empty())
                outcome.putBackFailure = error.what();
            outcome.stillNew.push_back(byte->recordByte);
        }
    }
    std::sort(outcome.stillNew.begin(), outcome.stillNew.end());
}

}

void RecordWriteOutcome::failWith(const RomError& error)
{
    failure = error.what();
    replaced = dynamic_cast<const RomReplacedError*>(&error) != nullptr;
}

RecordWriteOutcome writeRecord(const std::vector<ByteToWrite>& writes, std::span<const std::uint8_t> before,
                               const WriteRecordByte& write)
{
    const EndRequestHold hold;
    RecordWriteOutcome outcome;
    std::size_t changed = 0;
    try {
        for (const ByteToWrite& byte : writes) {
            write(byte.recordByte, byte.value);
            changed = ++outcome.written;
        }
        return outcome;
    } catch (const RomUnconfirmedWriteError& error) {
        outcome.failWith(error);
        changed = outcome.written + 1;
    } catch (const RomError& error) {
        outcome.failWith(error);
    }
    putBack({writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(changed)}, before, write, outcome);
    return outcome;
}

}
