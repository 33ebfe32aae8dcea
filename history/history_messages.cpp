/*
 * Builds the sentences shown about a history: what its reading found, what an undo or a redo is
 * called, and the question before one overwrites another program's changes. The helpers join lists
 * in words and cut long ones short; nothing here reads or changes a history.
 */
#include "history_messages.h"

#include "messages.h"
#include "record_table.h"

#include <cctype>
#include <map>

namespace mordwick::message {

namespace {

// Two items give "A and B", three give "A, B and C", and none gives empty text.
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t at = 0; at < items.size(); ++at)
        text += (at == 0 ? "" : at + 1 == items.size() ? " and " : ", ") + items[at];
    return text;
}

// The first kMostNamedChanges of items, then how many more.
std::string capped(std::vector<std::string> items)
{
    // Counted before the cut: two items over the limit become a last item "2 more", which listed
    // joins with "and".
    const std::size_t more = items.size() > kMostNamedChanges ? items.size() - kMostNamedChanges : 0;
    items.resize(items.size() - more);
    if (more > 0)
        items.push_back(std::to_string(more) + " more");
    return listed(items);
}

// count includes the entry that label names, so 3 gives "and 2 more".
std::string named(const std::string& verb, const std::string& label, std::size_t count)
{
    return verb + " " + label + (count > 1 ? " and " + std::to_string(count - 1) + " more" : "");
}

}

std::string historyCutShort(const std::string& path)
{
    return "The last line of the history " + path
         + " was cut short, as by a crash or a power cut while it was written; it is left out.";
}

std::string historyLineDamaged(const std::string& path, int entry)
{
    return "Entry " + std::to_string(entry) + " of the history " + path
         + " does not match its checksum; it and every entry after it are left out.";
}

std::string changedSinceHistory(const std::string& imagePath)
{
    return "The record table of " + imagePath
         + " is not as its history's last entry left it: another program changed it, or that change did not finish.";
}

std::string undoLabel(const std::string& label, std::size_t count)
{
    return named("Undo", label, count);
}

std::string redoLabel(const std::string& label, std::size_t count)
{
    return named("Redo", label, count);
}

std::string overOtherProgramQuestion(const std::vector<CellDifference>& cells, const std::vector<std::int64_t>& outsideTable,
                                     std::int64_t romStart, bool redo)
{
    // A map, so that a record with several cells is named once, and records come in rising order.
    std::map<int, std::vector<std::string>> fieldsOf;
    for (const CellDifference& cell : cells)
        fieldsOf[cell.record].push_back(cell.column().shownName);
    std::vector<std::string> places;
    std::vector<std::string> changes;
    for (const auto& [record, fields] : fieldsOf) {
        places.push_back(recordKey(record));
        // A single record is already named as the subject, so its fields stand alone; with more,
        // each list needs its record's key.
        changes.push_back(fieldsOf.size() == 1 ? listed(fields) : recordKey(record) + " " + listed(fields));
    }
    for (const std::int64_t offset : outsideTable) {
        places.push_back(placeOf(offset, romStart));
        changes.push_back(placeOf(offset, romStart));
    }
    const std::string subject = fieldsOf.empty() ? "" : fieldsOf.size() == 1 ? "Record " : "Records ";
    // The verb follows the places, the noun the changes: two cells of one record give "was" but
    // "changes".
    std::string question = subject + capped(places) + (places.size() == 1 ? " was" : " were")
                         + " changed by another program after this save. " + (redo ? "Redo" : "Undo")
                         + " it anyway? The other program's " + (changes.size() == 1 && cells.size() <= 1 ? "change" : "changes")
                         + " to " + capped(changes) + " will be lost.";
    // Without cells there is no subject word, and the sentence begins with the text from placeOf.
    question.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(question.front())));
    return question;
}

}
