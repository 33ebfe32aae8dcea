#pragma once

#include "record_write.h"

#include <QString>

namespace mordwick {

// The message of a save that failed (outcome.failure is set): what failed, and then whether the
// record is as it was before the save or which of its bytes now hold the new values.
QString saveFailureMessage(const QString& key, const QString& imagePath, const RecordWriteOutcome& outcome);

}
