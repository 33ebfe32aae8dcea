/*
 * Joins keys, paths, field names and reasons into fixed English sentences; the functions keep no
 * state and touch no file. Two of them make larger choices: overwriteQuestion lists the changed
 * fields and words the moment of the change, and saveFailed turns a RecordWriteOutcome into two
 * paragraphs, the failure and then the state of the record, with byteList wording the byte
 * numbers.
 */
#include "messages.h"

namespace mordwick::message {

namespace {

// "1", "1 and 2", "1, 2 and 11".
std::string byteList(const std::vector<int>& bytes)
{
    std::string list;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The separator goes in ahead of a byte, so the first gets none. For 1, 2 and 11, i = 1
        // gives a comma and i = 2, where i + 1 equals the size, gives "and"; an empty vector gives
        // an empty string.
        if (i > 0)
            list += i + 1 == bytes.size() ? " and " : ", ";
        list += std::to_string(bytes[i]);
    }
    return list;
}

}

std::string showLookupFailed(const std::string& key, const std::string& path, const std::string& reason)
{
    return "Record " + key + " cannot be shown from " + path + ": " + reason + ".";
}

std::string showReplacedUnusable(const std::string& key, const std::string& path, const std::string& reason)
{
    return "Record " + key + " cannot be shown: " + path + " was replaced or removed, and now " + reason + ".";
}

std::string showReadFailed(const std::string& key, const std::string& reason)
{
    return "Record " + key + " cannot be shown: " + reason + ".";
}

std::string unknownDirection()
{
    return "Direction is screwed!";
}

std::string nothingShown()
{
    return "No record is shown, so there is nothing to save.";
}

std::string notADecimal(const std::string& field, unsigned maximum)
{
    return "\"" + field + "\" must be a whole number from 0 to " + std::to_string(maximum) + ". Nothing was saved.";
}

std::string notAHexByte(const std::string& field)
{
    return "\"" + field + "\" must be one or two hexadecimal digits, 00 to FF (empty for 0). Nothing was saved.";
}

std::string overwriteQuestion(const std::string& key, const std::string& path, const std::vector<std::string>& fields,
                              bool again)
{
    std::string names;
    // An empty names string marks the first field, which gets no comma. The tests find this list
    // by the parentheses put around it below.
    for (const std::string& field : fields)
        names += (names.empty() ? "\"" : ", \"") + field + "\"";
    const std::string when = again ? "while the last question was open" : "since it was shown here";
    return "Record " + key + " in " + path + " was changed on disk by another program " + when + " (" + names
           + ").\n\nOverwrite it with the values in this window? The other program's change to those fields will "
             "be lost.";
}

std::string saveFailed(const std::string& key, const std::string& path, const RecordWriteOutcome& outcome)
{
    const std::string failure =
        outcome.kind == FailureKind::Replaced ? "Record " + key + " could not be saved: " + path
                               + " was replaced or removed since the record was shown (" + outcome.failure
                               + "). Pick the record again to show the file as it is now."
                         : "Record " + key + " could not be saved to " + path + ": " + outcome.failure + ".";
    // After a rename over, the bytes written and put back are in the file that was moved away.
    const std::string written = outcome.kind == FailureKind::Replaced ? " in the file that another program moved away from " + path : "";
    // The order of these tests matters: unconfirmed counts only when stillNew lists bytes, and a
    // non-empty stillNew outranks putBack, so a partly restored record is not reported as
    // unchanged. With stillNew holding 1 and 2 and putBack above 0, the text names bytes 1 and 2
    // as new.
    std::string result;
    if (!outcome.stillNew.empty() && outcome.unconfirmed)
        result = "Closing the file failed, so whether these bytes of the record" + written
                 + " hold the new values cannot be told: " + byteList(outcome.stillNew)
                 + ". The others hold what they held before the save.";
    else if (!outcome.stillNew.empty())
        result = "Putting back the bytes already written failed too (" + outcome.putBackFailure
                 + "). These bytes of the record" + written + " now hold the new values: "
                 + byteList(outcome.stillNew) + ". The others hold what they held before the save.";
    else if (outcome.putBack > 0)
        result = "Nothing was saved: the bytes already written" + written + " were put back.";
    else
        result = "Nothing was saved.";
    // Added to whichever result was chosen above, because a file cut short can go with bytes put
    // back as well as with none written.
    if (!outcome.cutAway.empty())
        result += " Bytes " + byteList(outcome.cutAway)
                  + " of the record are no longer in the file: another program cut it short before them.";
    return failure + "\n\n" + result;
}

std::string loadFailed(const std::string& path, const std::string& reason)
{
    return "Cannot load " + path + ": " + reason + ".";
}

std::string nameListUnusable(const std::string& path, const std::string& namesPath, const std::string& reason)
{
    return "Cannot load " + path + ": the sprite name list " + namesPath + " cannot be used: " + reason + ".";
}

std::string loadOutOfMemory(const std::string& path)
{
    return "Cannot load " + path + ": there is not enough memory to load it.";
}

std::string recordShown(const std::string& key, const std::string& name)
{
    // A record without a name gets no trailing comma.
    return name.empty() ? "Record " + key : "Record " + key + ", " + name;
}

std::string safetyLock(bool on)
{
    return on ? "Safety lock on" : "Safety lock off";
}

}
