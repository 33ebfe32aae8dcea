// Showing the selected record: every byte comes from the file that the image's path names at the
// moment it is shown.
#include "editor_window.h"

#include "announcer.h"
#include "qt_text.h"
#include "record_table.h"
#include "rom_error.h"
#include "text_forms.h"
#include "typed_length.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace mordwick {

namespace {

// All shown bytes are read before any control changes, so a read that fails leaves the window as
// it was.
RecordBytes readShownBytes(const OpenImage& store, std::int64_t start)
{
    RecordBytes bytes{};
    for (int byte : kShownBytes)
        bytes[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(store.readValue(bytePosition(start, byte)));
    return bytes;
}

}

void EditorWindow::showRecord()
{
    const int index = spriteNameSelector->currentIndex();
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
                 .arg(qtText(key), QDir::toNativeSeparators(qtText(image_.path)), qtText(error.what())));
        return;
    }
    RecordBytes bytes;
    FileIdentity readFrom;
    try {
        bytes = readShownBytes(image_, keyToStart(key).value());
        readFrom = image_.reader.identity();
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2.").arg(qtText(key), qtText(error.what())));
        return;
    }
    shownIndex_ = index;
    shownImage_ = readFrom;
    // Told before the fields change, ahead of the many changes a screen reader may pass over
    // when they come all at once. Offset takes no focus, so the record goes by its offset and the
    // name that picked it.
    const QString name = spriteNameSelector->currentText();
    announcer_->announce(name.isEmpty() ? QStringLiteral("Record %1").arg(qtText(key))
                                        : QStringLiteral("Record %1, %2").arg(qtText(key), name));

    // The key, then the fields in the table's order; the lock follows the type as soon as it is shown.
    offsetBox->setText(qtText(key));
    for (const RecordField& field : recordFields())
        showField(field, bytes);
}

void EditorWindow::showField(const RecordField& field, const RecordBytes& bytes)
{
    const std::uint8_t low = bytes[static_cast<std::size_t>(field.bytes[0])];
    switch (field.form) {
    case TextForm::Decimal: {
        const unsigned high = field.hasSecondByte() ? bytes[static_cast<std::size_t>(field.bytes[1])] : 0u;
        setShownText(this->*field.box, qtText(decimalText(low + 256u * high)));
        break;
    }
    case TextForm::TwoDigitHex:
        setShownText(this->*field.box, qtText(twoDigitHex(low)));
        break;
    case TextForm::PlainHex:
        setShownText(this->*field.box, qtText(plainHex(low)));
        break;
    case TextForm::Entry:
        if (field.selector == &EditorWindow::typeSelector) {
            typeSelector->setCurrentIndex(typeIndexForCode(low));
            applySafetyLock();
        } else if (const auto direction = directionIndexForCode(low)) {
            directionSelector->setCurrentIndex(*direction);
        } else {
            // No entry rather than the previous record's direction, which a save would copy here.
            directionSelector->setCurrentIndex(-1);
            dialogs_.tell(this, QStringLiteral("Direction is screwed!"), UserDialogs::Icon::None);
        }
        break;
    }
}

void EditorWindow::selectRecord(int index)
{
    spriteNameSelector->setCurrentIndex(index);
    showRecord();
}

}
