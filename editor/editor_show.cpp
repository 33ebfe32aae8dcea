// Showing a record: every byte comes from the file that the image's path names at the moment it is
// shown. A pick and a refresh show it alike; a refresh leaves the keyboard where it is.
#include "editor_window.h"

#include "announcer.h"
#include "field_boxes.h"
#include "qt_text.h"
#include "record_table.h"
#include "rom_error.h"
#include "typed_length.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <algorithm>

namespace mordwick {

namespace {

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
    } catch (const RomLookupError& error) {
        fail(QStringLiteral("Record %1 cannot be shown from %2: %3.")
                 .arg(qtText(key), QDir::toNativeSeparators(qtText(image_.path)), qtText(error.what())));
        return;
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2 was replaced or removed, and now %3.")
                 .arg(qtText(key), QDir::toNativeSeparators(qtText(image_.path)), qtText(error.what())));
        return;
    }
    // The whole record is read before any control changes, so a read that fails leaves the window
    // as it was, and the fields show exactly the bytes that a save compares with.
    RecordOnDisk shown;
    try {
        shown = {image_.reader.identity(), image_.readRecord(keyToStart(key).value())};
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2.").arg(qtText(key), qtText(error.what())));
        return;
    }
    const std::optional<RecordBytes> refreshedFrom =
        mode == ShowMode::Refresh ? shownOnDisk_.bytes : std::optional<RecordBytes>();
    shownIndex_ = index;
    shownOnDisk_ = shown;
    editedFields_.clear();
    // Told before the fields change, ahead of the many changes a screen reader may pass over when
    // they come all at once; a refresh only when it brought other values. Offset takes no focus,
    // so the record goes by its offset and the name that picked it.
    if (!refreshedFrom || *refreshedFrom != *shown.bytes) {
        const QString name = spriteNameSelector->currentText();
        announcer_->announce(name.isEmpty() ? QStringLiteral("Record %1").arg(qtText(key))
                                            : QStringLiteral("Record %1, %2").arg(qtText(key), name));
    }

    // The key, then the fields in the table's order; the lock follows the type as soon as it is shown.
    offsetBox->setText(qtText(key));
    for (const FieldBoxes& boxes : fieldBoxes())
        showField(boxes, *shown.bytes, refreshedFrom ? &*refreshedFrom : nullptr);
    recordWatcher_->follow(qtText(image_.path), shownOnDisk_);
}

void EditorWindow::showField(const FieldBoxes& boxes, const RecordBytes& bytes, const RecordBytes* refreshedFrom)
{
    const RecordField& field = *boxes.field;
    const FieldValue value = fieldValue(field, bytes);
    if (field.form != TextForm::Entry) {
        const QString text = qtText(fieldText(field, value));
        if (refreshedFrom != nullptr)
            refreshText(this->*boxes.box, text);
        else
            setShownText(this->*boxes.box, text);
        return;
    }
    const std::optional<int> entry = entryOfCode(field, static_cast<std::uint8_t>(value));
    if (boxes.selector == &EditorWindow::typeSelector) {
        typeSelector->setCurrentIndex(entry.value_or(-1));
        applySafetyLock();
        return;
    }
    // No entry rather than the previous record's direction, which a save would copy here.
    directionSelector->setCurrentIndex(entry.value_or(-1));
    // Every pick says so; a refresh only when the change brought this direction.
    if (!entry && (refreshedFrom == nullptr || fieldValue(field, *refreshedFrom) != value))
        dialogs_.tell(this, QStringLiteral("Direction is screwed!"), UserDialogs::Icon::None);
}

void EditorWindow::selectRecord(int index)
{
    spriteNameSelector->setCurrentIndex(index);
    showRecord();
}

}
