#pragma once

#include "change_set.h"
#include "history.h"
#include "open_image.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace mordwick {

// The image at path, opened as a load opens it.
OpenImage openedImage(const QString& path);

std::vector<std::uint8_t> bytesOf(const QByteArray& bytes);

// A save of one record's bytes, as the editor makes it: each {record byte, value}, before as the
// image holds it now.
ChangeSet recordSave(const OpenImage& image, int record, const std::vector<std::pair<int, std::uint8_t>>& bytes);

// Applies set with the history kept; fails the test unless it succeeded.
void applyOrFail(History& history, const OpenImage& image, const ChangeSet& set);

// The image that replaying history over original gives.
QByteArray replayed(const History& history, const QByteArray& original);

// What the file at path holds, and puts bytes there in its place.
QByteArray historyText(const std::string& path);
void putHistoryText(const std::string& path, const QByteArray& text);

}
