/*
 * Builds a message of two paragraphs from the outcome of a failed save: the first gives the
 * reason, the second the state the record was left in.
 */
#include "save_report.h"

#include "qt_text.h"

#include <QStringList>

namespace mordwick {

namespace {

// "1", "1 and 2", "1, 2 and 11".
QString byteList(const std::vector<int>& bytes)
{
    QStringList numbers;
    for (const int byte : bytes)
        numbers << QString::number(byte);
    // Needs at least one byte, which the caller's test of stillNew ensures. For 1, 2 and 11 it
    // takes off "11" and joins "1, 2" before it; for 1 alone nothing is left to join.
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

}

QString saveFailureMessage(const QString& key, const QString& imagePath, const RecordWriteOutcome& outcome)
{
    const QString reason = qtText(outcome.failure);
    const QString failure =
        outcome.replaced
            ? QStringLiteral("Record %1 could not be saved: %2 was replaced or removed since the record was shown "
                             "(%3). Pick the record again to show the file as it is now.")
                  .arg(key, imagePath, reason)
            : QStringLiteral("Record %1 could not be saved to %2: %3.").arg(key, imagePath, reason);
    QString result;
    // Tested before putBack, since some bytes may have been put back while others still hold new
    // values, and then "Nothing was saved" would be untrue.
    if (!outcome.stillNew.empty())
        result = QStringLiteral("Putting back the bytes already written failed too (%1). These bytes of the record "
                                "now hold the new values: %2. The others hold what they held before the save.")
                     .arg(qtText(outcome.putBackFailure), byteList(outcome.stillNew));
    else if (outcome.putBack > 0)
        result = QStringLiteral("Nothing was saved: the bytes already written were put back.");
    else
        result = QStringLiteral("Nothing was saved.");
    return failure + QStringLiteral("\n\n") + result;
}

}
