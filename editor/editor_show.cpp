// Showing the selected record: every byte comes from the file that the image's path names at the
// moment it is shown.
#include "editor_window.h"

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

QString text(const std::string& form)
{
    return QString::fromStdString(form);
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
    } catch (const RomLookupError& error) {
        fail(QStringLiteral("Record %1 cannot be shown from %2: %3.")
                 .arg(text(key), QDir::toNativeSeparators(text(image_.path)), text(error.what())));
        return;
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2 was replaced or removed, and now %3.")
                 .arg(text(key), QDir::toNativeSeparators(text(image_.path)), text(error.what())));
        return;
    }
    RecordBytes bytes;
    FileIdentity readFrom;
    try {
        bytes = readShownBytes(image_, keyToStart(key).value());
        readFrom = image_.reader.identity();
    } catch (const RomError& error) {
        fail(QStringLiteral("Record %1 cannot be shown: %2.").arg(text(key), text(error.what())));
        return;
    }
    shownIndex_ = index;
    shownImage_ = readFrom;

    using namespace RecordByte;
    setShownText(spriteNumberBox, text(decimalText(bytes[SpriteLow] + 256u * bytes[SpriteHigh])));
    setShownText(textPointerHighBox, text(twoDigitHex(bytes[TextPointerHigh])));
    setShownText(textPointerMiddleBox, text(twoDigitHex(bytes[TextPointerMiddle])));
    setShownText(textPointerLowBox, text(twoDigitHex(bytes[TextPointerLow])));
    setShownText(moveNumberBox, text(decimalText(bytes[MoveNumber])));
    offsetBox->setText(text(key));
    typeSelector->setCurrentIndex(typeIndexForCode(bytes[Type]));
    applySafetyLock();
    setShownText(itemNumberBox, text(decimalText(bytes[ItemNumber])));
    setShownText(otherItemDataThirdBox, text(plainHex(bytes[OtherItemDataThird])));
    setShownText(otherItemDataSecondBox, text(plainHex(bytes[OtherItemDataSecond])));
    setShownText(otherItemDataFirstBox, text(plainHex(bytes[OtherItemDataFirst])));
    if (const auto direction = directionIndexForCode(bytes[Direction])) {
        directionSelector->setCurrentIndex(*direction);
    } else {
        // No entry rather than the previous record's direction, which a save would copy here.
        directionSelector->setCurrentIndex(-1);
        dialogs_.tell(this, QStringLiteral("Direction is screwed!"), UserDialogs::Icon::None);
    }
    setShownText(eventFlagFirstBox, text(plainHex(bytes[EventFlagFirst])));
    setShownText(eventFlagSecondBox, text(plainHex(bytes[EventFlagSecond])));
}

void EditorWindow::selectRecord(int index)
{
    spriteNameSelector->setCurrentIndex(index);
    showRecord();
}

}
