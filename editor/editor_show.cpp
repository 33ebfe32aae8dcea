// Showing a record: every byte comes from the file that the image's path names at the moment it is
// shown. A pick and a refresh show it alike; a refresh leaves the keyboard where it is.
#include "editor_window.h"

#include "record_table.h"
#include "rom_error.h"
#include "text_forms.h"
#include "typed_length.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <algorithm>

namespace mordwick {

namespace {

QString text(const std::string& form)
{
    return QString::fromStdString(form);
}

// A refresh changes only the boxes whose text differs, and keeps the cursor where it was (or the
// whole text selected, as Tab leaves it), so that typing goes on where it was going.
void refreshText(QLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    const bool wholeSelected = box->hasSelectedText() && box->selectedText() == box->text();
    const int cursor = box->cursorPosition();
    setShownText(box, text);
    if (wholeSelected)
        box->selectAll();
    else
        box->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

}

void EditorWindow::showRecord()
{
    showRecordAt(spriteNameSelector->currentIndex(), ShowMode::Pick);
}

void EditorWindow::showRecordAt(int index, ShowMode mode)
{
    if (index < 0 || index >= static_cast<int>(image_.offsetKeys.size()))
        return;
    const std::string& key = image_.offsetKeys[static_cast<std::size_t>(index)];
    const auto fail = [&](const QString& message) {
        dialogs_.tell(this, message, UserDialogs::Icon::Warning);
        // Back to the record that the fields still show, so that the name matches them.
        spriteNameSelector->setCurrentIndex(shownIndex_);
    };

    try {
        image_.reopenIfReplaced();
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2 was replaced or removed, and now %3.")
                 .arg(text(key), QDir::toNativeSeparators(text(image_.path)), text(error.what())));
        return;
    }
    // The whole record is read before any control changes, so a read that fails leaves the window
    // as it was, and what the fields show is exactly what a save compares with.
    RecordOnDisk shown;
    try {
        shown = {image_.reader.identity(), image_.readRecord(keyToStart(key).value())};
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2.").arg(text(key), text(error.what())));
        return;
    }
    const RecordBytes& bytes = *shown.bytes;
    const bool directionChanged = !shownOnDisk_.bytes || (*shownOnDisk_.bytes)[RecordByte::Direction] != bytes[RecordByte::Direction];
    shownIndex_ = index;
    shownOnDisk_ = shown;
    editedFields_.clear();

    const auto put = [mode](QLineEdit* box, const std::string& form) {
        if (mode == ShowMode::Refresh)
            refreshText(box, text(form));
        else
            setShownText(box, text(form));
    };
    using namespace RecordByte;
    put(spriteNumberBox, decimalText(bytes[SpriteLow] + 256u * bytes[SpriteHigh]));
    put(textPointerHighBox, twoDigitHex(bytes[TextPointerHigh]));
    put(textPointerMiddleBox, twoDigitHex(bytes[TextPointerMiddle]));
    put(textPointerLowBox, twoDigitHex(bytes[TextPointerLow]));
    put(moveNumberBox, decimalText(bytes[MoveNumber]));
    put(offsetBox, key);
    typeSelector->setCurrentIndex(typeIndexForCode(bytes[Type]));
    applySafetyLock();
    put(itemNumberBox, decimalText(bytes[ItemNumber]));
    put(otherItemDataThirdBox, plainHex(bytes[OtherItemDataThird]));
    put(otherItemDataSecondBox, plainHex(bytes[OtherItemDataSecond]));
    put(otherItemDataFirstBox, plainHex(bytes[OtherItemDataFirst]));
    if (const auto direction = directionIndexForCode(bytes[Direction])) {
        directionSelector->setCurrentIndex(*direction);
    } else {
        // No entry rather than the previous record's direction, which a save would copy here.
        directionSelector->setCurrentIndex(-1);
        // Every pick says so; a refresh only when the change brought this direction.
        if (mode == ShowMode::Pick || directionChanged)
            dialogs_.tell(this, QStringLiteral("Direction is screwed!"), UserDialogs::Icon::None);
    }
    put(eventFlagFirstBox, plainHex(bytes[EventFlagFirst]));
    put(eventFlagSecondBox, plainHex(bytes[EventFlagSecond]));
    recordWatcher_->follow(QString::fromStdString(image_.path), shownOnDisk_);
}

void EditorWindow::selectRecord(int index)
{
    spriteNameSelector->setCurrentIndex(index);
    showRecord();
}

}
